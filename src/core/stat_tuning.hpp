#pragma once

#include <limits>

#include "core/item_kinds.hpp"
#include "core/unit_stats.hpp"
#include "platform/scene/component.hpp"

// Tools for balancing. No scene of the game uses them.
namespace hw {

/// The numbers are the default order in which modifiers apply.
HW_ENUM(statModType, Flat = 100, PercentAdd = 200, PercentMulti = 300);

struct StatModifier {
    float Value;
    statModType Type;
    int Order;
    const void* Source;  ///< whatever added it; only compared

    StatModifier(float value, statModType type, int order, const void* source = nullptr)
        : Value(value), Type(type), Order(order), Source(source) {}
    StatModifier(float value, statModType type, const void* source = nullptr)
        : StatModifier(value, type, toInt(type), source) {}
    bool operator==(const StatModifier&) const = default;
};

/// A base value under ordered modifiers; the result is cached until either changes.
class CharacterStat {
public:
    float BaseValue;

    explicit CharacterStat(float baseValue = 0) : BaseValue(baseValue) {}
    virtual ~CharacterStat() = default;

    virtual float Value();
    virtual void AddModifier(const StatModifier& modifier);
    /// Both tell whether anything was removed.
    virtual bool RemoveModifier(const StatModifier& modifier);
    virtual bool RemoveAllModifiersFromSource(const void* source);
    const List<StatModifier>& StatModifiers() const { return statModifiers; }

protected:
    virtual int CompareModifierOrder(const StatModifier& a, const StatModifier& b) const;
    /// Rounded to four decimals.
    virtual float CalcuateFinalValue() const;

    bool isDirty = true;
    float _value = 0;
    float lastBaseValue = std::numeric_limits<float>::lowest();
    List<StatModifier> statModifiers;
};

struct StatCurve {
    hw::Curve Curve;
    float Min = 0, Max = 0;
    HW_RECORD(StatCurve, Curve, Min, Max);
};

struct TowerCurve {
    Curve CriticalRate, CriticalDamage, Damage;
    HW_RECORD(TowerCurve, CriticalRate, CriticalDamage, Damage);
};

/// A scratch sheet of stats by level, with a trial roll of a weapon's abilities.
class TestStat : public Component {
public:
    XPStat EnemyStat, AllyStat, MiddleStat, AllyBossStat;
    TowerXP towerXP;
    int EnemyGold = 0, MiddleGold = 0, AllyGold = 0, AllyBossGold = 0, TowerGold = 0;
    StatCurve CriticalRate, CriticalDamage;
    /// The numbers of the abilities that any random item may roll.
    List<int> RandomItemStat{6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    List<int> TempItemStat;  ///< the pool of the last roll
    List<SecondaryAbility> secondaryAbilities;
    int HeroLevel = 1, EnemyLevel = 1, AllyLevel = 1, AllyBossLevel = 1, MiddleLevel = 1, TowerLevel = 1;
    float HeroEXP = 0;
    float Times = 0;

    void describe(Fields& fields) override;
    /// Reading its data counts as an edit; about every hundredth makes a new trial roll.
    void checkData() override;
    List<SecondaryAbility> WhatSecondAblity(WeaponType weaponType, int count);
};

/// A named experience curve.
struct XPGroup {
    std::string GraphName;
    int levelMax = 1, xpMin = 0, xpMax = 0;
    bool ShowValues = false, UseCurve = false;
    Color BoxColor;
    List<float> XPValueList;  ///< from level 1
    Curve CurveValue;
    HW_RECORD(XPGroup, GraphName, levelMax, xpMin, xpMax, ShowValues, UseCurve, BoxColor, XPValueList, CurveValue);

    void setLevelMax(int level) { levelMax = std::clamp(level, 1, 9999); }
    void setXpMin(int xp) { xpMin = std::max(xp, 0); }
    void setXpMax(int xp) { xpMax = std::max(xp, 0); }
};

class XpManager : public Component {
public:
    List<XPGroup> XPGroupList;

    void describe(Fields& fields) override;
    /// The nearest value for a level outside the curve; -1 when there is no such curve or it is empty.
    float GetXPValue(std::string_view graphName, int level) const;
};

struct ExperenceAndItem {
    /// Experience scaled by the difference between two levels.
    static int GET_EXP(int difference, int experience);
};

}  // namespace hw
