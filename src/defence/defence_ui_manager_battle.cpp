/*
 * Turns saved levels and the saved formation into what a fight needs. WaveLoadingOn walks
 * UnitSave, draws each entry on its slot and puts it on the field, then hands the castle its
 * stats. ReturnCastle works those stats out from plain level lists, and getThirdDefnece describes
 * the PVP formation from PVPSave instead of UnitSave.
 */
#include <cmath>

#include "backend/gateway_records.hpp"
#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "defence/deck_ui_manager.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "units/castle_unit.hpp"

namespace hw {
namespace {

using Stat = float CastleInfo::*;
constexpr Stat kHP = &CastleInfo::HP, kArmor = &CastleInfo::Armor, kRecovery = &CastleInfo::RecoverHp,
               kArcherLevel = &CastleInfo::SamHP, kArcherSpeed = &CastleInfo::SamMP;

// The castle's stat that each kind's level feeds.
const List<Stat> kTowerStats{kHP,    kHP, kArmor,       kArmor,       kArcherLevel, kArmor,
                             kArmor, kHP, kArcherLevel, kArcherSpeed, kArcherSpeed, kArcherLevel,
                             kArmor, kHP, kArcherSpeed, kArmor,       kArcherSpeed, kArcherLevel};
const List<Stat> kUnitStats{kArcherLevel, kHP, kHP, kArcherSpeed, kRecovery, kRecovery};
const List<Stat> kBossStats{kRecovery, kRecovery, kArcherLevel, kArcherSpeed, kHP, kHP};

// Tower kinds from this number on count at full weight: at level 10, kind 11 adds 8 to its stat
// and kind 12 adds 10.
constexpr int kFirstTrap = 12;
constexpr float kShooterWeight = 0.8f;
constexpr float kBossWeight = 1.2f;

}  // namespace

// Works in two passes: the fields of sums first gather weighted levels, and only the returned
// value holds real stats. Sums of zero still give a castle with HP 187.5 and Armor 0.05.
CastleInfo DefenceUIManager::ReturnCastle(const List<int>& Army, const List<int>& Tower, const List<int>& Boss) {
    CastleInfo sums;
    const auto add = [&sums](Stat stat, const List<int>& levels, int kind, float weight) {
        // A list shorter than its table adds nothing for the kinds it lacks.
        if (levels.hasIndex(kind)) sums.*stat += static_cast<float>(levels[kind]) * weight;
    };
    for (int i = 0; i < kTowerKinds; ++i) add(kTowerStats[i], Tower, i, i < kFirstTrap ? kShooterWeight : 1);
    for (int i = 0; i < kUnitKinds; ++i) add(kUnitStats[i], Army, i, 1);
    for (int i = 0; i < kBossKinds; ++i) add(kBossStats[i], Boss, i, kBossWeight);

    const float r = sums.RecoverHp;
    // An HP sum of 10 gives (10 + 2500 + 150) * 1.25 = 3325.
    return {.HP = (sums.HP * sums.HP * 0.1f + sums.HP * 250 + 150) * 1.25f,
            .Armor = sums.Armor * 0.0002f + 0.05f,
            .RecoverHp = (r * 167.28f + (std::pow(r, 3.f) * 0.00005f + r * r * -0.0339f) + 200) / 180,
            .SamHP = sums.SamHP / 6 + 1,
            .SamMP = sums.SamMP * 0.00015f + 0.05f};
}

CastleInfo DefenceUIManager::DeckUIReturn() const {
    return ReturnCastle(ArmyInfo.Level, TowerInfo.Level, MonsterLevel.Level);
}

void DefenceUIManager::WaveLoadingOn() {
    for (const UnitBatchSave& entry : UnitSave) {
        showOnSlot(entry);
        putOnField(entry);
    }
    // The castle draws on the levels of all kinds, whether or not they stand in the formation.
    hub().enemyManager->castleUnit->init(DeckUIReturn());
}

void DefenceUIManager::putOnField(const UnitBatchSave& entry) {
    // Elsewhere it would fight unseen; the return to the Wave builds the whole formation anew.
    if (hub().CurrentContent != Content::Wave) return;
    EnemyManager& field = *hub().enemyManager;
    const DefenceKind kind{entry.WhatTypes, entry.Batch};
    const int step = classStep(kind);
    const int level = progressOf(kind).level;
    switch (kind.family) {
        // BuildTower takes the slot before the kind, the two calls below take the kind first.
        case Family::Tower: return field.BuildTower(entry.Base, entry.Batch, step, level);
        case Family::Unit: return field.SPwanUnit(entry.Batch, entry.Base, step, level);
        case Family::Boss: return field.SpwanBoss(entry.Batch, entry.Base, step, level);
    }
}

List<DefencePVPOBJ> DefenceUIManager::getThirdDefnece() {
    List<DefencePVPOBJ> defences;
    for (const UnitBatchSave& entry : hub().deckUI->PVPSave) {
        // PVPSave numbers its kinds from an offset for each family, which must come off before
        // progress and names are looked up.
        const DefenceKind kind{entry.WhatTypes, entry.Batch - firstDeckNumber(entry.WhatTypes)};
        DefencePVPOBJ& defence = defences.emplace_back();
        defence.BaseNumber = entry.Base;
        defence.WhatDefence = toInt(kind.family);
        defence.Level = progressOf(kind).level;
        defence.Quality = progressOf(kind).classCode;
        // The meaning of Name depends on the family: a table name for towers, the display name for
        // units, the bare number for bosses.
        switch (kind.family) {
            case Family::Tower: defence.Name = towerData->get(kind.number).Name; break;
            case Family::Unit:
                defence.BatchNumber = kind.number;
                defence.Name = nameOf(kind);
                break;
            case Family::Boss: defence.Name = std::to_string(kind.number); break;
        }
    }
    return defences;
}

}  // namespace hw
