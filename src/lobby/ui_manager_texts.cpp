/*
 * Turns item abilities, set effects and the hero's figures into the texts the lobby shows. The
 * ability methods map enum values to localization keys by position, so the key lists and the enums
 * have to keep the same order. PlayerStat fills the whole stat window from playerInfo, and its
 * helpers settle whether a figure is a fraction to be scaled or already a percentage.
 */
#include <fmt/core.h>

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

// An index outside the list gives an empty text instead of a read past its end, so an unknown
// ability shows nothing.
std::string termAt(const List<std::string_view>& keys, int index) {
    return keys.hasIndex(index) ? term(keys[index]) : std::string();
}

// Expects a figure already in percent: 12.5 becomes "12.50%".
std::string inPercent(float percent) {
    return formatFixed(percent, 2) + "%";
}

// Expects a fraction and scales it: 0.25 becomes "25.00%". Passing a figure already in percent
// would show it a hundredfold.
void showShare(const Ref<Text>& text, float share) {
    text->setText(inPercent(share * 100));
}

}  // namespace

std::string UIManager::MainAblityString(MainAbility main) {
    return termAt({"Danage", "UnitARMOR", "unitHeal", "unitMana"}, toInt(main));
}

std::string UIManager::SecondAblityString(SecondaryAbility second) {
    // The position is the numeric value of SecondaryAbility, so a new enumerator in the middle
    // needs its key at the same place here.
    static const List<std::string_view> kTerms{"DamageSpeed",
                                               "unitMoveSpeed",
                                               "PROFICIENCY",
                                               "FLEXIBILITY",
                                               "AVOIDANCE",
                                               "unitCritacal",
                                               "unitCriticalDamage",
                                               "VAMPIRERATE",
                                               "VAMPIREVOLUME",
                                               "AREARATE",
                                               "AREAATK",
                                               "RESISTANCE",
                                               "DARKATK",
                                               "LIGHTATK",
                                               "FIREATK",
                                               "ICEKATK",
                                               "ELEATK",
                                               "POISONATK"};
    // The armours of the elements share one term and are caught by range before the list is
    // consulted.
    if (second >= SecondaryAbility::DARKARMOR && second <= SecondaryAbility::POISONARMOR) return term("PROPERYARMOR");
    return termAt(kTerms, toInt(second));
}

// Both range tests rely on the order of the enumerators; one added between ATTACKSPEED and
// RESISTANCE gets the percent sign too.
std::string UIManager::SecondValue(SecondaryAbility second) {
    return second >= SecondaryAbility::ATTACKSPEED && second <= SecondaryAbility::RESISTANCE ? "%" : "";
}

std::string UIManager::SETEFFECT_STRING(ITEMSEST set, int number) {
    static const List<std::string_view> kWeapons{"TWOHAND", "STAFF", "BOW", "ONEHAND"};
    // Sets count from 1, so value 0 becomes -1 and yields an empty text.
    const int index = toInt(set) - 1;
    if (!kWeapons.hasIndex(index)) return {};
    // Numbers other than 0 and 1 share the third text: set value 3 with number 4 gives the key
    // "BOW_02", with number 1 "BOW_01".
    return term(fmt::format("{}_0{}", kWeapons[index], number == 0 || number == 1 ? number : 2));
}

void UIManager::PlayerStat() {
    PlayerInfo& hero = *hub().playerInfo;
    const auto& stats = hero.playerDetail;
    // Property values count from 1 and the array from 0, hence the shift; a property of value 0
    // must not be passed.
    const auto element = [&](SpellProperty property) { return stats.playerAttributes[toInt(property) - 1]; };
    const StatDetail& window = statDetail;

    window.DPS->setText(formatThousands(hero.PowerSum));
    window.ATK->setText(withRelics(formatThousands(stats.Damage), stats.RelicsDamage));
    window.HP->setText(withRelics(statFigure(hero.OriginalHP), stats.RelicsHp));
    window.MP->setText(manaWithRelics(hero.OriginalMP, stats.RelicsMp));
    window.ARMOR->setText(withRelics(inPercent(stats.Armor * 100), stats.RelicsArmor));
    // A MoveSpeed of 0 reads "100.00%" and one of 2 reads (2 + 10) * 10 = "120.00%".
    window.MOVESPEED->setText(inPercent((stats.MoveSpeed + 10) * 10));
    // Resistence is printed as it stands, so 12 reads "12.00%", while Armor above is a fraction
    // and is multiplied by 100.
    window.ELETEATK->setText(inPercent(stats.Resistence));
    // DamageSpeed is a bonus on top of the normal rate: 0.25 is shown as "125.00%".
    showShare(window.ATKSPEED, stats.DamageSpeed + 1);
    showShare(window.AREAATK, stats.AReaATK);
    showShare(window.AREARATE, stats.AreaRate);
    showShare(window.PROFICIENCY, stats.Proficiency);
    showShare(window.FLEXIBILITY, stats.flexibility);
    showShare(window.AVOIDANCE, stats.Avoidance);
    showShare(window.RECOVERHP, stats.VampireRate);
    showShare(window.RECOVERMP, stats.Vampire);
    showShare(window.CRITICAL, stats.CriticalRate);
    showShare(window.CRITICALATK, stats.CriticalDamage);
    showShare(window.FIREATK, element(SpellProperty::FIRE).Damage);
    showShare(window.ICEATK, element(SpellProperty::ICE).Damage);
    showShare(window.POISONATK, element(SpellProperty::POISON).Damage);
    showShare(window.LIGHTATK, element(SpellProperty::LIGHT).Damage);
    showShare(window.DARKATK, element(SpellProperty::DARK).Damage);
    showShare(window.ELEATK, element(SpellProperty::ELE).Damage);
    // All elements share one armour.
    showShare(window.DARKARMOR, element(SpellProperty::FIRE).Armor);
}

}  // namespace hw
