/*
 * Carries a building from its info page through an upgrade to the finished model. UpgradeBuild
 * prices the next level and leaves its verdict in WhyDisable, BuildUpgrade starts work only on a
 * good verdict, and Building_ looks at the sites once a second until their time is up. BuildTime
 * keeps the server time of the start, with 0 for no work, so resumeBuildings can set up sites
 * again or complete overdue ones. Most of the page methods read CurrentMenuNum and CurrentLevel,
 * so BuildSetting and redrawBuilding have to run first.
 */
#include <fmt/core.h>

#include "backend/network_manager.hpp"
#include "core/build_table.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/wallet.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "town/build_complte_popup.hpp"

namespace hw {
namespace {

/// The values of `WhyDisable`. Any other is the level that the hero lacks.
enum Upgrade { kComplete = -1, kAllowed, kShortOfMaterials, kHallTooLow, kUnderWay };

// Indexed by the hall's present level: a hall at level 2 needs a hero of level 35 to go further.
const List<int> kHeroLevelsForHall{10, 20, 35, 50, 70, 100, 140, 200};
// The order is shared with HallPoint, HallAblity and the numbered HALLPOINT messages, so a new
// ability has to be added to them in step.
const List<std::string_view> kHallAbilities{"FRAUD", "CRAFTSMANSHIP", "FIERCE"};

// A result outside the named codes is printed as the hero level needed. The lowest such level is
// 10, so it can't be mistaken for a code.
std::string upgradeStatus(int result, int building) {
    switch (result) {
        case kAllowed: return term(building == kHallBuilding ? "UP_WARRING_Catlse" : "UP_WARRING");
        case kShortOfMaterials: return term("UP_MATERIAL");
        case kHallTooLow: return term("UP_HALLLEVEL");
        case kUnderWay: return term("UP_BUILDING");
        default: return fmt::format("{}{})", term("UP_CHRACTERLEVEL"), result);
    }
}

std::string limitText(int building, int level) {
    if (building == kHallBuilding) return term("Kingdom.BuildingLimit") + std::to_string(level);
    return term("Kingdom.LevelLimit") +
           std::to_string(building == kPartsBuilding ? partLevelCap(level) : levelCap(level));
}

// Takes the level being left, so level 2 gives the price of reaching 3. The level must be below
// kTopBuildingLevel, which the callers check first. Name and Num run in parallel: entry i of one
// belongs to entry i of the other.
RequestSouce upgradeCost(const BuildInfo& building, int level) {
    RequestSouce cost;
    for (const Sourceinfo& requirement : building.buildSource[level].buildSource) {
        cost.Name.push_back(requirement.ETC_NAME);
        cost.Num.push_back(requirement.Number);
    }
    return cost;
}

}  // namespace

// CurrentMenuNum has to be set before redrawBuilding, which reads it to pick the building.
void DefenceUIManager::BuildSetting(int Num) {
    upgradWindwo.upgradeWindos->setActive(false);
    CurrentMenuNum = Num;
    buildInfo.BuildInfo->setActive(true);
    ShowRamprtRequest(Num);
    redrawBuilding();
}

void DefenceUIManager::redrawBuilding() {
    // No building has been chosen yet, and -1 would be no valid index into BuildLevel.
    if (CurrentMenuNum == -1) return;
    const BuildInfo& Info = buildDatabase->Get(CurrentMenuNum);
    // A copy of the saved level. The price, the checks and the countdown fill work from it, so it
    // is refreshed before they are drawn.
    CurrentLevel = Wisdomsave.BuildLevel[CurrentMenuNum];
    buildInfo.Level->setText(std::to_string(CurrentLevel));
    buildInfo.Builing->sprite = Info.BuildIcon;
    buildInfo.Context->setText(term(Info.Name));
    buildInfo.limit->setText(limitText(CurrentMenuNum, CurrentLevel));
    showRequirements();
    showCountdown();

    if (CurrentMenuNum == kHallBuilding) showHallPoints();
    if (CurrentMenuNum == rulesOf(Family::Tower).building) TowerInfoSetting();
    if (CurrentMenuNum == rulesOf(Family::Unit).building) ArmyInfoSetting();
    if (CurrentMenuNum == rulesOf(Family::Boss).building) fillList(Family::Boss, *bossList);
    if (CurrentMenuNum == kPartsBuilding) fillPartList();
}

// At the top level all rows read as complete. Below it, a row is shown for each material in the
// price and the spare rows are hidden: a price of two materials leaves a third row off.
void DefenceUIManager::showRequirements() {
    const bool complete = CurrentLevel >= kTopBuildingLevel;
    // The top level has no next step to price, so an empty cost stands in for it.
    const RequestSouce cost = complete ? RequestSouce{} : upgradeCost(buildDatabase->Get(CurrentMenuNum), CurrentLevel);
    for (int i = 0; i < buildInfo.request_Builds.count(); ++i) {
        const Request_Build& row = buildInfo.request_Builds[i];
        row.Parent->setActive(complete || cost.Name.hasIndex(i));
        if (complete) {
            row.Ttile->setText(term("Kingdom.Complete"));
            row.Ttile->color = Theme::get().color("good");
            row.requestImage->sprite = row.ConfirmImage->sprite = Able;
            row.held->setText("");
        } else if (cost.Name.hasIndex(i)) {
            const int held = amountHeld(cost.Name[i]);
            showCost(*row.requestImage, *row.Ttile, cost, i, term(cost.Name[i]) + "\n");
            row.ConfirmImage->sprite = held >= cost.Num[i] ? Able : disAble;
            row.held->setText(term("Kingdom.Held") + formatThousands(held));
        }
    }
    // The button looks ready only when the next level could be begun, and otherwise says why not.
    const int status = complete ? kComplete : checkUpgrade(cost);
    buildInfo.upgrade->interactable = status == kAllowed;
    const Ref<Text> label = buildInfo.upgrade->object().findDescendant("Label")->get<Text>();
    if (status == kAllowed) {
        label->setTerm("Kingdom.Upgrade");
    } else {
        label->setText(complete ? term("LEVEL COMPLETE") : upgradeStatus(status, CurrentMenuNum));
    }
}

// Num is the row that was tapped. A row beyond the price is ignored.
void DefenceUIManager::SourceWhat(int Num) {
    if (CurrentLevel >= kTopBuildingLevel) return;
    const RequestSouce cost = upgradeCost(buildDatabase->Get(CurrentMenuNum), CurrentLevel);
    if (cost.Name.hasIndex(Num)) hub().contentManager->ETCWindow(cost.Name[Num], cost.Num[Num]);
}

// Short of the top level the window opens even when the upgrade is refused, because it also shows
// the reason.
void DefenceUIManager::UpgradeBuild() {
    if (CurrentLevel >= kTopBuildingLevel) return hub().refuse("LEVEL COMPLETE");
    requestSouce = upgradeCost(buildDatabase->Get(CurrentMenuNum), CurrentLevel);
    WhyDisable = checkUpgrade(requestSouce);
    UpgradeWindowShow(WhyDisable);
}

// Returns the first obstacle found, so the order decides what the player reads: with materials
// short and the hall too low, only the materials are mentioned.
int DefenceUIManager::checkUpgrade(const RequestSouce& cost) const {
    for (int i = 0; i < cost.Name.count(); ++i) {
        if (amountHeld(cost.Name[i]) < cost.Num[i]) return kShortOfMaterials;
    }
    // The hall is held back by the hero's level, the other buildings by the hall. With the hall at
    // 3, a building at 2 may be upgraded and one at 3 may not.
    if (CurrentMenuNum == kHallBuilding) {
        if (hub().playerInfo->Level < ReturnRequestLevel(CurrentLevel)) return ReturnRequestLevel(CurrentLevel);
    } else if (CurrentLevel >= Wisdomsave.BuildLevel[kHallBuilding]) {
        return kHallTooLow;
    }
    return isBeingBuilt(CurrentMenuNum) ? kUnderWay : kAllowed;
}

// Levels past the end of the table keep its last entry, so a hall at level 8 or above still asks
// for 200.
int DefenceUIManager::ReturnRequestLevel(int Level) {
    return kHeroLevelsForHall[std::clamp(Level, 0, kHeroLevelsForHall.count() - 1)];
}

void DefenceUIManager::UpgradeWindowShow(int result) {
    const BuildInfo& Info = buildDatabase->Get(CurrentMenuNum);
    WindowClose();
    hub().getUiFx("WINDOW");
    upgradWindwo.upgradeWindos->setActive(true);
    upgradWindwo.Level->setText(std::to_string(CurrentLevel));
    // Only the part of the name before the first underscore is used as the term.
    upgradWindwo.Name->setText(term(split(Info.Name, '_').front()));
    upgradWindwo.icon->sprite = Info.BuildIcon;
    upgradWindwo.SkillDes->setText(term(Info.DescriptSkill));
    upgradWindwo.Warring->setText(upgradeStatus(result, CurrentMenuNum));
    upgradWindwo.Warring->color = Theme::get().color(result == kAllowed ? "good" : "bad");
    upgradWindwo.start->interactable = result == kAllowed;
    upgradWindwo.Times->setText(ReturnTimes(stepOf(CurrentMenuNum, CurrentLevel).BuildingTimes));
    upgradWindwo.TimesFill->setFill(1);
    // Comes last because it replaces the full duration and the full bar set above when work is
    // already under way.
    showCountdown();
}

// Updates the info page and the upgrade window together. With 30 of 120 seconds left, the bar
// stands at 0.25.
void DefenceUIManager::showCountdown() {
    const bool running = isBeingBuilt(CurrentMenuNum);
    buildInfo.countdown->object().parent()->setActive(running);
    if (!running) return;

    const float left = secondsLeft(CurrentMenuNum);
    const std::string text = ReturnTimes(toInt(left));
    buildInfo.countdown->setText(text);
    upgradWindwo.Times->setText(text);
    upgradWindwo.TimesFill->setFill(left / static_cast<float>(stepOf(CurrentMenuNum, CurrentLevel).BuildingTimes));
}

void DefenceUIManager::BuildUpgrade() {
    if (!checkConnection() || WhyDisable != kAllowed) return;
    // A second press finds this value and stops at the check above, so the same work can't be
    // started twice.
    WhyDisable = kUnderWay;
    // Must be set before the routine runs. With a start time of 0, secondsLeft would normally be
    // far below zero and the building would be finished on the first tick.
    Wisdomsave.BuildTime[CurrentMenuNum] = gateway().serverNow();
    if (const auto old = std::ranges::find(CompleBuild, CurrentMenuNum, &hw::CompleBuild::Nums);
        old != CompleBuild.end()) {
        // The finished model of the old level goes before the construction site takes its place.
        // The object is destroyed first, while the list entry still refers to it.
        destroy(old->Complete);
        CompleBuild.erase(old);
    }
    beginConstruction(CurrentMenuNum);
    restart(TimeHandler, Building_());
    showRequirements();
    upgradWindwo.upgradeWindos->setActive(false);
    hub().toast("BUILDSTART");
    SaveDefence(0, 1);
}

const BuildingLevel& DefenceUIManager::stepOf(int building, int level) const {
    return buildDatabase->Get(building).buildingLevels[level];
}

bool DefenceUIManager::isBeingBuilt(int building) const {
    return std::ranges::find(Construction, building, &ConstructionInfo::Nums) != Construction.end();
}

// Start time and server time are in milliseconds, BuildingTimes in seconds. A 60-second step begun
// 45000 ms ago gives (60000 - 45000) * 0.001 = 15. Below zero means overdue. The step is chosen by
// the saved level, so ask before that level is raised.
float DefenceUIManager::secondsLeft(int building) const {
    const double duration = stepOf(building, Wisdomsave.BuildLevel[building]).BuildingTimes * 1000.0;
    return static_cast<float>((Wisdomsave.BuildTime[building] + duration - gateway().serverNow()) * 0.001);
}

void DefenceUIManager::beginConstruction(int building) {
    const int level = Wisdomsave.BuildLevel[building];
    const Ref<Object> site = instantiate(stepOf(building, level).Construction, hub().enemyManager->BuildPos);
    Construction.push_back({site, building, level});
}

// Clearing the start time along with raising the level keeps resumeBuildings from counting the
// same work again. The hall alone also moves the wall on and earns points to spend.
void DefenceUIManager::raiseBuilding(int building) {
    Wisdomsave.BuildTime[building] = 0;
    const int level = ++Wisdomsave.BuildLevel[building];
    if (building != kHallBuilding) return;
    hub().enemyManager->WallStep(level);
    Wisdomsave.HallRemind = saturatedSum(Wisdomsave.HallRemind, kPointsPerHallLevel);
}

void DefenceUIManager::showFinished(int building, int step) {
    CompleBuild.push_back(
        {instantiate(stepOf(building, step).CompleteBuilding, hub().enemyManager->BuildPos), building});
}

// Saving comes after the raise so that the new level and the hall's points are what gets stored.
void DefenceUIManager::finishConstruction(const ConstructionInfo& site) {
    raiseBuilding(site.Nums);
    showFinished(site.Nums, site.Level);
    showHallPoints();
    buildCompltePopup->PopupShoot("BUILDA", "BUILDCOMPLETE");
    destroy(site.Construction);
    SaveDefence(0, 0);
}

// One routine serves all sites, and it keeps ticking even when none is left.
Routine DefenceUIManager::Building_() {
    for (;;) {
        showCountdown();
        // Runs backwards because removeAt shifts the later entries, which have been visited by
        // then.
        for (int i = Construction.count() - 1; i >= 0; --i) {
            // Copied, since the entry is gone from the list by the time finishConstruction uses
            // it.
            const ConstructionInfo site = Construction[i];
            if (secondsLeft(site.Nums) > 0) continue;
            Construction.removeAt(i);
            finishConstruction(site);
        }
        co_await seconds(1);
    }
}

// Sorts the saved buildings into three cases: time left puts the site back, time run out raises
// the level without a popup, and no work just shows the finished model.
void DefenceUIManager::resumeBuildings() {
    for (int building = 0; building < kBuildingCount; ++building) {
        // A reference, so the lines below see the level that raiseBuilding may have just added.
        const int& level = Wisdomsave.BuildLevel[building];
        if (Wisdomsave.BuildTime[building] != 0 && level < kTopBuildingLevel) {
            if (secondsLeft(building) >= 0) {
                beginConstruction(building);
                continue;
            }
            raiseBuilding(building);
        }
        if (level > 0) showFinished(building, std::min(level, kTopBuildingLevel - 1));
    }

    // The remaining points are worked out afresh from the hall's level less what was spent. This
    // overwrites what raiseBuilding may have added in the loop, so it has to follow the loop or
    // those points would be counted wrongly.
    int& points = Wisdomsave.HallRemind;
    points = kPointsPerHallLevel * Wisdomsave.BuildLevel[kHallBuilding];
    for (const int spent : Wisdomsave.HallPoint) points = saturatedDifference(points, spent);
    showHallPoints();
    if (!Construction.empty()) restart(TimeHandler, Building_());
}

void DefenceUIManager::ApplayHall(int Num) {
    if (!kHallAbilities.hasIndex(Num) || Wisdomsave.HallRemind < 1 || !checkConnection()) return;
    // The two counts move together, which keeps the sum that resumeBuildings rebuilds equal to
    // this one.
    --Wisdomsave.HallRemind;
    ++Wisdomsave.HallPoint[Num];
    showHallPoints();
    hub().toast(fmt::format("HALLPOINT{}", Num + 1));
    SaveDefence(0, 0);
}

void DefenceUIManager::showHallPoints() {
    for (int i = 0; i < kHallAbilities.count(); ++i) {
        HallAblity[i]->setText(fmt::format("{} : {}", term(kHallAbilities[i]), Wisdomsave.HallPoint[i]));
    }
    RemainPoint->setText(term("Point : ") + formatThousands(Wisdomsave.HallRemind));
    // Any button under the hall's panel is treated as one that spends a point, so a button added
    // there for another purpose would be greyed out too.
    for (const Ref<Button>& spend : RampartInfo[kHallBuilding]->getAllInChildren<Button>()) {
        spend->interactable = Wisdomsave.HallRemind > 0;
    }
}

// Up to 60 the time stays in seconds. Above that, parts that are zero are dropped: 3605 gives 1
// hour and 5 seconds with no minutes, and 86400 gives one day alone.
std::string DefenceUIManager::ReturnTimes(int Second) {
    constexpr int kMinute = 60, kHour = 3600, kDay = 24 * kHour;
    if (Second <= kMinute) return std::to_string(Second) + term("T_S");
    // From a day on, days and hours say enough: a month's mail reads "29d:23h", not "719h:50m:9s".
    if (Second >= kDay) {
        const int hours = Second % kDay / kHour;
        const std::string days = std::to_string(Second / kDay) + term("T_D");
        return hours == 0 ? days : days + term("T_Join") + std::to_string(hours) + term("T_H");
    }

    // A full hour still reads as sixty minutes.
    const int hours = Second > kHour ? Second / kHour : 0;
    const int rest = Second - hours * kHour;
    List<std::string> pieces;
    for (const auto& [count, unit] : {std::pair{hours, "T_H"}, {rest / kMinute, "T_M"}, {rest % kMinute, "T_S"}}) {
        if (count != 0) pieces.push_back(std::to_string(count) + term(unit));
    }
    // Korean units are words, which read with a space between them ("45분 26초"); Latin letters take the colon.
    return join(pieces, term("T_Join"));
}

}  // namespace hw
