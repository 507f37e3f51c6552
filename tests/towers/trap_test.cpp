/*
 * Checks the numbers behind the traps: damage rolls, class bonuses, poison, burns, slows and the
 * timing of the guardians. Tests about chance arm a trap and call TrapAttack directly, often
 * dozens of times with no frame between, then hold the dummies' records against bounds. Tests
 * about timing use UnitInit and let simulated seconds pass, so that the trap acts by itself. Loops
 * that use dummies destroy them and run a frame after each case, so that none is left to take a
 * share of the next one's strikes.
 */
#include <algorithm>

#include "core/stat_data.hpp"
#include "core/tower_table.hpp"
#include "defence/enemy_manager.hpp"
#include "firing_range.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

using Traps = FiringRange;

/// The least and the most of `values`.
std::pair<float, float> spanOf(const List<float>& values) {
    // The list must not be empty, since both iterators are read straight away.
    const auto [least, most] = std::ranges::minmax_element(values);
    return {*least, *most};
}

/// Each damage over `scale`.
List<float> ratiosOf(const List<DamageInfo>& hits, float scale) {
    List<float> ratios;
    for (const DamageInfo& hit : hits) ratios.push_back(hit.Damage / scale);
    return ratios;
}

// A roll lies between 0.8 and 1.05 of the damage with the bonus added. For fire_trap:0 with a
// damage of 100 the full value is 135, so hits run from 108 to 141.75.
TEST_F(Traps, EachKindRollsFromFourFifthsOfItsDamageWithItsOwnBonus) {
    const struct {
        const char* trap;
        float bonus;
        SpellProperty element;
        DeathKind death;
    } cases[] = {
        {"fire_trap:0", 0.35f, SpellProperty::FIRE, DeathKind::Explosion},
        {"ice_trap:0", 0.1f, SpellProperty::ICE, DeathKind::Normal},
        {"spike_trap:0", 0.25f, SpellProperty::DARK, DeathKind::Blood},
        {"hammer_trap:0", 0.75f, SpellProperty::ELE, DeathKind::Explosion},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.trap);
        const auto dummy = enemyAt(kRight);
        const auto trap = armTrap(expected.trap);
        // A critical hit would multiply the damage and break the upper bound, so the chance is set
        // to none for the rolls.
        trap->Critical = 0;
        for (int strike = 0; strike < 40; ++strike) trap->TrapAttack();
        const float full = static_cast<float>(trap->Damage) * (1 + expected.bonus);
        ASSERT_EQ(dummy->hits.count(), 40);
        const auto [least, most] = spanOf(ratiosOf(dummy->hits, full));
        EXPECT_GE(least, 0.8f - 1e-3f);
        // The inner bounds prove that the rolls really spread out. If they are even, one roll in
        // about six lands in the lowest 0.04 of the range, and 40 strikes miss it roughly once in
        // a thousand runs.
        EXPECT_LT(least, 0.84f);
        EXPECT_LE(most, 1.05f + 1e-3f);
        EXPECT_GT(most, 1.01f);
        for (const DamageInfo& hit : dummy->hits) {
            EXPECT_EQ(hit.property, expected.element);
            EXPECT_EQ(hit.GetD, expected.death);
            EXPECT_FALSE(hit.Cri);
            EXPECT_EQ(hit.Who, Ref<Object>(trap->object()));
        }

        dummy->hits.clear();
        // A chance above 1 makes each strike critical, whatever is rolled.
        trap->Critical = 1.01f;
        trap->TrapAttack();
        ASSERT_EQ(dummy->hits.count(), 1);
        EXPECT_TRUE(dummy->hits[0].Cri);
        EXPECT_GE(dummy->hits[0].Damage, 0.8f * full * trap->CriticalDamage - 1);
        destroy(dummy->object());
        trap->DestroyObject();
        runFrames();
    }
}

