/*
 * Shows the detail page of one tower, unit or boss and recruits bosses for gems. The Select
 * methods go through select, which refuses a locked kind, sends an unrecruited boss to the
 * purchase window, or records the choice in one of three numbers. The bars set a stat at the
 * current level against the same stat at kTopDefenceLevel. PurchaseWindow leaves the chosen kind
 * in CurrentKind and CurrentPurchaseNumber, and PurChaseAllow reads it from there when the player
 * agrees.
 */
#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "core/stat_data.hpp"
#include "core/tower_table.hpp"
#include "core/unit_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/kingdom_window.hpp"
#include "lobby/refusals.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// A hall point adds this share of the base damage: 200 with two points is shown as 220.
constexpr float kShownPerHallPoint = 0.05f;
constexpr int kHumanTribe = 1;

// The texts are only printed, while value and top set the fill: 30 of 120 fills a quarter. A top
// of zero leaves the bar empty instead of dividing by it.
void showBar(ImageFill_Text& bar, const std::string& text, const std::string& topText, double value, double top) {
    bar.Text->setText(text + "/" + topText);
    bar.Fill->setFill(top > 0 ? static_cast<float>(value / top) : 0);
}

void showCount(ImageFill_Text& bar, int value, int top) {
    showBar(bar, formatThousands(value), formatThousands(top), value, top);
}

// Takes a fraction, so 0.125 reads as 12.50%.
std::string percent(float share) {
    return formatFixed(share * 100, 2) + "%";
}

void showShare(ImageFill_Text& bar, float value, float top) {
    showBar(bar, percent(value), percent(top), value, top);
}

std::string elementName(SpellProperty element) {
    return term(fmt::format("P_{}", enumName(element)));
}

}  // namespace

// A number of -1 means nothing of that family is selected. Since select sets one number and clears
// the other two, the order of these checks doesn't matter after it has run.
std::optional<DefenceKind> DefenceUIManager::selection() const {
    if (SelectInfoTower != -1) return DefenceKind{Family::Tower, SelectInfoTower};
    if (SelectinfoUnit != -1) return DefenceKind{Family::Unit, SelectinfoUnit};
    if (SelectinfoMonster != -1) return DefenceKind{Family::Boss, SelectinfoMonster};
    return std::nullopt;
}

/// A locked kind is not selected; the player learns how to get it instead.
std::string DefenceUIManager::whyNotUnlocked(DefenceKind kind) {
    // An empty text means no objection. Bosses pass even at level 0 because they are bought and
    // not unlocked by level.
    if (kind.family == Family::Boss || progressOf(kind).level > 0) return {};
    return term("TowerRock") + std::to_string(unlockLevel(kind));
}

bool DefenceUIManager::select(DefenceKind kind) {
    if (refuses(whyNotUnlocked(kind))) return false;
    // Only a boss can get here at level 0, as whyNotUnlocked has already given a reason for the
    // other families.
    if (progressOf(kind).level == 0) {
        PurchaseWindow(toInt(kind.family), kind.number);
        return false;
    }
    SelectInfoTower = kind.family == Family::Tower ? kind.number : -1;
    SelectinfoUnit = kind.family == Family::Unit ? kind.number : -1;
    SelectinfoMonster = kind.family == Family::Boss ? kind.number : -1;
    return true;
}

// A tower goes through select again, but a unit or boss is drawn directly and leaves the selection
// as it was. For those two the caller must have settled that the kind may be shown.
void DefenceUIManager::showPage(DefenceKind kind) {
    if (kind.family == Family::Tower) return SelectTower(kind.number);
    showUnitPage(kind);
}

void DefenceUIManager::SelectTower(int Num) {
    if (!select({Family::Tower, Num})) return;
    const TowerStat& row = towerData->get(Num);
    const int level = TowerInfo.Level[Num];
    const TowerXP now = statData::GetTowerXPStat(level, row.towerType);
    // The top row is read for the same tower type, so it gives the full length of each bar.
    const TowerXP top = statData::GetTowerXPStat(kTopDefenceLevel, row.towerType);

    TowerDetailWindow->setActive(true);
    TowerInfoDetail& page = TowerDetail;
    page.Title->setText(term(row.Name));
    page.Context->setText(term("D_" + row.Name));
    page.Icon->sprite = row.Icon;
    showCount(page.Level, level, kTopDefenceLevel);
    showDamage(page.Attack, Family::Tower, now.Damage, top.Damage);
    showCount(page.Health, now.HP, top.HP);
    showShare(page.Critical, now.CriticalRate, top.CriticalRate);
    showShare(page.CriDamage, now.CriticalDamage, top.CriticalDamage);
    page.Speed->setText(formatStat(row.AttackCoolTime) + term("T_S"));
    page.Range->setText(fmt::format("{}m", row.AttackRange));
    page.Property->setText(elementName(row.Property));
}

void DefenceUIManager::SelectUnit(int Num) {
    if (select({Family::Unit, Num})) showUnitPage({Family::Unit, Num});
}

