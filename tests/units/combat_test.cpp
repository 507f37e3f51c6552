/*
 * Checks the rules of combat by themselves: the damage formula, the random roll, the search for
 * the nearest target and the lists of damage over time. The formula needs no world, while the rest
 * runs on WorldTest for its dice, objects and frames. For damage over time a small component owns
 * a DotList and counts its ticks, so the tests add entries, let time pass and compare the count.
 */
#include "units/combat.hpp"

#include "platform/scene/time.hpp"
#include "support/world_test.hpp"
#include "units/dot_list.hpp"

namespace hw {
namespace {

// Without a match, 100 less a fifth for armor, times 1.5, makes 120. With a match and a rate above
// the fourth argument, half of the damage is added and the factor counts twice: (80 + 50) * 1.5 *
// 1.5 = 292.5. A rate of 0.1 does not exceed 0.1 and adds nothing, NONE matches NONE, and armor
// above 1 gives 0 and not a negative loss.
TEST(DamageTaken, MatchingElementAddsItsShareAndCountsTheFactorTwice) {
    using enum SpellProperty;
    const struct {
        SpellProperty hit, victim;
        float rate, armor, expected;
    } cases[] = {
        {FIRE, ICE, 0.5f, 0.2f, 120},  {FIRE, FIRE, 0.5f, 0.2f, 292.5f}, {NONE, NONE, 0.5f, 0.2f, 292.5f},
        {FIRE, FIRE, 0.1f, 0.2f, 120}, {FIRE, ICE, 0, 1.5f, 0},
    };
    for (const auto& c : cases) {
        const DamageInfo hit{.Damage = 100, .PropertyRate = c.rate, .property = c.hit};
        EXPECT_FLOAT_EQ(damageTaken(hit, c.victim, c.armor, 0.1f, 1.5f), c.expected);
    }
}

using DamageRoll = WorldTest;  // for the game's dice

TEST_F(DamageRoll, RunsFromSixtyToAHundredAndFivePercent) {
    float lowest = 1e9f, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float roll = rollDamage(1000);
        lowest = std::min(lowest, roll), highest = std::max(highest, roll);
    }
    // The outer limits are strict, while 610 and 1040 show that the rolls come close to both ends.
    // With 2000 evenly spread rolls, missing a strip of 10 out of 450 is practically impossible.
    EXPECT_GE(lowest, 600);
    EXPECT_LT(lowest, 610);
    EXPECT_LE(highest, 1050);
    EXPECT_GT(highest, 1040);
}

using TargetSearch = WorldTest;  // for the game's dice and objects

// A search keeps the first of equally near candidates, and nothing at or past its bound.
TEST_F(TargetSearch, OnlyAStrictlyNearerCandidateTakesThePlace) {
    const Ref<Object> first = Object::create("first"), second = Object::create("second");
    HastySearch search(0, 9);
    // offer() returns false here whether it takes the candidate or not, so found() has to tell.
    EXPECT_FALSE(search.offer(first, 9));
    EXPECT_EQ(search.found(), nullptr);
    EXPECT_FALSE(search.offer(first, 4));
    EXPECT_FALSE(search.offer(second, 4));
    EXPECT_EQ(search.found(), first);
    EXPECT_FALSE(search.offer(second, 3.9f));
    EXPECT_EQ(search.found(), second);
}

struct Poisoned : Component {
    int ticks = 0;
    DotList dots{*this, [this](const DamageInfo&) { ++ticks; }};
};

struct DamageOverTime : WorldTest {
    Ref<Object> trap = Object::create("trap");
    Ref<Poisoned> victim = Object::create("victim")->add<Poisoned>();

    // Entries from the same trap differ only in `skill`, which is what makes them separate
    // effects.
    SharedDot poison(int ticks, int skill = 0) const {
        return makeDot({.Damage = 10, .Who = trap, .SkillValue = skill}, 0.3f, ticks);
    }
};

TEST_F(DamageOverTime, OneSourceRefreshesWhileAnotherEffectRunsBeside) {
    // Longer keeps the 4 ticks over the later 2, Newer replaces 4 by 1, and so 5 ticks are left in
    // all.
    victim->dots.add(poison(4), DotList::Merge::Longer);
    victim->dots.add(poison(2), DotList::Merge::Longer);
    victim->dots.add(poison(4, 1), DotList::Merge::Newer);
    victim->dots.add(poison(1, 1), DotList::Merge::Newer);
    runSeconds(3);
    EXPECT_EQ(victim->ticks, 5);
    EXPECT_EQ(victim->dots.count(), 0);
}

TEST_F(DamageOverTime, TicksOnlyOnceItsWholePeriodHasPassed) {
    // Ten ticks are on hand, so the five counted come from the timing and not from an entry that
    // ran out.
    victim->dots.add(makeDot({.Damage = 10, .Who = trap}, Time::deltaTime(), 10), DotList::Merge::Longer);
    runFrames(10);
    EXPECT_EQ(victim->ticks, 5);  // a period of one frame ticks every second frame
}

TEST_F(DamageOverTime, VictimsOfOneEntryUseUpItsTicksTogether) {
    const Ref<Poisoned> other = Object::create("other")->add<Poisoned>();
    const SharedDot shared = poison(6);
    victim->dots.add(shared, DotList::Merge::Longer);
    other->dots.add(shared, DotList::Merge::Longer);
    // In 1.2 s one victim gets at most four ticks of 0.3 s, so the six can be used up only by
    // both.
    runSeconds(1.2f);
    EXPECT_EQ(victim->ticks + other->ticks, 6);
}

TEST_F(DamageOverTime, TicksAgainAfterTheVictimWasPooled) {
    victim->dots.add(poison(1), DotList::Merge::Longer);
    victim->object().setActive(false);
    runSeconds(1);
    victim->object().setActive(true);
    EXPECT_EQ(victim->ticks, 0);
    victim->dots.add(poison(1, 1), DotList::Merge::Longer);
    runSeconds(1);
    // One tick comes from the entry kept through the pause and one from the new effect.
    EXPECT_EQ(victim->ticks, 2);
}

TEST_F(DamageOverTime, ACriticalTickIsTheRollTimesItsCriticalDamage) {
    List<DamageInfo> ticks;
    const Ref<Poisoned> host = Object::create("host")->add<Poisoned>();
    DotList dots{*host, [&](const DamageInfo& tick) { ticks.push_back(tick); }};
    dots.add(makeDot({.Critical = 1.01f, .CiriticalDamage = 2, .Damage = 100, .Who = trap}, 0.05f, 40),
             DotList::Merge::Longer);
    runSeconds(3);
    ASSERT_EQ(ticks.count(), 40);
    float least = 1e9f, most = 0;
    for (const DamageInfo& tick : ticks) {
        EXPECT_TRUE(tick.Cri);
        least = std::min(least, tick.Damage), most = std::max(most, tick.Damage);
    }
    // A roll of 60 to 105 times the critical damage of 2 gives 120 to 210; the small margin is for
    // float rounding.
    EXPECT_GE(least, 120 - 1e-2f);
    EXPECT_LE(most, 210 + 1e-2f);
}

}  // namespace
}  // namespace hw