// Sets each trap up one level below and then raises it, so a bonus worked out from the old level
// or added twice would miss the table's figures for the new one.
TEST_F(Traps, ClassBonusesCountFromTheSetUpAndAgainAfterALevelUp) {
    const TowerStat& row = hub().enemyManager->towerDataBase->get(toInt(TrapKind::Poison));
    for (const int level : {40, 41}) {
        const TowerXP stats = statData::GetTowerXPStat(level, row.towerType);
        const auto plain = build<D_Trap>("poison_trap:0"), keen = build<D_Trap>("poison_trap:11");
        plain->UnitInit(level - 1);
        keen->UnitInit(level - 1);
        plain->LevelUp(level);
        keen->LevelUp(level);
        EXPECT_EQ(plain->Damage, stats.Damage);
        // The bonus is cut to a whole number before it is added: a damage of 101 gains 40, not
        // 40.4.
        EXPECT_EQ(keen->Damage, stats.Damage + static_cast<int>(static_cast<float>(stats.Damage) * 0.4f));
        EXPECT_FLOAT_EQ(keen->Critical, stats.CriticalRate + 0.25f);
        EXPECT_FLOAT_EQ(keen->CriticalDamage, stats.CriticalDamage + 1.6f);
    }
}

// In 6 s the plain trap strikes about 5 times and the fast one about 10. Halving the cool-down
// again at each of the two level-ups would bring it to 0.15 s and about 40 strikes.
TEST_F(Traps, TheSpeedClassStrikesTwiceAsOftenAlsoAfterALevelUp) {
    for (const auto& [name, coolDown] : {std::pair{"fire_trap:0", 1.2f}, {"fire_trap:11", 0.6f}}) {
        SCOPED_TRACE(name);
        const auto dummy = enemyAt(kRight);
        const auto trap = build<D_Trap>(name);
        trap->UnitInit(10);
        trap->LevelUp(11);
        trap->LevelUp(12);
        runSeconds(6);
        // A strike comes at the first frame past the cool-down.
        EXPECT_NEAR(dummy->hits.count(), 6 / coolDown, 1);
        destroy(dummy->object());
        trap->DestroyObject();
        runFrames();
    }
}

TEST_F(Traps, EveryPoisonedVictimKeepsAllItsTicksAndASecondStrikeRenewsThem) {
    const List<Ref<Dummy>> crowd = crowdAt(kRight, 5);
    const auto trap = armTrap("poison_trap:0");
    trap->Critical = 1.01f;
    trap->TrapAttack();
    runSeconds(1);  // one tick of 0.75 s each
    trap->TrapAttack();
    // The second strike replaces the running poison instead of adding another beside it.
    for (const Ref<Dummy>& dummy : crowd) EXPECT_EQ(dummy->afflictions.count(), 1);
    // Six ticks of 0.75 s take 4.5 s, so the renewed poison ends well within this run.
    runSeconds(6);

    // With a damage of 100 and a critical factor of 2 this is 170, and ticks then range from 102
    // to 178.5.
    const float tick = 0.85f * static_cast<float>(trap->Damage) * trap->CriticalDamage;
    for (const Ref<Dummy>& dummy : crowd) {
        // One tick came before the renewal and a full six after it. Without renewal there would be
        // 6 in all, and with both poisons running side by side 12.
        ASSERT_EQ(dummy->ticks.count(), 1 + 6);
        const auto [least, most] = spanOf(ratiosOf(dummy->ticks, tick));
        EXPECT_GE(least, 0.6f - 1e-3f);
        EXPECT_LE(most, 1.05f + 1e-3f);
        for (const DamageInfo& hit : dummy->ticks) {
            EXPECT_TRUE(hit.Cri);
            EXPECT_EQ(hit.property, SpellProperty::POISON);
        }
    }
}

