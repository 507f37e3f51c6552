/*
 * Grows a selected tower, unit or boss by level, by tier or by class. Opening the level or tier
 * window stores the price in requestSouce or ClassRequestSouce, and the later press checks that
 * stored price, so the window has to come first. LevelUp and Evelution reduce their checks to a
 * refusal number; AbleLevelup and AbleEvolutionUp then either show the reason or change the
 * progress, redraw and save. A class pick waits in ConfirmClass and ClassAbles, from UpgradeWhat
 * and ClassSetting until ConfirmValue applies it.
 */
#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/defenceui_manager2.hpp"
#include "defence/enemy_manager.hpp"
#include "defence/kingdom_window.hpp"
#include "lobby/refusals.hpp"
#include "lobby/wallet.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// The values index kLevelRefusals, so the two must keep the same order: kAtCap is 4 and picks
// entry 4.
enum LevelRefusal { kLevelAllowed, kLacksGold, kLacksGems, kLacksMaterial, kAtCap };
const List<std::string_view> kLevelRefusals{"", "UP_GOLD", "UP_GEM", "UP_MATERIAL", "LOWLEVELBUILD"};
/// Tier refusal n is for entry n - 1 of the cost.
const List<std::string_view> kTierRefusals{"", "UP_LEVEL", "UP_GEM", "UP_MATERIAL"};

void levelUpOnField(DefenceKind kind, int level) {
    EnemyManager& field = *hub().enemyManager;
    switch (kind.family) {
        case Family::Tower: return field.towerLevelUp(kind.number, level);
        case Family::Unit: return field.UnitLevelUp(kind.number, level);
        case Family::Boss: return field.BossLevelUp(kind.number, level);
    }
}

// The level goes along for towers and units; the boss call takes just the number and the step.
void changeClassOnField(DefenceKind kind, int step, int level) {
    EnemyManager& field = *hub().enemyManager;
    switch (kind.family) {
        case Family::Tower: return field.TowerClassUp(kind.number, step, level);
        case Family::Unit: return field.UnitClassUp(kind.number, step, level);
        case Family::Boss: return field.BossClassUp(kind.number, step);
    }
}

}  // namespace

void DefenceUIManager::ShowLevelupWindow() {
    const std::optional<DefenceKind> kind = selection();
    if (!kind) return;
    const int level = progressOf(*kind).level;
    requestSouce = levelUpCost(kind->family, level);

    hub().getUiFx("WINDOW");
    LevelUpWindos->setActive(true);
    levelupclss.step->setText(fmt::format("Lv. {}  →  <color=good>{}</color>", level, level + 1));
    showCost(*levelupclss.Reuqest1, *levelupclss.Reuqest1_text, requestSouce, 0, term(requestSouce.Name[0]) + " : ");
    showCost(*levelupclss.Reuqest2, *levelupclss.Reuqest2_text, requestSouce, 1, term(requestSouce.Name[1]) + " : ");
}

void DefenceUIManager::LevelUp() {
    const std::optional<DefenceKind> kind = selection();
    if (!kind) return;
    int refusal = kLevelAllowed;
    // The cap follows the level of the family's own building. With a cap of 10, level 9 may still
    // rise and level 10 may not. This is tested before the price, so at the cap a shortage is not
    // mentioned.
    if (progressOf(*kind).level >= levelCap(Wisdomsave.BuildLevel[rulesOf(kind->family).building])) {
        refusal = kAtCap;
    } else if (!canPay(0)) {
        refusal = requestSouce.Name[0] == "GOLD" ? kLacksGold : kLacksGems;
    } else if (!canPay(1)) {
        refusal = kLacksMaterial;
    }
    AbleLevelup(refusal, *kind);
}

