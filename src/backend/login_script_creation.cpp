/*
 * Runs the steps of character creation in the login scene: looks, name, details and a preview of
 * the job's spells. NextButton decides which windows show and which camera trigger fires, and
 * hands the preview over to openClassPreview. ImpressisonShow stores the open look in
 * CurrentImpression, which the other look methods read to find their value and count. Edits are
 * made in place in createCharacter->CurrentAttriBute, whose Job also selects the spell table.
 */
#include "backend/camera_rail.hpp"
#include "backend/login_script.hpp"
#include "backend/preview_job.hpp"
#include "core/spell_table.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "spells/abstract_spell.hpp"
#include "town/appearance_tables.hpp"
#include "town/create_character.hpp"

namespace hw {
namespace {

// The values double as positions in ImpressionList, since ImpressisonShow uses one number for
// both; -1 means that no look is open.
enum Look { kFace, kHair, kBeard, kHairColour };
enum Step { kLooksStep, kNameStep, kDetailStep, kOpenPreview, kClosePreview };

constexpr int kEntryHeight = 50;
/// Of `Job_Experence`: the panel that is back when the preview closes.
constexpr int kAfterPreview = 5;

void moveTo(const Ref<Object>& widget, int y) {
    Rect::of(*widget).setAnchoredPosition({0, y});
}

/// Stacks the entries down from `top`; those after the open one make room and go on from `-50 * open - gap`.
void layOutAccordion(const List<Ref<Object>>& entries, int open, int top, int gap) {
    // With top 100, gap 30 and entry 1 open, entries 0 to 3 sit at 100, 50, -80 and -130, so the
    // later ones drop by 80. With open at -1 nothing makes room.
    for (int i = 0; i < entries.count(); ++i)
        moveTo(entries[i], open >= 0 && i > open ? -kEntryHeight * (i - 1) - gap : top - kEntryHeight * i);
}

}  // namespace

void LoginScript::DetailInfoShow(int n) {
    layOutAccordion(CharacterInfos, n, 100, 30);
    for (int i = 0; i < CharacterInfos.count(); ++i) CharacterInfos[i]->child(2)->setActive(i == n);
}

void LoginScript::ImpressisonShow(int n) {
    constexpr int kTop = 150;
    constexpr int kButtonDrop = 80;
    // Must be set before showLook and lookBeingEdited run, as both pick by it.
    CurrentImpression = n;
    layOutAccordion(ImpressionList, n, kTop, 15);
    ImpressionButton->setActive(n != -1);
    if (n == -1) return;
    // For n = 1 the button lands at 20, between the open entry at 100 and the next one at -65.
    moveTo(ImpressionButton, kTop - kEntryHeight * n - kButtonDrop);
    showLook(lookBeingEdited());
}

void LoginScript::showLook(int value) {
    // Without a hairstyle the head keeps the short crop painted on its skin, so that is what the choice is called.
    const char* none = CurrentImpression == kHair ? "Create.Cropped" : "Create.NoLook";
    // "3/8": which choice it is, and how many there are to go through.
    ImpressionValue->setText(value < 0 ? term(none) : fmt::format("{}/{}", value + 1, lookChoices()));
}

int LoginScript::lookChoices() const {
    const AppearanceTables& tables = AppearanceTables::of(createCharacter->CurrentAttriBute);
    switch (CurrentImpression) {
        case kHair: return tables.HairStr.count();
        case kBeard: return tables.Beardstr.count();
        case kHairColour: return tables.HairColor_Period;
        default: return tables.Facestr.count();
    }
}

// Returns a reference so that ImpressionChangeButton steps the stored look itself. Both kFace and
// -1 fall through to Impression.
int& LoginScript::lookBeingEdited() {
    CharacterAttriBute& looks = createCharacter->CurrentAttriBute;
    switch (CurrentImpression) {
        case kHair: return looks.Hair;
        case kBeard: return looks.Beard;
        case kHairColour: return looks.HairColor;
        default: return looks.Impression;
    }
}

void LoginScript::ImpressionChangeButton() {
    // A look of -1 becomes 0 here and is shown as choice 1.
    showLook(++lookBeingEdited());
    switch (CurrentImpression) {
        case kHair: return createCharacter->HairChange();
        case kBeard: return createCharacter->BeardChange();
        case kHairColour: return createCharacter->ChangeColor();
        default: return createCharacter->FaceChange();
    }
}

void LoginScript::NextButton(int n) {
    if (n < kLooksStep || n > kClosePreview) return;
    CharacterName->object().setActive(n == kNameStep);
    DetailWindow->setActive(n == kDetailStep || n == kClosePreview);
    ImpressionWindow->setActive(n == kLooksStep);
    // Returns before the camera line because the preview fires a trigger of its own.
    if (n == kOpenPreview) return openClassPreview();
    CameraMoving->setTrigger(n == kLooksStep ? "Run2" : "Recover");
    if (n == kClosePreview) {
        Job_Experence[0]->setActive(false);
        Job_Experence[kAfterPreview]->setActive(true);
    }
}

const PlayerSpellDatabase& LoginScript::spellsOfShownJob() const {
    // Job counts from 1, so it must be at least 1 here; job 2 reads playerSpells[1].
    return *playerSpells[createCharacter->CurrentAttriBute.Job - 1];
}

void LoginScript::openClassPreview() {
    CameraMoving->setTrigger("Preview");
    for (int i = 0; i < Job_Experence.count(); ++i) Job_Experence[i]->setActive(i == 0);

    const PlayerSpellDatabase& table = spellsOfShownJob();
    const Ref<Object> model = createCharacter->Characters;
    for (int i = 0; i < JobSkill.count(); ++i) {
        JobSkill[i]->setActive(table.spells.hasIndex(i));
        if (!table.spells.hasIndex(i)) continue;
        const PlayerSpellInfo& row = table.Get(i);
        JobSkill[i]->child(0)->get<Image>()->sprite = row.Icon;
        JobSkill[i]->child(1)->get<Text>()->setTerm(row.Name);
        const Ref<AbstractSpell> spell = instantiate(row.skillObject[0], model)->get<AbstractSpell>();
        // The slot index i is the number by which Settiger later starts this spell, so the preview
        // must be opened first.
        model->get<PreviewJob>()->initSpell(i, spell);
        spell->getSpell.Duration = row.RetentionTime;
        spell->Cstate = StateCharacter::ALLY;
    }
    if (!table.spells.empty()) Skill_D->setTerm(table.Get(0).Description);
}

void LoginScript::Settiger(int n) {
    createCharacter->Characters->get<PreviewJob>()->StartSpell(n);
    Skill_D->setTerm(spellsOfShownJob().Get(n).Description);
}

}  // namespace hw
