// What is for sale between two fights, and in which order the steward buys it.

#include "core/build_table.hpp"
#include "core/equipment_parts.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "support/game/game_test.hpp"
#include "support/game/steward.hpp"

namespace hw {
namespace {

/// The price of what is worth saving up for: nothing cheaper is bought with the goods that it needs.
constexpr float kSavedFor = 0;
constexpr float kGoldPerGem = 1000;
/// A spell's level adds a few per cent to one spell, so it is worth less than a tower's.
constexpr float kSpellMarkUp = 3;
constexpr int kTowerAbility = 1;

DefenceUIManager& kingdom() {
    return *hub().defenceUIManager;
}

int amountIn(const RequestSouce& cost, const std::string& id) {
    const int entry = cost.Name.indexOf(id);
    return entry < 0 ? 0 : cost.Num[entry];
}

float priceOf(const RequestSouce& cost) {
    return static_cast<float>(amountIn(cost, "GOLD")) + kGoldPerGem * static_cast<float>(amountIn(cost, "GEM"));
}

bool canAfford(const RequestSouce& cost, std::map<std::string, int>& setAside) {
    return std::ranges::all_of(cost.Name, [&](const std::string& id) {
        const int amount = amountIn(cost, id);
        return id == "LEVEL" || amount == 0 || amount + setAside[id] <= amountHeld(id);
    });
}

void select(DefenceKind kind) {
    switch (kind.family) {
        case Family::Tower: return kingdom().SelectTower(kind.number);
        case Family::Unit: return kingdom().SelectUnit(kind.number);
        case Family::Boss: return kingdom().SeelctMonster(kind.number);
    }
}

}  // namespace

int Steward::spend() {
    spendHallPoints();
    for (int bought = 0;; ++bought) {
        List<Offer> all = offers();
        std::ranges::stable_sort(all, {}, &Offer::price);
        std::map<std::string, int> setAside;
        const auto best = std::ranges::find_if(all, [&](const Offer& offer) {
            if (canAfford(offer.cost, setAside)) return true;
            if (offer.price != kSavedFor) return false;
            for (const std::string& id : offer.cost.Name)
                setAside[id] = std::max(setAside[id], amountIn(offer.cost, id));
            return false;
        });
        if (best == all.end()) return bought;
        const std::string& paidIn = best->cost.Name.back();
        const int before = amountHeld(paidIn);
        best->buy();
        if (amountHeld(paidIn) >= before) throw PlayerIsStuck("could not buy a " + best->kind);
        settle();
        kingdom().WindowClose();
        ++purchases_[best->kind];
    }
}

void Steward::spendHallPoints() {
    for (int points = kingdom().Wisdomsave.HallRemind; points > 0; --points) {
        kingdom().ApplayHall(kTowerAbility);
        settle();
    }
}

List<Steward::Offer> Steward::offers() const {
    List<Offer> all;
    offerBuildings(all);
    offerBoss(all);
    for (const UnitBatchSave& entry : kingdom().UnitSave) offerGrowth(all, {entry.WhatTypes, entry.Batch});
    offerParts(all);
    offerSpells(all);
    offerReinforcements(all);
    return all;
}

void Steward::offerBuildings(List<Offer>& offers) const {
    const List<int>& levels = kingdom().Wisdomsave.BuildLevel;
    for (int building = 0; building < kBuildingCount; ++building) {
        const int level = levels[building];
        if (level == kTopBuildingLevel || kingdom().Wisdomsave.BuildTime[building] != 0) continue;
        const bool isAllowed = building == kHallBuilding
                                   ? hub().playerInfo->Level >= DefenceUIManager::ReturnRequestLevel(level)
                                   : level < levels[kHallBuilding];
        if (!isAllowed) continue;
        RequestSouce cost;
        for (const Sourceinfo& part : kingdom().buildDatabase->Get(building).buildSource[level].buildSource) {
            cost.Name.push_back(part.ETC_NAME);
            cost.Num.push_back(part.Number);
        }
        offers.push_back({"building", cost, kSavedFor, [building] {
                              kingdom().BuildSetting(building);
                              kingdom().UpgradeBuild();
                              kingdom().BuildUpgrade();
                          }});
    }
}

/// One boss for each slot that is open.
void Steward::offerBoss(List<Offer>& offers) const {
    const int next = kingdom().MonsterLevel.Level.indexOf(0);
    if (next < 0 || next > std::min(hub().enemyManager->CurrentWaveStep, 1)) return;
    offers.push_back({"boss", {{"GEM"}, {kBossPrice}}, 1, [next] {
                          kingdom().SeelctMonster(next);
                          kingdom().PurChaseAllow();
                      }});
}

void Steward::offerGrowth(List<Offer>& offers, DefenceKind kind) const {
    const FamilyRules& rules = rulesOf(kind.family);
    const DefenceProgress progress = kingdom().progressOf(kind);
    const int tier = progress.tier;
    if (rules.tiers.hasIndex(tier) && progress.level >= rules.tiers[tier].level) {
        const RequestSouce cost = tierCost(kind.family, tier);
        offers.push_back({"evolution", cost, priceOf(cost), [kind, tier] {
                              select(kind);
                              kingdom().ShowEvolutionWindow();
                              kingdom().Evelution(tier);
                              kingdom().UpgradeWhat(placeOfTier(tier));
                              kingdom().ConfirmValue();
                          }});
    }
    if (progress.level >= levelCap(kingdom().Wisdomsave.BuildLevel[rules.building])) return;
    const RequestSouce cost = levelUpCost(kind.family, progress.level);
    offers.push_back({"defence_level", cost, priceOf(cost), [kind] {
                          select(kind);
                          kingdom().ShowLevelupWindow();
                          kingdom().LevelUp();
                      }});
}

void Steward::offerParts(List<Offer>& offers) const {
    for (int part = 0; part < kEquipmentPartCount; ++part) {
        const int level = kingdom().PartInfo.Level[part];
        if (level >= partLevelCap(kingdom().Wisdomsave.BuildLevel[kPartsBuilding])) continue;
        const RequestSouce cost = partCost(level);
        offers.push_back({"part", cost, priceOf(cost), [part] {
                              kingdom().ShowPart(part);
                              kingdom().PartLeveup();
                          }});
    }
}

void Steward::offerSpells(List<Offer>& offers) const {
    UIManager& lobby = *hub().uIManager;
    for (int row = 0; row < lobby.spellSaves.count(); ++row) {
        const int level = lobby.spellSaves[row].skillLevel;
        if ((row != 0 && !lobby.getSelectSpell.contains(row)) || level == kHighestSpellLevel) continue;
        const RequestSouce cost = spellCost(row, level);
        offers.push_back({"spell_level", cost, kSpellMarkUp * priceOf(cost), [&lobby, row] {
                              lobby.SelectSkill(row);
                              lobby.ReinforceSkill();
                              lobby.HideSpellDetail();
                          }});
    }
}

/// Only the weapon is worth the gems.
void Steward::offerReinforcements(List<Offer>& offers) const {
    UIManager& lobby = *hub().uIManager;
    const Ref<SlotItem> slot = lobby.Equip[0];
    if (!slot->uIItemInfo || slot->uIItemInfo->Reinforce == kMostReinforcement) return;
    const RequestSouce cost = reinforceCost(slot->uIItemInfo->Reinforce);
    offers.push_back({"reinforcement", cost, priceOf(cost), [this, &lobby, slot] {
                          lobby.COMReinForeceWindowOpen(slot->uIItemInfo, slot);
                          lobby.ReinForce();
                          player_.waitUntil([&] { return !lobby.Reining; }, 10s, "the smith");
                          lobby.ComItemReinforce.ReinforceWindow->setActive(false);
                          lobby.closePanes();
                      }});
}

}  // namespace hw