TEST_F(Traps, OnlyTheSpecialFireTrapBurnsAndAboutAFifthOfWhatItStrikes) {
    for (const auto& [name, special] : {std::pair{"fire_trap:11", false}, {"fire_trap:21", true}}) {
        SCOPED_TRACE(name);
        const List<Ref<Dummy>> crowd = crowdAt(kRight, 7);
        const auto trap = armTrap(name);
        // Makes each strike critical, so that a burn which took this over from its strike would
        // show up in the ticks.
        trap->Critical = 1.01f;
        for (int strike = 0; strike < 60; ++strike) trap->TrapAttack();
        int burns = 0;
        // dots counts each burn as it is dealt, before merging, which is why it can be held
        // against the number of strikes.
        for (const Ref<Dummy>& dummy : crowd) burns += dummy->dots.count();
        if (!special) {
            EXPECT_EQ(burns, 0);
        } else {
            // The bounds lie 24 either side of the mean, about three standard deviations, so
            // chance alone seldom fails them.
            EXPECT_GE(burns, 60);  // of 420, a fifth is 84
            EXPECT_LE(burns, 108);
        }
        runSeconds(3.5f);

        for (const Ref<Dummy>& dummy : crowd) {
            // Repeated burns merge into one of three ticks of 1 s, never critical.
            EXPECT_EQ(dummy->ticks.count(), dummy->dots.empty() ? 0 : 3);
            for (const DamageInfo& hit : dummy->ticks) {
                EXPECT_FALSE(hit.Cri);
                EXPECT_EQ(hit.property, SpellProperty::FIRE);
                EXPECT_GE(hit.Damage, 0.6f * 0.95f * static_cast<float>(trap->Damage) - 1e-2f);
                EXPECT_LE(hit.Damage, 1.05f * 0.95f * static_cast<float>(trap->Damage) + 1e-2f);
            }
        }
        for (const Ref<Dummy>& dummy : crowd) destroy(dummy->object());
        trap->DestroyObject();
        runFrames();
    }
}

TEST_F(Traps, TheIceTrapSlowsByHalfAndItsSpecialClassForLonger) {
    const struct {
        const char* trap;
        float shortest, longest;
        bool twice;
    } cases[] = {{"ice_trap:0", 3.5f, 5, false}, {"ice_trap:1", 4.5f, 7, false}, {"ice_trap:22", 3.5f, 5, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.trap);
        const List<Ref<Dummy>> crowd = crowdAt(kRight, 5);
        const auto trap = armTrap(expected.trap);
        for (int strike = 0; strike < 40; ++strike) trap->TrapAttack();

        List<float> seconds;
        int slows = 0;
        for (const Ref<Dummy>& dummy : crowd) {
            for (const float factor : dummy->slows) EXPECT_FLOAT_EQ(factor, 0.5f);
            // Each slow counts, also a repeated one on the same dummy: 40 strikes on five dummies
            // give 200, and the doubling class about 270.
            slows += dummy->slows.count();
            seconds.insert(seconds.end(), dummy->slowSeconds.begin(), dummy->slowSeconds.end());
        }
        const auto [least, most] = spanOf(seconds);
        EXPECT_GE(least, expected.shortest);
        // Over 200 or more rolls some should come within a tenth of a second of either end, which
        // shows that the whole range is used.
        EXPECT_LT(least, expected.shortest + 0.1f);
        EXPECT_LE(most, expected.longest);
        EXPECT_GT(most, expected.longest - 0.1f);
        // 200 strikes, of which about 35 in 100 come twice.
        if (expected.twice) {
            EXPECT_GE(slows, 250);
            EXPECT_LE(slows, 290);
        } else {
            EXPECT_EQ(slows, 200);
        }
        for (const Ref<Dummy>& dummy : crowd) destroy(dummy->object());
        trap->DestroyObject();
        runFrames();
    }
}

// Musters come at 3 s and then every 5 s, so the next is due at 8 s. The checks at 7.9 s and 8.1 s
// close in on it from both sides.
TEST_F(Traps, TheSkullTrapMustersItsGuardiansAfterThreeSecondsAndTheFallenEveryFive) {
    const auto altar = build<D_Trap>("skull_trap:0");
    altar->UnitInit(5);
    const Ref<DefenceUnit> guardian = altar->Effect[0]->get<DefenceUnit>();
    // A mustered guardian takes the altar's level at once, and rises a moment later.
    runSeconds(2.9f);
    EXPECT_EQ(guardian->Level, 0);
    runSeconds(0.2f);
    EXPECT_EQ(guardian->Level, 5);

    runSeconds(2.9f);  // 6 s
    ASSERT_TRUE(guardian->object().activeSelf());
    guardian->object().setActive(false);
    // Zero serves as a marker: the level changes back only when the altar musters the guardian
    // again.
    guardian->Level = 0;
    runSeconds(1.9f);
    EXPECT_EQ(guardian->Level, 0);
    runSeconds(0.2f);
    EXPECT_EQ(guardian->Level, 5);
    altar->DestroyObject();
    runFrames();
}

}  // namespace
}  // namespace hw