void DefenceUIManager::AbleLevelup(int refusal, DefenceKind kind) {
    // A success clears this flag, so a second press that comes before it is set again is dropped
    // silently and cannot raise the level twice.
    if (!LevelUP_Loading) return;
    if (refusal != kLevelAllowed) return refuse(kLevelRefusals[refusal]);
    hub().getUiFx("WINDOW");
    if (!checkConnection()) return;

    LevelUP_Loading = false;
    // The increment comes first, so the field receives the new level: a rise from 4 to 5 passes 5.
    levelUpOnField(kind, ++progressOf(kind).level);
    hub().toast(rulesOf(kind.family).levelledTerm);
    hub().getUiFx("SUCCES");
    showPage(kind);
    SaveDefence(1, 1);
}

void DefenceUIManager::ShowEvolutionWindow() {
    const std::optional<DefenceKind> kind = selection();
    if (!kind) return;
    hub().getUiFx("WINDOW");
    ClassUpWindow->setActive(true);
    showTiers(*kind);
}

// Stores each tier's price while drawing it; tierRefusal and Evelution read those prices later.
// With progress.tier at 1, tier 0 is drawn as reached and the tiers from 1 up as still to come.
void DefenceUIManager::showTiers(DefenceKind kind) {
    const EvelutionClass& window = evelutionClass;
    const std::array icons{&window.Reuqest1, &window.Reuqest2, &window.Reuqest3};
    const std::array texts{&window.Reuqest1_text, &window.Reuqest2_text, &window.Reuqest3_text};
    const std::array pictures{window.Class1, window.Class2, window.Class3};
    const DefenceProgress progress = progressOf(kind);
    const int tiers = rulesOf(kind.family).tiers.count();

    window.Class3_obj->setActive(tiers == 3);
    for (int tier = 0; tier < tiers; ++tier) {
        const RequestSouce& cost = ClassRequestSouce[tier] = tierCost(kind.family, tier);
        const List<Ref<Text>>& lines = *texts[tier];
        // Entry 0 of a tier's price is a required level, not an amount held, so it is compared
        // with progress.level here and showCost gets entries 1 and 2.
        lines[0]->setText(term("LEVEL : ") + std::to_string(cost.Num[0]));
        lines[0]->color = costColor(progress.level >= cost.Num[0]);
        for (const int entry : {1, 2}) {
            showCost(*(*icons[tier])[entry], *lines[entry], cost, entry, term(cost.Name[entry]) + " : ");
        }

        const bool reached = tier < progress.tier;
        pictures[tier]->sprite = iconOf(kind);
        pictures[tier]->color = Theme::get().color(reached ? "white" : "black");
        window.reached[tier]->setActive(reached);
        if (!reached) continue;
        // Has to follow showCost, which colours the lines by what the player holds and would undo
        // the muting.
        for (const Ref<Text>& line : lines) line->color = Theme::get().color("muted");
    }
}

// The first shortage wins: a level too low gives 1 even if both other entries are short as well.
int DefenceUIManager::tierRefusal(DefenceKind kind, int num) {
    const RequestSouce& cost = ClassRequestSouce[num];
    const auto paid = [&](int entry) { return amountHeld(cost.Name[entry]) >= cost.Num[entry]; };
    return progressOf(kind).level < cost.Num[0] ? 1 : !paid(1) ? 2 : !paid(2) ? 3 : 0;
}

// An empty answer also covers no selection and an unknown tier, so it is not permission by itself;
// Evelution rules those two out first. Tiers go in order: at progress.tier 1, num 0 is complete,
// num 1 is next and num 2 must wait.
std::string DefenceUIManager::whyNoEvolution(int num) {
    const std::optional<DefenceKind> kind = selection();
    if (!kind || !rulesOf(kind->family).tiers.hasIndex(num)) return {};
    const int tier = progressOf(*kind).tier;
    if (tier < num) return term("Up_Class");
    if (tier > num) return term("ALREADY_COMPLETE");
    const int refusal = tierRefusal(*kind, num);
    return refusal == 0 ? std::string() : term(kTierRefusals[refusal]);
}

