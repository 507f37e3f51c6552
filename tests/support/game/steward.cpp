#include "support/game/steward.hpp"

#include "backend/mail_list.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/spell_table.hpp"
#include "defence/deck_ui_manager.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/drag_widgets.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/ui_manager.hpp"
#include "support/game/game_test.hpp"
#include "town/journal.hpp"

namespace hw {
namespace {

constexpr int kSlotsPerLine = 10;
constexpr int kFirstBossSlot = 30;
constexpr int kFirstTrap = 12;
/// The spells that deal damage; the later rows are buffs.
constexpr int kLastOwnSpell = 6;

/// One tab of a palette, and the slots that take its icons.
struct Palette {
    int tab;
    Family family;
    int firstKind, endKind;
    List<int> slots;
};

List<Palette> palettesOfLine(int line) {
    const int first = line * kSlotsPerLine;
    return {{0, Family::Tower, 0, kFirstTrap, {first, first + 1, first + 2, first + 3}},
            {1, Family::Tower, kFirstTrap, kTowerKinds, {first + 4, first + 5}},
            {2, Family::Unit, 0, kUnitKinds, {first + 6, first + 7, first + 8, first + 9}},
            {3, Family::Boss, 0, kBossKinds, line < 2 ? List<int>{kFirstBossSlot + line} : List<int>{}}};
}

bool isFilled(const List<UnitBatchSave>& entries, int slot) {
    return std::ranges::find(entries, slot, &UnitBatchSave::Base) != entries.end();
}

/// The first kind of the palette that is owned and placed fewer than `most` times, or -1.
int spareKind(const Palette& palette, const List<UnitBatchSave>& entries, int firstNumber, int most) {
    for (int kind = palette.firstKind; kind < palette.endKind; ++kind) {
        const auto placed = std::ranges::count_if(entries, [&](const UnitBatchSave& entry) {
            return entry.WhatTypes == palette.family && entry.Batch == firstNumber + kind;
        });
        if (placed < most && hub().defenceUIManager->progressOf({palette.family, kind}).level > 0) return kind;
    }
    return -1;
}

Ref<SlotItem> wornSlotFor(const UIItemInfo& item) {
    return *std::ranges::find_if(hub().uIManager->Equip, [&](const Ref<SlotItem>& slot) {
        return slot->type == item.EquipType && slot->PVP == item.PVP;
    });
}

bool beatsWorn(const UIItemInfo& item) {
    const ItemPtr& worn = wornSlotFor(item)->uIItemInfo;
    return !worn || shownMainValue(item) > shownMainValue(*worn);
}

}  // namespace

void Steward::settle() const {
    player_.wait(0.5s);
    player_.waitUntil([] { return !hub()._Loading->activeSelf(); }, 10s, "a save");
}

void Steward::claimRewards() {
    NetworkManager& network = gateway();
    network.getMail();
    settle();
    for (const Ref<MailList>& mail : List<Ref<MailList>>(network.mailLists)) {
        mail->ReceiveMail();
        settle();
    }
    if (network.DayAble == 0) {
        network.getRewardDay(network.DayReward);
        network.getRewardDays();
    }
    for (const Ref<Object>& reward : network.RewardChain) {
        if (reward->activeSelf() && reward->find("Ready")->activeSelf()) network.getRewardTime(reward->parent());
    }
    claimAchievements();
    openBoxes();
}

void Steward::claimAchievements() {
    Journal& journal = *Journal::journal;
    for (int i = 0; i < journal.achievementMaster.count(); ++i) {
        if (journal.achievementMaster[i].completed || !journal.achievementMaster[i].reached()) continue;
        journal.SelectMission(i);
        journal.CompleteMission();
        journal.SelectMission(i);
        settle();
    }
}

void Steward::openBoxes() {
    UIManager& lobby = *hub().uIManager;
    for (const GoodsItem& box : lobby.GoodsInventory) {
        while (box.Num > 0) {
            hub().OpenWindow("Inventory");
            lobby.GoodsItem_oPen(box.Name);
            lobby.GoodsOpen();
            player_.waitUntil([&] { return !lobby.BoxOpenning; }, 10s, "a box to open");
            lobby.goodsWindowResult.Window->setActive(false);
            lobby.goodsWindow.Window->setActive(false);
            hub().closeShownWindows();
        }
    }
}

void Steward::fillFormation() {
    const DefenceUIManager& kingdom = *hub().defenceUIManager;
    for (int line = 0; line <= hub().enemyManager->CurrentWaveStep; ++line) {
        for (const Palette& palette : palettesOfLine(line)) {
            for (const int slot : palette.slots) {
                const int kind = spareKind(palette, kingdom.UnitSave, 0, rulesOf(palette.family).placements);
                if (kind < 0 || isFilled(kingdom.UnitSave, slot)) continue;
                if (!player_.isShown("WarCenterWindow")) player_.click("WaveMenu/Kingdom");
                player_.click("KingdomTabs/Tab5");
                while (kingdom.CurrentDefenceMap != line) player_.click("NextLine");
                player_.click(fmt::format("FormationPage/Families/Tab{}", palette.tab));
                player_.drag(fmt::format("FormationPage/{}{}", enumName(palette.family), kind),
                             fmt::format("Plot{:02}", slot));
                settle();
            }
        }
    }
    hub().closeShownWindows();
}

void Steward::fillDeck() {
    const List<Palette> palettes{{0, Family::Tower, 0, kFirstTrap, {0, 1, 2}},
                                 {1, Family::Unit, 0, kUnitKinds, {4, 5, 6}},
                                 {2, Family::Boss, 0, kBossKinds, {3}}};
    const List<UnitBatchSave>& deck = hub().deckUI->PVPSave;
    for (const Palette& palette : palettes) {
        for (const int slot : palette.slots) {
            const int kind = spareKind(palette, deck, firstDeckNumber(palette.family), 1);
            if (kind < 0 || isFilled(deck, slot)) continue;
            if (!player_.isShown("WarCenterWindow")) player_.click("WaveMenu/Kingdom");
            player_.click("KingdomTabs/Tab6");
            player_.click(fmt::format("PvpDeck/Families/Tab{}", palette.tab));
            player_.drag(fmt::format("PvpDeck/{}{}", enumName(palette.family), kind),
                         fmt::format("PvpDeck/Slot{}", slot));
            settle();
        }
    }
    hub().closeShownWindows();
}

void Steward::equipHero() {
    placeSpells();
    wearBestGear();
    dismantleSpares();
}

void Steward::placeSpells() {
    UIManager& lobby = *hub().uIManager;
    for (int row = 1; row <= kLastOwnSpell; ++row) {
        const int slot = lobby.getSelectSpell.indexOf(-1);
        const bool isLearned = hub().getPSpell()->Get(row).RequestLevel <= hub().playerInfo->Level;
        if (slot < 0 || !isLearned || lobby.getSelectSpell.contains(row)) continue;
        lobby.ShowDetailSpell(slot);
        lobby.SelectSkill(row);
        lobby.ApplaySkill();
        lobby.HideSpellDetail();
        settle();
    }
}

void Steward::wearBestGear() {
    for (const Ref<SlotItem>& slot : hub().uIManager->Inventory) {
        const ItemPtr item = slot->uIItemInfo;
        if (!item || levelGate(*item).level > hub().playerInfo->Level || !beatsWorn(*item)) continue;
        hub().uIManager->equipment(item, slot);
        settle();
    }
}

/// Keeps what is better but still too high to wear.
void Steward::dismantleSpares() {
    UIManager& lobby = *hub().uIManager;
    for (const Ref<SlotItem>& slot : lobby.Inventory) {
        if (!slot->uIItemInfo || beatsWorn(*slot->uIItemInfo)) continue;
        if (!lobby.BoolSeparate) lobby.SelectSeparate();
        slot->actionToMaterial();
    }
    if (!lobby.BoolSeparate) return;
    lobby.AllSeparate();
    lobby.goodsWindowResult.Window->setActive(false);
    settle();
}

}  // namespace hw
