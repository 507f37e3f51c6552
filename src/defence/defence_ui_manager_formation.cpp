/*
 * Keeps the formation in step across three places: the UnitSave record, the slots on the map and
 * the field itself. A drag leaves its kind in CurrentBatchItem and its slot in CurrentBaseItem,
 * and EndDrag uses both to swap the newcomer in. place draws, records and fields an entry, and
 * clearSlot undoes that and returns the icon to its palette. ShowBatchs decides which icons and
 * slots can be seen for the chosen tab.
 */
#include <utility>

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/drag_widgets.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace hw {
namespace {

constexpr int kTowerTab = 0;
constexpr int kTrapTab = 1;

// NumValue counts the copies still free to place, so a returned one raises it and the icon becomes
// visible again.
void giveBack(TowerDrag& icon) {
    ++icon.NumValue;
    icon.object().setActive(true);
}

}  // namespace

// EndDrag and clearSlot index the returned list by kind number, so the icons have to be stored in
// that order.
List<Ref<TowerDrag>>& DefenceUIManager::paletteOf(Family family) {
    return family == Family::Tower ? RamPartDrag : family == Family::Unit ? UnitDrag : MonsterDrag;
}

void DefenceUIManager::RamPartSetting() {
    buildInfo.BuildInfo->setActive(false);
    for (const Family family : {Family::Tower, Family::Unit, Family::Boss}) {
        for (const Ref<TowerDrag>& icon : paletteOf(family)) {
            const DefenceKind kind{family, icon->TowerNumber};
            icon->show(iconOf(kind), nameOf(kind), progressOf(kind).level > 0);
        }
    }
    for (const UnitBatchSave& entry : UnitSave) showOnSlot(entry);
    MonsterInfoSetting();
}

// A boss in the formation has its palette icon hidden until giveBack shows it again.
void DefenceUIManager::MonsterInfoSetting() {
    for (const UnitBatchSave& entry : UnitSave) {
        if (entry.WhatTypes != Family::Boss) continue;
        showOnSlot(entry);
        MonsterDrag[entry.Batch]->object().setActive(false);
    }
}

void DefenceUIManager::ShowBatchs(int Num) {
    CurrentSelectBatch = Num;
    CurrentBatchItem = CurrentBaseItem = -1;  // the window may have been closed during a drag
    // Set silently so that the toggle's own callback doesn't start another tab change.
    paletteTabs->toggles()[Num]->setOnSilently(true);
    const bool towersOrTraps = Num == kTowerTab || Num == kTrapTab;
    const List<Ref<Object>>& groups = BatchsBase[CurrentDefenceMap].sBaseBatch;
    for (int tab = 0; tab < BatchsItems.count(); ++tab) {
        // Towers and traps share the icons of the tower page. Tab 1 therefore turns on pages 0 and
        // 1, but only slot group 1.
        BatchsItems[tab]->setActive(tab == Num || (tab == kTowerTab && towersOrTraps));
        groups[tab]->setActive(tab == Num);
    }
    if (!towersOrTraps) {
        showBossHint();
        return;
    }

    const WITYPE listed = Num == kTowerTab ? WITYPE::TOWER : WITYPE::TRAP;
    bool anyListed = false;
    for (const Ref<TowerDrag>& icon : RamPartDrag) {
        // An icon is listed when it is of the right type, has a copy left and its kind has been
        // unlocked.
        const bool shown = icon->TYPE == listed && icon->NumValue > 0 && TowerInfo.Level[icon->TowerNumber] > 0;
        icon->object().setActive(shown);
        anyListed = anyListed || shown;
    }
    if (Num == kTrapTab) showTrapHint(anyListed);
}

void DefenceUIManager::showTrapHint(bool anyListed) {
    // The hint explains an empty page only, and says why it is empty.
    Object& hint = *BatchsItems[kTrapTab];
    hint.setActive(!anyListed);
    if (anyListed) return;
    int firstUnlock = 0;
    for (const Ref<TowerDrag>& icon : RamPartDrag) {
        if (icon->TYPE != WITYPE::TRAP) continue;
        const int needed = ReuqestTower(icon->TowerNumber);
        // Finds the lowest level that unlocks a trap, with 0 for none found yet. Needs of 15, 8
        // and 20 give 8: a hero at 7 reads that traps are locked, one at 8 that all are placed.
        if (firstUnlock == 0 || needed < firstUnlock) firstUnlock = needed;
    }
    const bool locked = hub().playerInfo->Level < firstUnlock;
    if (Ref<Text> text = hint.get<Text>()) text->setTerm(locked ? "Kingdom.TrapHint" : "Kingdom.AllPlaced");
}

void DefenceUIManager::showBossHint() {
    // Once a boss is recruited, the page lists it (or it stands on the map): nothing to tell.
    bool anyRecruited = false;
    for (int boss = 0; boss < MonsterLevel.Level.count(); ++boss)
        anyRecruited = anyRecruited || MonsterLevel.Level[boss] > 0;
    if (Ref<Object> hint = BatchsItems[BatchsItems.count() - 1]->find("Hint")) hint->setActive(!anyRecruited);
}

std::string DefenceUIManager::whyNoNextLine() const {
    return hub().enemyManager->CurrentWaveStep == 0 ? term("Kingdom.LinesLocked") : std::string();
}

void DefenceUIManager::NextMap() {
    // Each step of the wall opens one more page.
    if (refuses(whyNoNextLine())) return;
    const int lastOpen = hub().enemyManager->CurrentWaveStep;
    // Wraps to the first page after the last open one: with the wall at step 2 the pages run 0, 1,
    // 2, 0.
    if (++CurrentDefenceMap > lastOpen) CurrentDefenceMap = 0;
    for (int page = 0; page < BatchsBase.count(); ++page) BatchsBase[page].Maps->setActive(page == CurrentDefenceMap);
    CurrentDefencel->setTerm("DFENCESETTING" + std::to_string(CurrentDefenceMap));
    // Follows the page change because ShowBatchs picks its slot groups by CurrentDefenceMap.
    ShowBatchs(kTowerTab);
}

// Both numbers are cleared as they are read, so a drag takes effect once. False means that it
// ended without a kind or without a slot.
bool DefenceUIManager::EndDrag(Family family) {
    const int kind = std::exchange(CurrentBatchItem, -1);
    const int slot = std::exchange(CurrentBaseItem, -1);
    if (slot == -1 || kind == -1) return false;

    // On the field, the newcomer replaces what stood there.
    const int previous = RamPartBaseDrag[slot]->CurrentTower;
    // The match needs kind, slot and family. An empty slot holds -1, matches no entry and gives
    // nothing back.
    if (UnitSave.remove(UnitBatchSave{previous, slot, family})) giveBack(*paletteOf(family)[previous]);
    switch (family) {
        case Family::Tower: BaseBatch(slot, kind, 1); break;
        case Family::Unit: UnitBaseBatch(slot, kind, 1); break;
        case Family::Boss: MonsterBaseBatch(slot, kind, 1); break;
    }
    return true;
}

void DefenceUIManager::showOnSlot(const UnitBatchSave& entry) {
    TowerBaseDrag& slot = *RamPartBaseDrag[entry.Base];
    slot.show(iconOf({entry.WhatTypes, entry.Batch}), true);
    // Remembered so that a later drop or clearSlot knows which kind to give back.
    slot.CurrentTower = entry.Batch;
}

// With Save at 1 the player is told and the formation is stored. Any other value places the entry
// quietly.
void DefenceUIManager::place(const UnitBatchSave& entry, int Save) {
    showOnSlot(entry);
    UnitSave.push_back(entry);
    putOnField(entry);
    if (Save != 1) return;
    hub().toast(rulesOf(entry.WhatTypes).placedTerm);
    SaveDefence(0, 0);
}

void DefenceUIManager::clearSlot(Family family, int slot) {
    const int kind = std::exchange(RamPartBaseDrag[slot]->CurrentTower, -1);
    if (kind == -1) return;

    // The field is touched only if the entry was really on record. The last argument is 0 for a
    // tower and 1 for a unit or boss.
    if (UnitSave.remove(UnitBatchSave{kind, slot, family})) {
        hub().enemyManager->DeleteBuild(slot, family == Family::Tower ? 0 : 1);
    }
    giveBack(*paletteOf(family)[kind]);
    RamPartBaseDrag[slot]->show(disAble, false);
    // Must follow giveBack, since the tower list reads the count that it has just raised.
    if (family == Family::Tower) ShowBatchs(CurrentSelectBatch);
    SaveDefence(0, 0);
}

}  // namespace hw
