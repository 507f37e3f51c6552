/*
 * Keeps the PvP deck and the raid deck with one set of methods, which reach either deck through
 * the references that deck() bundles. start() must run before a load, because it collects the
 * icons and slots that saved entries are checked against. A drag leaves its icon's number and its
 * slot in PVPBatch and PVPBase; takeDrop uses both up, frees the slot, records the new entry and
 * saves. The pictures are drawn again by PVPsetting once the kingdom's progress is known.
 */
#include "defence/deck_ui_manager.hpp"

#include <utility>

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/kingdom_window.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr int kWallPanel = 2;

// A deck numbers its icons across all families in one run, while the kingdom counts each family
// from 0. If a family's first deck number were 18, icon 20 would be its kind 2.
DefenceKind kindOfDeckNumber(Family family, int number) {
    return {family, number - firstDeckNumber(family)};
}

// A number outside the list hides every page.
void showOnly(const List<Ref<Object>>& pages, int shown) {
    for (int i = 0; i < pages.count(); ++i) pages[i]->setActive(i == shown);
}

}  // namespace

HW_COMPONENT(DeckUIManager);

void DeckUIManager::describe(Fields& fields) {
    HW_FIELDS(wallInfo, RampartInfo, PVPBaseGroup, PVPBatchGroup, RaidBaseGroup, RaidBatchGroup);
    HW_OPERATIONS(SwichDeckType, GroupShow);
}

void DeckUIManager::start() {
    for (const DeckType type : {DeckType::PVP, DeckType::RAID}) {
        // Icons and slots are numbered in the order in which they stand in their panel.
        const Deck widgets = deck(type);
        // `widgets` is const but holds references, so this fills PVPdecks or Raiddecks itself.
        // RampartInfo must list its panels in the order of DeckType.
        widgets.palette = RampartInfo[toInt(type)]->getAllInChildren<DeckDrag>();
        widgets.slots = RampartInfo[toInt(type)]->getAllInChildren<DeckBaseDrag>();
        for (int number = 0; const Ref<DeckDrag>& icon : widgets.palette) {
            // This number is what a saved deck stores, so moving an icon within its panel changes
            // what stored decks mean.
            icon->DragNumber = number++;
            icon->DeckUiManager = this;
        }
        for (int number = 0; const Ref<DeckBaseDrag>& slot : widgets.slots) {
            slot->BaseNumber = number++;
            slot->DeckUiManager = this;
        }
    }
}

// The result refers to this component's own lists and must not outlive it.
DeckUIManager::Deck DeckUIManager::deck(DeckType type) {
    if (type == DeckType::PVP) return {PVPSave, PVPdecks, PVPbaseDrag, PVPBaseGroup, PVPBatchGroup};
    return {RAIDSave, Raiddecks, RaidbaseDrag, RaidBaseGroup, RaidBatchGroup};
}

void DeckUIManager::load(const Deck& deck, const Json& scriptData) {
    for (const UnitBatchSave& entry : readBatches(fromJson<BatchSave>(scriptData))) {
        // An entry whose icon or slot does not exist is dropped, which lets the other methods
        // index by Batch and Base without a check.
        if (!deck.palette.hasIndex(entry.Batch) || !deck.slots.hasIndex(entry.Base)) continue;
        DeckDrag& icon = *deck.palette[entry.Batch];
        // The number alone could point at an icon of another family, so the stored family must
        // agree as well.
        if (familyOf(icon.TYPE) != entry.WhatTypes) continue;
        // An icon stands in a deck once, so it leaves the palette while its entry exists.
        icon.NumValue = 0;
        icon.object().setActive(false);
        deck.entries.push_back(entry);
    }
    showEntries(deck);
}

// Draws occupied slots only; a slot that has been emptied must be blanked by its caller, as cancel
// does.
void DeckUIManager::showEntries(const Deck& deck) {
    for (const UnitBatchSave& entry : deck.entries) {
        DeckBaseDrag& slot = *deck.slots[entry.Base];
        slot.show(hub().defenceUIManager->iconOf(kindOfDeckNumber(entry.WhatTypes, entry.Batch)), true);
        slot.BatchNumber = entry.Batch;
    }
}