void DefenceUIManager::SeelctMonster(int Num) {
    if (!select({Family::Boss, Num})) return;
    hub().getUiFx("WINDOW");
    showUnitPage({Family::Boss, Num});
}

// Units and bosses share one page. They differ in the function that supplies their stats and in
// the movement line.
void DefenceUIManager::showUnitPage(DefenceKind kind) {
    const bool isBoss = kind.family == Family::Boss;
    // A tribe other than kHumanTribe gets the orc table.
    const unitstats& row = unitRow(kind, hub().attriBute.Tribe == kHumanTribe ? *HumanUnit : *OrcUnit);
    const auto statsAt = isBoss ? statData::GetBossAllyXPStat : statData::allyStats;
    const int level = progressOf(kind).level;
    const XPStat now = statsAt(level, row.UIJobType);
    const XPStat top = statsAt(kTopDefenceLevel, row.UIJobType);

    UnitDetailWindow->setActive(true);
    UnitDetail& page = unitDetail;
    const TitledText name = titledTerm(row.Name);
    page.Title->setText(name.title);
    page.Context->setText(name.description);
    page.Icon->sprite = row.Icon;
    showCount(page.Level, level, kTopDefenceLevel);
    showDamage(page.Damage, kind.family, now.Damage, top.Damage);
    showCount(page.Health, now.HP, top.HP);
    showShare(page.Armor, now.Armor, top.Armor);
    showShare(page.CritiCalRate, now.CriticalRate, top.CriticalRate);
    showBar(page.CritiCalDamage, formatStat(now.CriticalDamage * 100) + "%", formatStat(top.CriticalDamage * 100) + "%",
            now.CriticalDamage, top.CriticalDamage);
    showBar(page.PropertyDamage, formatFixed(now.MagicDamage * 100, 2), percent(top.MagicDamage), now.MagicDamage,
            top.MagicDamage);
    showShare(page.PropertyArmor, now.MagicArmor, top.MagicArmor);
    page.Speed->setText(formatStat(row.AttackTimer) + term("T_S"));
    // A boss shows no speed. A unit's MoveSpeed is multiplied by ten for display, so 1.5 reads as
    // 15.
    page.Move->setText(isBoss ? "---" : formatStat(row.MoveSpeed * 10) + "/s(m)");
    page.Recovry->setText("---");
    page.Property->setText(elementName(row.Property));
}

// Both bonuses are taken from the base and added up, not multiplied together. A base of 200 with
// two hall points and a relic share of 0.5 gives 200 + 20 + 100 = 320.
void DefenceUIManager::showDamage(ImageFill_Text& bar, Family family, int damage, int topDamage) const {
    const FamilyRules& rules = rulesOf(family);
    const auto bonus = [](int base, float share) { return toInt(static_cast<float>(base) * share); };
    const auto withHall = [&](int base) {
        return saturatedSum(base, bonus(base, static_cast<float>(getPoint(rules.hallAbility)) * kShownPerHallPoint));
    };
    const auto text = [&](int base) {
        return formatThousands(saturatedSum(withHall(base), bonus(base, hub().getRelicsvalue(rules.relic))));
    };
    // The relic is left out of the fill. It raises the current and the top damage by the same
    // share of their base, so the ratio would stay the same apart from rounding.
    showBar(bar, text(damage), text(topDamage), withHall(damage), withHall(topDamage));
}

void DefenceUIManager::PurchaseWindow(int Kind, int Number) {
    CurrentKind = Kind;
    CurrentPurchaseNumber = Number;
    const DefenceKind kind{static_cast<Family>(Kind), Number};
    if (refuses(whyNotUnlocked(kind))) return;

    // Replaces any earlier price with a single gem entry, and has to come before canPay(0) is
    // asked below.
    requestSouce = {{"GEM"}, {kBossPrice}};
    Purchase.ChangeWindow->setActive(true);
    Purchase.picture->sprite = iconOf(kind);
    Purchase.WarringText->setText(nameOf(kind));
    Purchase.Reuqest_text->setText(formatThousands(kBossPrice));
    Purchase.Reuqest_text->color = costColor(canPay(0));
    // Recruit looks ready only when the gems are there; the red price says why not.
    Purchase.ChangeWindow->findDescendant("Yes")->get<Button>()->interactable = canPay(0);
}

// Checks everything again when the player agrees, because the window may have been open for a
// while. A boss that already has a level is left alone, so a second press can't reset it to 1.
void DefenceUIManager::PurChaseAllow() {
    if (!checkConnection() || CurrentKind != toInt(Family::Boss)) return;
    int& level = MonsterLevel.Level[CurrentPurchaseNumber];
    if (level > 0) return;
    if (hub().getGem() < kBossPrice) return hub().refuse("UP_GEM");

    level = 1;
    Purchase.ChangeWindow->setActive(false);
    hub().getUiFx("SUCCES");
    SaveDefence(0, 1);
}

}  // namespace hw
