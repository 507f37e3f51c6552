/*
 * Lets the player choose traits for the slots that the hero's level opens. collectTraits narrows
 * the traits to the hero's job, and the list entries and CurrentCharacter are indexes into that
 * narrowed list, while CharacteristicList keeps each trait's Number, which does not depend on the
 * job. The flow is ShowListChracter for the slot, ShowDetailChracter for the trait, then
 * ApplyCharacter, which uses both choices.
 */
#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

/// The hero level that opens each trait slot.
const List<int> kSlotLevels{30, 100, 190, 300};

void showIcon(const Object& widget, const std::string& icon) {
    widget.find("Icon")->get<Image>()->sprite = icon;
}

// A marker is a single object moved from widget to widget, so showing it in a new place takes it
// away from the old one.
void showOn(Object& marker, Ref<Object> widget) {
    marker.setParent(widget, false);
    marker.setActive(true);
}

}  // namespace

void UIManager::collectTraits() {
    MycharacterListJobs.clear();
    for (const CharacterListJob& trait : characterListJobs)
        if (trait.AbleJob.contains(hub().attriBute.Job)) MycharacterListJobs.push_back(trait);
}

// Takes an index into MycharacterListJobs, not a trait's Number; CharacterSelect is laid out in
// the same order.
void UIManager::showTrait(int slot, int index) {
    showIcon(*CharacterSelectSlot[slot], MycharacterListJobs[index].Icon);
    showOn(*SelectedNumber[slot], CharacterSelect[index]);
}

void UIManager::settingCharacter() {
    collectTraits();
    for (int slot = 0; slot < CharacteristicList.count(); ++slot) {
        const auto trait = std::ranges::find(MycharacterListJobs, CharacteristicList[slot], &CharacterListJob::Number);
        // A stored Number that the hero's job does not offer is passed over, and the slot's
        // picture stays as it is.
        if (trait != MycharacterListJobs.end()) showTrait(slot, static_cast<int>(trait - MycharacterListJobs.begin()));
    }
}

/// A slot that the hero's level has not opened is greyed above the level that opens it.
void UIManager::showTraitSlots() {
    // UIManager's update calls this every frame, also while there is no hero to ask for a level.
    if (!hub().playerInfo) return;
    for (int slot = 0; slot < std::min(CharacterSelectSlot.count(), kSlotLevels.count()); ++slot)
        CharacterSelectSlot[slot]->get<Button>()->interactable = whyNotLevel(kSlotLevels[slot]).empty();
}

void UIManager::ShowListChracter(int TemplatNumber) {
    if (refuses(whyNotLevel(kSlotLevels[TemplatNumber]))) return;
    // The list may still be empty if settingCharacter has not run.
    if (MycharacterListJobs.empty()) collectTraits();
    for (int i = 0; i < CharacterSelect.count(); ++i) {
        Object& entry = *CharacterSelect[i];
        // Entries past the end of the list are hidden and then skipped, since they have no trait
        // to read.
        entry.setActive(MycharacterListJobs.hasIndex(i));
        if (!entry.activeSelf()) continue;
        showIcon(entry, MycharacterListJobs[i].Icon);
        entry.find("Name")->get<Text>()->setText(splitInTwo(term(MycharacterListJobs[i].Descript)).first);
    }
    showOn(*selectSlot, CharacterSelectSlot[TemplatNumber]);
    CurrentCharacterSlot = TemplatNumber;
    List_Character->setActive(true);
}

void UIManager::CloseListCharacter() {
    List_Character->setActive(false);
    Detail_character->setActive(false);
    selectSlot->setActive(false);
}

void UIManager::ShowDetailChracter(int number) {
    const TwoParts text = splitInTwo(term(MycharacterListJobs[number].Descript));
    // Set before showTraitPlace, whose answer depends on the current trait.
    CurrentCharacter = number;
    DetailShot.Reward[0]->setText(text.first);
    DetailShot.Reward[1]->setText(text.second);
    Detail_character->setActive(true);
    showTraitPlace();
}

std::string UIManager::whyNoTraitPlaced() const {
    if (std::string why = whyNotAtRest(); !why.empty()) return why;
    // A trait may stand in one slot only, and the refusal counts slots from 1: index 0 is told as
    // slot 1.
    if (const int slot = CharacteristicList.indexOf(MycharacterListJobs[CurrentCharacter].Number); slot >= 0)
        return fmt::format(fmt::runtime(term("Lobby.InSlot")), slot + 1);
    return {};
}

/// The trait's Place looks ready only when it would take the trait; otherwise it reads why not.
void UIManager::showTraitPlace() {
    showReadiness(*Detail_character->find("Place")->get<Button>(), "Lobby.Place", whyNoTraitPlaced());
}

void UIManager::ApplyCharacter() {
    if (refuses(whyNoTraitPlaced())) return;
    const int trait = MycharacterListJobs[CurrentCharacter].Number;
    showTrait(CurrentCharacterSlot, CurrentCharacter);
    // The list is changed before AdjustAblitiy and SaveSpell, so that the save carries the new
    // trait.
    CharacteristicList[CurrentCharacterSlot] = trait;
    hub().playerInfo->AdjustAblitiy();
    SaveSpell();
    selectSlot->setActive(false);
    // The trait now sits in a slot, so Place turns to its refusal at once.
    showTraitPlace();
}

}  // namespace hw