void DefenceUIManager::Evelution(int num) {
    const std::optional<DefenceKind> kind = selection();
    if (!kind || !rulesOf(kind->family).tiers.hasIndex(num)) return;
    requestSouce = ClassRequestSouce[num];
    if (refuses(whyNoEvolution(num))) return;
    // num counts from 0 but whatClass from 1: num 1 asks for tier 2, which is reached by raising a
    // stored tier of 1.
    AbleEvolutionUp(tierRefusal(*kind, num), *kind, num + 1);
}

void DefenceUIManager::AbleEvolutionUp(int refusal, DefenceKind kind, int whatClass) {
    int& tier = progressOf(kind).tier;
    if (tier >= whatClass) return showDialog("ALREADY_COMPLETE", false, false);
    if (!LevelUP_Loading) return;
    if (refusal != 0) return refuse(kTierRefusals[refusal]);
    hub().getUiFx("WINDOW");
    if (!checkConnection()) return;

    LevelUP_Loading = false;
    ++tier;
    hub().toast(rulesOf(kind.family).evolvedTerm);
    hub().getUiFx("SUCCES");
    SaveDefence(0, 1);
    showPage(kind);
    showTiers(kind);
}

// num is a class digit times the place of its tier, as DefenceuiManager2::fill sends it. The
// largest accepted is digit 2 at the family's last tier, so 200 where that place is 100.
void DefenceUIManager::UpgradeWhat(int num) {
    const std::optional<DefenceKind> kind = selection();
    if (!kind || num > 2 * placeOfTier(rulesOf(kind->family).tiers.count() - 1)) return;
    const DefenceProgress progress = progressOf(*kind);
    const ClassPick pick = pickClass(progress.classCode, progress.tier, num);
    ClassSetting(pick.code, pick.terms);
}

// Changes no progress yet. The dialog for kTierTooLow has no button, the one for kFree has a
// button but no price, and the one for kForGems has both.
void DefenceUIManager::ClassSetting(int num, int able) {
    ConfirmClass = num;
    ClassAbles = able;
    changeClass.Reuqest_text->setText(formatThousands(kClassChangePrice));
    switch (able) {
        case ClassPick::kTierTooLow: return showDialog("ClassLevel_UP", false, false);
        case ClassPick::kFree: return showDialog("ClassLevel_Able", false, true);
        case ClassPick::kForGems: return showDialog("RequirGem", true, true);
    }
}

void DefenceUIManager::ConfirmValue() {
    const std::optional<DefenceKind> kind = selection();
    const bool paid = ClassAbles == ClassPick::kForGems;
    if (!kind || (!paid && ClassAbles != ClassPick::kFree)) return;
    if (paid && hub().getGem() < kClassChangePrice) {
        changeClass.WarringText->setText(term("UP_GEM"));
        hub().toast("CLASSFAILD");
        return hub().getUiFx("FAILED");
    }
    if (!checkConnection()) return;

    const FamilyRules& rules = rulesOf(kind->family);
    const DefenceProgress progress = progressOf(*kind);
    progress.classCode = ConfirmClass;
    // Uses up the pick, so another press of confirm stops at the first test. The earlier returns
    // leave it pending, and paid keeps the old answer for the lines below.
    ClassAbles = ClassPick::kTierTooLow;
    if (paid) requestSouce = {{"GEM"}, {kClassChangePrice}};
    showDialog(paid ? "ClassChanged" : "ClassApply", false, false);
    hub().toast(paid ? rules.classChangedTerm : rules.classPickedTerm);
    hub().getUiFx("SUCCES");
    changeClassOnField(*kind, classStep(*kind), progress.level);
    // Reads classCode again to place the mark, so it must come after the new code is stored.
    DefenceuiManager2->ReshowWindow();
    SaveDefence(0, paid ? 1 : 0);
}

}  // namespace hw