void DeckUIManager::SaveDeck() {
    gateway().ContentSave2(writeBatches(PVPSave), writeBatches(RAIDSave));
}

void DeckUIManager::PVPsetting() {
    // Forgets a half-finished drag, so that a later drop cannot use its numbers.
    PVPBase = PVPBatch = -1;
    DefenceUIManager& kingdom = *hub().defenceUIManager;
    for (const DeckType type : {DeckType::PVP, DeckType::RAID}) {
        const Deck widgets = deck(type);
        for (const Ref<DeckDrag>& icon : widgets.palette) {
            const DefenceKind kind = kindOfDeckNumber(familyOf(icon->TYPE), icon->DragNumber);
            icon->show(kingdom.iconOf(kind), kingdom.nameOf(kind), !icon->Trap && kingdom.progressOf(kind).level > 0);
        }
        // The decks load before the soldiers' tiers do, and a soldier's picture changes with its tier.
        showEntries(widgets);
    }
}

void DeckUIManager::SettingWallinfo() {
    const CastleInfo castle = hub().defenceUIManager->DeckUIReturn();
    wallInfo.HP->setText(formatStat(castle.HP));
    // Armor is a fraction: 0.125 is shown as "12.50%".
    wallInfo.ARMOR->setText(formatFixed(castle.Armor * 100, 2) + "%");
    wallInfo.RECOVER->setText(formatFixed(castle.RecoverHp, 2) + "/s");
    wallInfo.HPSAM->setText(formatThousands(toInt(castle.SamHP)));
    // Shown as what is left of 1: a SamMP of 0.25 gives "0.75/s".
    wallInfo.MPSAM->setText(formatFixed(1 - castle.SamMP, 2) + "/s");
}

void DeckUIManager::SwichDeckType(int num) {
    if (num == kWallPanel) SettingWallinfo();
    // The wall's panel is no deck, so deckType stays at the deck last chosen and GroupShow still
    // has one to work on.
    deckType = enumFromNumber<DeckType>(num).value_or(deckType);
    showOnly(RampartInfo, num);
}

void DeckUIManager::GroupShow(int Num) {
    PVPBase = PVPBatch = -1;
    showOnly(deck(deckType).slotPages, Num);
    showOnly(deck(deckType).palettePages, Num);
}

bool DeckUIManager::takeDrop(const Deck& deck, WITYPE type, const std::string& sprite) {
    // Both numbers are cleared before they are tested, so a refused drop leaves nothing behind for
    // the next one.
    const int number = std::exchange(PVPBatch, -1);
    const int slot = std::exchange(PVPBase, -1);
    if (slot == -1 || number == -1) return false;

    // Must come before the new entry is added: takeOff finds entries by slot, and a slot may have
    // only one.
    takeOff(deck, slot, type);
    deck.slots[slot]->show(sprite, true);
    deck.slots[slot]->BatchNumber = number;
    deck.entries.push_back({number, slot, familyOf(type)});
    SaveDeck();
    hub().toast("MONSTERBATCH");
    return true;
}

void DeckUIManager::cancel(const Deck& deck, int slot, WITYPE type) {
    deck.slots[slot]->show(hub().defenceUIManager->disAble, false);
    deck.slots[slot]->BatchNumber = -1;
    // Cancelling an empty slot changes no entry and so sends no save.
    if (takeOff(deck, slot, type)) SaveDeck();
}

// The entry goes in any case, but its icon returns to the palette only if it has the given type.
bool DeckUIManager::takeOff(const Deck& deck, int slot, WITYPE type) {
    const auto entry = std::ranges::find(deck.entries, slot, &UnitBatchSave::Base);
    if (entry == deck.entries.end()) return false;
    if (DeckDrag& icon = *deck.palette[entry->Batch]; icon.TYPE == type) {
        ++icon.NumValue;
        // A rival's deck may hold a trap, but the palette never offers one.
        if (!icon.Trap) icon.object().setActive(true);
    }
    deck.entries.erase(entry);
    return true;
}

}  // namespace hw
