/*
 * Works out stats under stacked modifiers, trial rolls of item abilities, lookups on named
 * experience curves and experience scaled by a level difference. Changing a CharacterStat's
 * modifiers only marks its cached value as stale, and the next call of Value recomputes it in the
 * sorted order of the list. TestStat refills its pool and rolls from it, while the two experience
 * lookups change nothing.
 */
#include "core/stat_tuning.hpp"

#include "core/design_records.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

// Empty for a value outside the four weapons, in which case WhatSecondAblity rolls nothing.
std::optional<SecondaryAbility> ownAbilityOf(WeaponType weapon) {
    switch (weapon) {
        case WeaponType::TWOHAND: return SecondaryAbility::MOVESPEED;
        case WeaponType::ONEHAND:
        case WeaponType::STAFF: return SecondaryAbility::ATTACKSPEED;
        case WeaponType::BOW: return SecondaryAbility::CRITICALRATE;
    }
    return std::nullopt;
}

}  // namespace

float CharacterStat::Value() {
    // BaseValue is public and can change without setting isDirty, so it is compared with the value
    // last used.
    if (isDirty || BaseValue != lastBaseValue) {
        lastBaseValue = BaseValue;
        _value = CalcuateFinalValue();
        isDirty = false;
    }
    return _value;
}

void CharacterStat::AddModifier(const StatModifier& modifier) {
    isDirty = true;
    statModifiers.push_back(modifier);
    // The sort is stable, so modifiers of equal order apply in the sequence they were added.
    std::ranges::stable_sort(statModifiers,
                             [this](const auto& a, const auto& b) { return CompareModifierOrder(a, b) < 0; });
}

bool CharacterStat::RemoveModifier(const StatModifier& modifier) {
    const bool removed = statModifiers.remove(modifier);
    // Or-ing keeps a mark left by an earlier change when this call removes nothing.
    isDirty |= removed;
    return removed;
}

bool CharacterStat::RemoveAllModifiersFromSource(const void* source) {
    const int before = statModifiers.count();
    // A null source matches the modifiers that were added without one.
    statModifiers.removeIf([source](const StatModifier& modifier) { return modifier.Source == source; });
    const bool removed = statModifiers.count() < before;
    isDirty |= removed;
    return removed;
}

int CharacterStat::CompareModifierOrder(const StatModifier& a, const StatModifier& b) const {
    // Comparing instead of subtracting avoids overflow for orders far apart.
    return (a.Order > b.Order) - (a.Order < b.Order);
}

// With base 100, Flat 20, PercentAdd 0.1 and 0.2 and PercentMulti 0.5 in default order, the value
// goes 120, then 120 * 1.3 = 156, then 156 * 1.5 = 234.
float CharacterStat::CalcuateFinalValue() const {
    float value = BaseValue, percentSum = 0;
    for (int i = 0; i < statModifiers.count(); ++i) {
        const StatModifier& modifier = statModifiers[i];
        switch (modifier.Type) {
            case statModType::Flat: value += modifier.Value; break;
            case statModType::PercentMulti: value *= 1 + modifier.Value; break;
            case statModType::PercentAdd:
                // A run of these adds up before it multiplies.
                percentSum += modifier.Value;
                // The sum is applied at the last modifier of a run and reset, so a later run,
                // possible with custom orders, starts from zero.
                if (!statModifiers.hasIndex(i + 1) || statModifiers[i + 1].Type != statModType::PercentAdd)
                    value *= 1 + std::exchange(percentSum, 0.f);
                break;
        }
    }
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10000) / 10000);
}

HW_COMPONENT(TestStat);

void TestStat::describe(Fields& fields) {
    HW_FIELDS(EnemyStat, AllyStat, MiddleStat, AllyBossStat, towerXP, EnemyGold, MiddleGold, AllyGold, AllyBossGold,
              TowerGold, CriticalRate, CriticalDamage, RandomItemStat, secondaryAbilities, HeroLevel, EnemyLevel,
              AllyLevel, AllyBossLevel, MiddleLevel, TowerLevel, HeroEXP, Times);
}

void TestStat::checkData() {
    Times += 0.1f;
    if (Times <= 10) return;
    Times = 0;
    secondaryAbilities = WhatSecondAblity(WeaponType::ONEHAND, 5);
}

List<SecondaryAbility> TestStat::WhatSecondAblity(WeaponType weaponType, int count) {
    TempItemStat = RandomItemStat;
    // A negative count must become 0 before the cast, or it would ask for a huge list.
    List<SecondaryAbility> kinds(static_cast<std::size_t>(std::max(count, 0)));
    if (const std::optional<SecondaryAbility> own = ownAbilityOf(weaponType)) {
        // Two extra entries favour the weapon's own ability: they are 2 of 18 with the default
        // sixteen numbers. Picks stay in the pool, so an ability can come up more than once.
        TempItemStat.insert(TempItemStat.end(), 2, toInt(*own));
        for (SecondaryAbility& kind : kinds)
            kind = static_cast<SecondaryAbility>(TempItemStat[dice().range(0, TempItemStat.count())]);
    }
    return kinds;
}

HW_COMPONENT(XpManager);

void XpManager::describe(Fields& fields) {
    HW_FIELDS(XPGroupList);
}

float XpManager::GetXPValue(std::string_view graphName, int level) const {
    const auto group = std::ranges::find(XPGroupList, graphName, &XPGroup::GraphName);
    if (group == XPGroupList.end() || group->XPValueList.empty()) return -1;
    // Level 1 is at index 0. The check for an empty list has to come first, because clamp needs an
    // upper bound of at least 1.
    return group->XPValueList[std::clamp(level, 1, group->XPValueList.count()) - 1];
}

int ExperenceAndItem::GET_EXP(int difference, int experience) {
    static constexpr struct {
        int upTo;
        float factor;
    } kBands[] = {{-31, 0},  {-21, 0.1f}, {-11, 0.4f}, {-6, 0.8f}, {-3, 1.05f},
                  {4, 1.1f}, {5, 1.05f},  {10, 0.9f},  {20, 0.7f}, {30, 0.3f}};
    // The first band that reaches the difference wins, so the bands must ascend. A difference of 7
    // stops at 10, and 205 experience gives 184.5, cut to 184. Above 30 nothing is earned.
    for (const auto& band : kBands) {
        if (difference <= band.upTo) return toInt(static_cast<float>(experience) * band.factor);
    }
    return 0;
}

}  // namespace hw
