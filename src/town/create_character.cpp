/*
 * Turns the look in `CurrentAttriBute` into a dressed model, for the login preview and for models
 * handed in through SceneCharacter(). The look picks an appearance table, the table names its
 * assets and their bundle, and the Charater beside the body puts them on. Everything here reads
 * the look from the member instead of a parameter, so it has to be stored before any dressing
 * starts. dress() sets `CurrentSkinRender` first, because every later step finds its Charater
 * through it.
 */
#include "town/create_character.hpp"

#include "backend/loading_download.hpp"
#include "backend/login_script.hpp"
#include "backend/push_message.hpp"
#include "core/text_aram.hpp"
#include "platform/models/bundle.hpp"
#include "platform/models/model.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "town/appearance_tables.hpp"
#include "town/charater.hpp"

namespace hw {

HW_COMPONENT(CreateCharacter);

void CreateCharacter::describe(Fields& fields) {
    HW_FIELDS(textAram, BadwordManager, DomManager, CapsManager, PuncManager, loginScript, loading, characterLists,
              CallingNext);
    HW_OPERATIONS(ViewCreate, ViewSelect, TribeSelect, ImpressSetting, CreateCharacterButton, RemoveAram,
                  RemoveCharacter);
}

void CreateCharacter::start() {
    if (createCharacter) destroy(createCharacter->object());  // left by an earlier login scene
    createCharacter = this;
    scenes().keepAcrossScenes(object());
    handOver_ = loading->pushMessage;
    showJob(1);
    showTribe(1);
}

void CreateCharacter::SceneCharacter(const SelectCharacterInfo& info, Ref<Object> model) {
    CurrentAttriBute = validLook(info.CharacterAttriBute);
    dress(*model);
}

void CreateCharacter::SelectCharacter(const SelectCharacterInfo& info) {
    CurrentAttriBute = info.CharacterAttriBute;
    SelectCharacter();
}

void CreateCharacter::SelectCharacter() {
    // `look` refers to the member itself, after validLook() has been over it, so the lines below
    // and dress() work on the same values.
    const CharacterAttriBute& look = CurrentAttriBute = validLook(CurrentAttriBute);
    const bool isOrc = look.Tribe == 2;
    loginScript->TrieName->setTerm(isOrc ? "T2" : "T1");
    loginScript->TribeStroy->setTerm(isOrc ? "Orc_Story" : "Human_Story");
    loginScript->Character_Special->setTerm(tables().labelTerm);
    loginScript->Character_Special->object().parent()->find("Icon")->get<Image>()->sprite = tables().labelIcon;
    destroy(Characters);
    Characters = instantiate(ReturnCharacer(look.Gender, look.Tribe, look.Job), loginScript->Sargeras);
    dress(*Characters);
}

// The first row that matches all three values wins. Without a match the first row of the list
// stands in, so the list must not be empty.
Ref<Object> CreateCharacter::ReturnCharacer(int gender, int tribe, int job) const {
    for (const auto& row : characterLists) {
        if (row.Gender == gender && row.Tribe == tribe && row.Job == job) return row.Character;
    }
    return characterLists[0].Character;
}

void CreateCharacter::dress(Object& model) {
    // The body is the model's second child. appearance() goes back up from it to its parent, which
    // is `model`, and finds the Charater there.
    CurrentSkinRender = model.child(1)->get<Model>();
    FaceChange();  // also for the first face, since the profile's model may still wear another hero's
    SelectWearChange(CurrentAttriBute.Job);
    ChangeColor();  // which also puts the hair and the beard on
}

void CreateCharacter::SelectWearChange(int job) {
    // Jobs count from 1 and the starter clothes from 0: job 3 asks for number 2.
    appearance().Wear_Text_C(job - 1);
}

// Hair and beard share one colour value, so a change of it has to put both on again.
void CreateCharacter::ChangeColor() {
    wrap(CurrentAttriBute.HairColor, tables().HairColor_Period, 0);
    wearHair();
    wearBeard();
}

void CreateCharacter::FaceChange() {
    wrap(CurrentAttriBute.Impression, tables().Facestr.count(), 0);
    appearance().FaceTexture(bundle().texture(tables().Facestr[CurrentAttriBute.Impression]));
}

void CreateCharacter::HairChange() {
    // -1 stands for no hair. With 5 styles, raising 4 gives 5, which wraps to -1, and the next
    // raise brings back style 0.
    wrap(CurrentAttriBute.Hair, tables().HairStr.count(), -1);
    wearHair();
}

void CreateCharacter::BeardChange() {
    wrap(CurrentAttriBute.Beard, tables().Beardstr.count(), -1);
    wearBeard();
}

void CreateCharacter::wearHair() {
    const int hair = CurrentAttriBute.Hair;
    if (hair < 0) return appearance().HAIR_C(nullptr, nullptr);
    // The colour textures lie in runs of `HairColor_Period`, one run for each style. With a period
    // of 4, style 2 in colour 3 is entry 3 + 4 * 2 = 11.
    const int color = CurrentAttriBute.HairColor + tables().HairColor_Period * hair;
    appearance().HAIR_C(bundle().model(tables().HairStr[hair]), bundle().texture(tables().HairColor[color]));
}

void CreateCharacter::wearBeard() {
    const int beard = CurrentAttriBute.Beard;
    if (beard < 0) return appearance().BEARD_C(nullptr, nullptr);
    const int color = CurrentAttriBute.HairColor + tables().HairColor_Period * beard;
    appearance().BEARD_C(bundle().model(tables().Beardstr[beard]), bundle().texture(tables().BeardColor[color]));
}

void CreateCharacter::wrap(int& value, int end, int first) {
    // Equality is the whole test, so a value must be raised by one and wrapped before it is raised
    // again. The login screen hears of the new value here just when it wraps.
    if (value != end) return;
    value = first;
    loginScript->showLook(first);
}

// Looked up afresh on each call, so a change of `CurrentAttriBute` counts from the next call on.
const AppearanceTables& CreateCharacter::tables() const {
    return AppearanceTables::of(CurrentAttriBute);
}

const Bundle& CreateCharacter::bundle() const {
    return *handOver_->BundleDictionary.at(tables().BundleName);
}

Charater& CreateCharacter::appearance() const {
    return *CurrentSkinRender->object().parent()->get<Charater>();
}

}  // namespace hw
