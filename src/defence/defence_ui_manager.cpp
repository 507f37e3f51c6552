/*
 * Holds the kingdom's progress and formation in records that the loads fill and SaveDefence sends.
 * The three families meet in progressOf, whose references lead into the record of the family asked
 * for, so a write through them changes what will be saved. Saves are withheld until WisdomSetting
 * has run; soldiers, bosses, towers and the formation must be loaded before it, and the unlocks
 * come after it. The tables at the top turn kinds into the hero levels that unlock them, and class
 * codes into model steps.
 */
#include "defence/defence_ui_manager.hpp"

#include "backend/network_manager.hpp"
#include "core/build_table.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/equipment_parts.hpp"
#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "core/unit_table.hpp"
#include "defence/defenceui_manager2.hpp"
#include "defence/drag_widgets.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "town/build_complte_popup.hpp"
#include "units/castle_unit.hpp"

namespace hw {
namespace {

// Indexed by kind, so tower kind 2 opens at level 5. A 0 means that no hero level unlocks the
// kind, and TowerExit passes it over.
const List<int> kTowerUnlocks{0, 0, 5, 10, 15, 25, 35, 45, 55, 65, 75, 85, 95, 12, 32, 52, 72, 92};
const List<int> kUnitUnlocks{0, 10, 30, 50, 70, 90};
/// By model step.
const List<int> kClassCodes{0, 1, 2, 11, 12, 21, 22, 111, 112, 121, 122, 211, 212, 221, 222};
// Towers use only the codes of up to two digits, the first seven of the list.
constexpr int kTowerSteps = 7;
constexpr int kRowsPerSoldier = 4;

constexpr int kFirstWaveWithIncome = 2;

}  // namespace

HW_COMPONENT(DefenceUIManager);

void DefenceUIManager::describe(Fields& fields) {
    HW_FIELDS(TowerInfo, ArmyInfo, MonsterLevel, buildDatabase, towerData, HumanUnit, OrcUnit, BossName, unitSkillName,
              MonsterSkillName, Able, disAble);
    HW_FIELDS(buildCompltePopup, buildInfo, RampartInfo, ParentTowerInfo, ParentArmyInfo, bossList, partList,
              RemainPoint, HallAblity);
    HW_FIELDS(CurrentDefencel, paletteTabs, BatchsItems, BatchsBase, RamPartDrag, UnitDrag, MonsterDrag,
              RamPartBaseDrag);
    HW_FIELDS(upgradWindwo, TowerDetailWindow, UnitDetailWindow, LevelUpWindos, ClassUpWindow, NextLine, TowerDetail,
              unitDetail, levelupclss, evelutionClass, changeClass, Purchase, partWindow);
    HW_OPERATIONS(SelectToggle, DetailPartResource, ShowBatchs, NextMap, SourceWhat, UpgradeBuild, BuildUpgrade,
                  ApplayHall, GoldTime_7s, SelectTower, SelectUnit, SeelctMonster, PurChaseAllow, ShowLevelupWindow,
                  LevelUp, ShowEvolutionWindow, Evelution, ConfirmValue, ShowPart, PartLeveup);
}

void DefenceUIManager::update() {
    // Drawn from the rules that their presses ask, so that a lit button never refuses.
    if (NextLine && NextLine->object().activeInTree()) showReadiness(*NextLine, "Kingdom.NextLine", whyNoNextLine());
    // The loop below asks for the rules of each tier on every frame, so it is skipped while its
    // window is closed.
    if (!ClassUpWindow || !ClassUpWindow->activeInTree()) return;
    for (int tier = 0; tier < evelutionClass.evolve.count(); ++tier) {
        Button& evolve = *evelutionClass.evolve[tier];
        if (evolve.object().activeInTree()) showReadiness(evolve, "Evolution", whyNoEvolution(tier));
    }
}

void DefenceUIManager::start() {
    DefenceuiManager2 = get<hw::DefenceuiManager2>();
    for (const Family family : {Family::Tower, Family::Unit, Family::Boss}) {
        for (int kind = 0; const Ref<TowerDrag>& icon : paletteOf(family)) {
            // The position in the palette becomes the kind's number, so the icons must stand in
            // the same order as the records and tables.
            icon->TowerNumber = kind++;
            icon->NumValue = rulesOf(family).placements;
            icon->defenceUI = this;
        }
    }
    for (int number = 0; const Ref<TowerBaseDrag>& slot : RamPartBaseDrag) {
        // The formation is stored by these numbers, so the order of the slots must not change.
        slot->TowerNumber = number++;
        slot->defenceUI = this;
    }
}

void DefenceUIManager::ArmySetting(const Json& scriptData) {
    const auto saved = fromJson<LeveAndSkill>(scriptData);
    copyProgress(Family::Unit, saved.Level, saved.ClassLevel, saved.SelectClass);
}

// Bosses name their fields differently: Quality is the tier and QualitySelect the class code.
void DefenceUIManager::MonsterSetting(const Json& scriptData) {
    const auto saved = fromJson<BossMonsterSave>(scriptData);
    copyProgress(Family::Boss, saved.Level, saved.Quality, saved.QualitySelect);
}

void DefenceUIManager::TowerSetting(const Json& scriptData) {
    const auto saved = fromJson<LeveAndSkill>(scriptData);
    copyProgress(Family::Tower, saved.Level, saved.ClassLevel, saved.SelectClass);
}

// Copies value by value instead of replacing the lists, so the records keep one entry for each
// kind, as progressOf needs. A short save leaves defaults in the rest, and surplus entries are
// ignored.
void DefenceUIManager::copyProgress(Family family, const List<int>& levels, const List<int>& tiers,
                                    const List<int>& codes) {
    for (int i = 0; i < std::min(levels.count(), kindsOf(family)); ++i) {
        const DefenceProgress progress = progressOf({family, i});
        // `progress` is const, but its members are references, so this writes into the record
        // itself.
        progress.level = std::clamp(levels[i], 0, kTopDefenceLevel);
        if (tiers.hasIndex(i)) progress.tier = std::clamp(tiers[i], 0, rulesOf(family).tiers.count());
        if (codes.hasIndex(i)) progress.classCode = codes[i];
    }
}

void DefenceUIManager::BatchSetting(const Json& scriptData) {
    for (const Family family : {Family::Tower, Family::Unit, Family::Boss}) {
        // The counts start from the full allowance and each accepted entry takes one off: with 3
        // placements and two entries, 1 is left.
        for (const Ref<TowerDrag>& icon : paletteOf(family)) icon->NumValue = rulesOf(family).placements;
    }
    for (const UnitBatchSave& entry : readBatches(fromJson<BatchSave>(scriptData))) {
        const List<Ref<TowerDrag>>& palette = paletteOf(entry.WhatTypes);
        // Tested before the count is touched, so a dropped entry costs its kind no placement.
        if (!palette.hasIndex(entry.Batch) || !RamPartBaseDrag.hasIndex(entry.Base)) continue;
        --palette[entry.Batch]->NumValue;
        UnitSave.push_back(entry);
    }
}

void DefenceUIManager::WisdomSetting(const Json& scriptData) {
    Wisdomsave = fromJson<WisomSave>(scriptData);
    // A stored list may have another length, and the lists are indexed by building and by hall
    // ability without a check.
    Wisdomsave.BuildLevel.resize(kBuildingCount);
    Wisdomsave.BuildTime.resize(kBuildingCount);
    Wisdomsave.HallPoint.resize(HallAblity.size());
    for (int& level : Wisdomsave.BuildLevel) level = std::clamp(level, 0, kTopBuildingLevel);
    // From here on SaveDefence really sends. Set before the records above are filled, it would let
    // defaults replace the stored kingdom.
    loaded_ = true;

    resumeBuildings();
    if (hub().enemyManager->CurrentWave >= kFirstWaveWithIncome) restart(incomeHandle_, offerIncomeWhenCalm());
}

void DefenceUIManager::PartSetting(const Json& scriptData) {
    PartInfo = fromJson<PartLevel>(scriptData);
    PartInfo.Level.resize(kEquipmentPartCount);
    // The cap is the one for the top building level, not for the level now reached, so this only
    // keeps the value in range.
    for (int& level : PartInfo.Level) level = std::clamp(level, 0, partLevelCap(kTopBuildingLevel));
    hub().playerInfo->AdjustAblitiy();
}

// Catches up on every unlock up to Level with one save at the end. At level 30, soldier kinds 1
// and 2 get at least level 1 and kind 3, which needs 50, is left alone. Bosses are bought, so they
// are not looked at.
void DefenceUIManager::TowerExit(int Level) {
    for (const Family family : {Family::Tower, Family::Unit}) {
        for (int i = 0; i < kindsOf(family); ++i) {
            const int needed = unlockLevel({family, i});
            int& level = progressOf({family, i}).level;
            // The maximum keeps the level of a kind that has already been trained.
            if (needed > 0 && Level >= needed) level = std::max(level, 1);
        }
    }
    SaveDefence(0, 0);
}

// Compares for equality, so it has to be called for each level gained; TowerExit makes up for one
// that was missed. Level 10 opens both tower kind 3 and soldier kind 1, with a save for each.
void DefenceUIManager::towerLockReleas(int Level) {
    for (const Family family : {Family::Tower, Family::Unit}) {
        for (int i = 0; i < kindsOf(family); ++i) {
            if (unlockLevel({family, i}) != Level) continue;
            progressOf({family, i}).level = 1;
            SaveDefence(0, 0);
        }
    }
}

void DefenceUIManager::SaveDefence(int window, int purcharse) {
    if (loaded_) gateway().DefenceSave(window, TowerInfo, MonsterLevel, ArmyInfo, Wisdomsave, writeBatches(UnitSave));
    // Refitting shows the castle's bar, which other contents hide or use for something else.
    if (hub().CurrentContent == Content::Wave) hub().enemyManager->castleUnit->UpgradeCastle(DeckUIReturn());
    // The cost is taken first, so that the saves after it store the reduced amounts.
    if (purcharse == 1) {
        DiscountResource();
        gateway().ETCSave();
        gateway().ResourceSave();
    }
    // Comes after the payment, so the building's panel is drawn from what the player has left.
    redrawBuilding();
    if (loaded_) return;

    // No answer will come for a withheld save.
    LevelUP_Loading = true;
    // The answer to a save would have opened the window again, so here it is opened directly.
    if (window != 0) ShowLevelupWindow();
}

void DefenceUIManager::DiscountResource() {
    // "LEVEL" is no material, so nothing is taken for it.
    hub().uIManager->DiscountResource(requestSouce);
}

// A number outside the table gives 0, the same as a kind that no level unlocks.
int DefenceUIManager::ReuqestTower(int Number) {
    return kTowerUnlocks.hasIndex(Number) ? kTowerUnlocks[Number] : 0;
}

int DefenceUIManager::ReuqestArmy(int Number) {
    return kUnitUnlocks.hasIndex(Number) ? kUnitUnlocks[Number] : 0;
}

// Whatever is not a tower is looked up among the soldiers, so a boss must not be passed.
int DefenceUIManager::unlockLevel(DefenceKind kind) {
    return kind.family == Family::Tower ? ReuqestTower(kind.number) : ReuqestArmy(kind.number);
}

// Code 22 is step 6, the last for a tower; 111 would be step 7 and falls back to 0.
int DefenceUIManager::ReturnTowerClass(int Num) {
    const int step = ReturnARmyClass(Num);
    return step < kTowerSteps ? step : 0;
}

int DefenceUIManager::ReturnARmyClass(int Num) {
    // An unknown code is not found and ends as step 0, the look without a class. Code 12 gives
    // step 4.
    return std::max(kClassCodes.indexOf(Num), 0);
}

int DefenceUIManager::classStep(DefenceKind kind) {
    const int code = progressOf(kind).classCode;
    // A boss's code is its step already and needs no table.
    if (kind.family == Family::Boss) return code;
    return kind.family == Family::Tower ? ReturnTowerClass(code) : ReturnARmyClass(code);
}

// The number is not checked and must be below kindsOf(family). The references hold only as long as
// the record's lists are not replaced or resized.
DefenceProgress DefenceUIManager::progressOf(DefenceKind kind) {
    const int n = kind.number;
    if (kind.family == Family::Boss) {
        return {MonsterLevel.Level[n], MonsterLevel.Quality[n], MonsterLevel.QualitySelect[n]};
    }
    LeveAndSkill& record = kind.family == Family::Tower ? TowerInfo : ArmyInfo;
    return {record.Level[n], record.ClassLevel[n], record.SelectClass[n]};
}

const unitstats& DefenceUIManager::unitRow(DefenceKind kind, const UIUnitDataBase& soldiers) {
    // Each soldier has four rows in a run, one for each tier from 0 to 3: kind 2 at tier 1 is row
    // 9. The caller chooses the table.
    if (kind.family == Family::Unit) return soldiers.Get(kind.number * kRowsPerSoldier + progressOf(kind).tier);
    const UIUnitDataBase& enemies = *hub().enemyManager->EnemyDataBase;
    // A boss is found by name in the enemies' table; neither `soldiers` nor its tier plays a part.
    return enemies.Get(enemies.getByNumber(BossName[kind.number]));
}

// A soldier's picture comes from the row of its present tier, so it must be asked for again after
// a tier is bought.
std::string DefenceUIManager::iconOf(DefenceKind kind) {
    return kind.family == Family::Tower ? towerData->get(kind.number).Icon : unitRow(kind, *HumanUnit).Icon;
}

std::string DefenceUIManager::nameOf(DefenceKind kind) {
    if (kind.family == Family::Tower) return term(towerData->get(kind.number).Name);
    return ChageAndLocaliz::shortName(unitRow(kind, *HumanUnit).Name);
}

}  // namespace hw
