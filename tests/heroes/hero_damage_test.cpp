// Hits, crowd control and death.

#include "core/fps_display.hpp"
#include "hero_test.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/ui/image.hpp"
#include "platform/visuals/camera_effects.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_arena.hpp"
#include "units/hit_objects.hpp"

namespace hw {
namespace {

// Google Test builds a new fixture for each test, so every test here, also under the aliases
// CrowdControl and HeroDeath, opens with a newly started Archer. The constructor's start ends in
// the plain stats of 1000 HP and 100 damage, which the expected numbers below build on.
class HeroDamage : public HeroTest {
protected:
    HeroDamage() { start(Job::Archer); }
    static bool isBlind() { return hub().fPSDisplay->PostProcess->enabled(); }
    // Counts frames at 60 a second and checks the condition before the first one, so a condition
    // that already holds gives 0. The count stops at 1200 frames: a condition that is never met
    // gives 20 s and fails the caller's comparison instead of hanging the run.
    static float secondsUntil(const std::function<bool()>& condition) {
        int frames = 0;
        for (; !condition() && frames < 1200; ++frames) runFrames();
        return static_cast<float>(frames) / 60;
    }
};

// With 100 damage the critical doubles to 200, the flat 10 makes 210, and the two shares are
// summed before they multiply: 210 * (1 + 0.25 + 0.25) = 315. Adding the 10 last would give 310,
// and multiplying the shares one after the other about 328.
TEST_F(HeroDamage, TheRollAddsTheFlatCriticalBonusBeforeTheShares) {
    stats().CriticalRate = 1;
    stats().CriticalDamage = 2;
    stats().attribute(SpellProperty::ICE).Damage = 0.3f;
    hero().CRIDAMAGEBUFF = 10;
    hero().DAMAGEBUFF = 0.25f;
    const DamageInfo hit = hero().getDamage(SpellProperty::ICE, DeathKind::Blood, 0.25f);
    EXPECT_TRUE(hit.Cri);
    EXPECT_FLOAT_EQ(hit.Damage, 315);
    EXPECT_EQ(hit.PropertyRate, 0.3f);
    // A blow of no element carries no share, though the first entry has one.
    stats().attribute(SpellProperty::FIRE).Damage = 0.4f;
    EXPECT_EQ(hero().getDamage(SpellProperty::NONE, DeathKind::Normal, 0).PropertyRate, 0);
}

TEST_F(HeroDamage, AHealStopsAtFullHealth) {
    const int full = toInt(hero().OriginalHP);
    ASSERT_GT(full, 10);
    stats().HPVALUE = full - 10;
    // The heal is as large as the whole health while only 10 are missing, so anything but a cap
    // would overshoot.
    hero().getHeal({.Damage = hero().OriginalHP});
    EXPECT_EQ(stats().HPVALUE, full);
}

TEST_F(HeroDamage, ArmourElementsAndEvasion) {
    stats().Armor = 0.2f;
    // The return value is the damage taken only when the second argument is true. Here it is 0
    // although 100 * (1 - 0.2) = 80 HP are lost.
    EXPECT_EQ(hero().NormalHit(blow(100), false), 0);
    EXPECT_EQ(stats().HPVALUE, 920);
    // The first entry counts, whatever the hit's element.
    stats().attribute(SpellProperty::ICE).Armor = 1;
    const DamageInfo ice{.Damage = 100, .PropertyRate = 0.3f, .Who = {}, .property = SpellProperty::ICE};
    // Armour takes 20 and the element's share adds 30, so 100 becomes 110; the full ICE armour
    // changes nothing. The 0.3 set on FIRE below cancels the share and leaves 80.
    EXPECT_EQ(hero().NormalHit(ice, true), 110);
    stats().attribute(SpellProperty::FIRE).Armor = 0.3f;
    EXPECT_EQ(hero().NormalHit(ice, true), 80);
    stats().Avoidance = 1;
    EXPECT_EQ(hero().NormalHit(ice, true), 0);
}

// All five dummies share one spot, so distance cannot decide who is spared. The splashes are asked
// for at 0, 0.5 and 1.2 s: the second falls within the rest of the first and is dropped, which
// leaves two hits on the fourth dummy and none on the fifth.
TEST_F(HeroDamage, ASplashStrikesFourAndRestsASecond) {
    stats().AreaRate = 1;
    List<Ref<TrainingDummy>> dummies;
    for (int i = 0; i < 5; ++i) dummies.push_back(dummyAt({0, 0, 6}));
    for (const float wait : {0.5f, 0.7f, 0.f}) {
        hero().AreaAttack(dummies[0]->transform());
        runSeconds(wait);
    }
    EXPECT_EQ(dummies[3]->hits.count(), 2);
    EXPECT_TRUE(dummies[4]->hits.empty());
}

TEST_F(HeroDamage, DamageOverTimeTakesTheNewerCountAndBleedingRoundsUp) {
    const DotDamageInfo poison{.Damage = 100, .Who = hub().object()};
    hero().DotDam(makeDot(poison, 1, 9));
    hero().DotDam(makeDot(poison, 1, 2));
    // Four seconds are enough for the two ticks of the newer count but would let about four of the
    // older nine through. A loss between 120 and 210 fits only the former.
    runSeconds(4);
    EXPECT_GE(stats().HPVALUE, 790);
    EXPECT_LE(stats().HPVALUE, 880);

    // A strength of 2.5 gives three blows of 10 and leaves 970, while 2 gives two and leaves 980.
    // Health is refilled in each round so that the losses do not add up.
    for (const auto& [strength, blows] : {std::pair{2.5f, 3}, {2.f, 2}}) {
        stats().HPVALUE = 1000;
        hero().Blooding(blow(10), strength);
        runSeconds(4);
        EXPECT_EQ(stats().HPVALUE, 1000 - 10 * blows) << strength;
    }
}

TEST_F(HeroDamage, TheFirstTraitHealsARangedHeroOnEachMove) {
    chooseTraits({1, 0, 0, 0});
    // Choosing traits recalculates the hero's stats, so the round numbers have to be put back
    // afterwards, and the wound only after that.
    usePlainStats();
    stats().HPVALUE = 500;
    player.press("moveSkill");
    EXPECT_EQ(stats().HPVALUE, 600);
}

using CrowdControl = HeroDamage;

// A resistance of 25 cuts the stun from 4 s to 3 s, so 2 s remain after the first. A fear let in
// on top would hold the hero longer or move him from home. The key stays down throughout, which is
// why he runs as soon as the stun ends.
TEST_F(CrowdControl, AStunIsShortenedHoldsTheHeroAndRefusesAFear) {
    stats().Resistence = 25;
    const Vec3 home = hero().position();
    hero().StunAttack(blow(1), 4);
    hero().Scream({}, 10);
    player.holdKey("right");
    player.wait(1s);
    EXPECT_EQ(hero().animator->stateName(), "Stun");
    EXPECT_EQ(hero().position(), home);
    EXPECT_NEAR(secondsUntil([] { return hero().AbleMove(); }), 2, 0.1f);
    player.wait(0.2s);
    EXPECT_EQ(hero().animator->stateName(), "Run");
}

// A resistance of 50 halves the root to 2 s, of which 1 s is left after the wait. The stun, even
// halved, would last 5 s, and the rope would drag the hero off his spot, so either would show.
TEST_F(CrowdControl, ARootHoldsTheHeroForItsShortenedTimeAndRefusesAStunAndARope) {
    stats().Resistence = 50;
    const Vec3 home = hero().position();
    hero().DontMove({}, 4);
    hero().StunAttack(blow(1), 10);
    hero().RopeAttack(dummyAt({10, 0, 0})->object());
    player.holdKey("right");
    player.wait(1s);
    EXPECT_NE(hero().animator->stateName(), "Stun");
    EXPECT_EQ(hero().position(), home);
    EXPECT_NEAR(secondsUntil([] { return hero().AbleMove(); }), 1, 0.1f);
}

// Each refuge is drawn up to 15 away on either axis of the ground, from where the feared hero stands.
TEST_F(CrowdControl, AFearedHeroRunsToRefugesAsFarAsFifteenOnEachAxis) {
    hero().Scream({}, 120);
    float farthest = 0;
    for (int frame = 0; frame < 120 * 60 && !hero().AbleMove(); ++frame) {
        // A way is measured only in the frame in which a destination appears. Later the hero has
        // already walked part of it, and the distance would say nothing about how far the refuge
        // was drawn.
        const bool drawn = !hero().agent->hasDestination();
        runFrames();
        if (!drawn || !hero().agent->hasDestination()) continue;
        const Vec3 way = hero().agent->destination() - hero().position();
        EXPECT_LE(std::max(std::abs(way.x), std::abs(way.z)), 15.5f);
        farthest = std::max({farthest, std::abs(way.x), std::abs(way.z)});
    }
    // The upper bound alone would also pass if every refuge lay close by; this asks that at least
    // one comes near the limit of 15.
    EXPECT_GT(farthest, 12);
}

// The steps build on each other's end position, and each control has let go before the next
// begins. The hole draws the hero from 10 to 7 in its 2 s, the rope brings him within 1.42, and
// the push of 5 carries him 3.5 away again in about 0.4 s.
TEST_F(CrowdControl, FearPullsAndPushesMoveTheHeroAndLetGo) {
    const Ref<Object> hole = dummyAt({10, 0, 0})->object();
    hero().sinkHole(hole, 2);
    runSeconds(2.2f);
    EXPECT_NEAR(distance(hero().position(), hole->position()), 7, 0.1f);
    hero().RopeAttack(hole);
    EXPECT_LT(secondsUntil([] { return hero().AbleMove(); }), 0.5f);
    const float near = distance(hero().position(), hole->position());
    EXPECT_LT(near, 1.42f);
    hero().NuckBackMethod(5, hole->position());
    EXPECT_NEAR(secondsUntil([] { return hero().AbleMove(); }), 0.4f, 0.05f);
    EXPECT_NEAR(distance(hero().position(), hole->position()), near + 3.5f, 0.05f);

    const Vec3 from = hero().position();
    hero().Scream(hole, 0.5f);
    secondsUntil([] { return hero().AbleMove(); });
    EXPECT_NE(hero().position(), from);
    // A destination left over from the fear would keep the hero walking after he is free again.
    EXPECT_FALSE(hero().agent->hasDestination());
}

// The resistance of 20 shortens the slow from 5 s to 4 s, so 4.1 s lie just past its end.
// Undisturbed, the speed returns to the 20 it had before; if ResetMoveSpeed ran meanwhile, the end
// of the slow must leave OriginMoveSpeed alone and not restore the 20.
TEST_F(CrowdControl, ASlowDoesNotBringBackABuffThatEndedMeanwhile) {
    stats().Resistence = 20;
    for (const bool buffEnds : {false, true}) {
        hero().agent->speed = 20;
        hero().SlowAttaCk(blow(0), 0.3f, 5);
        EXPECT_FLOAT_EQ(hero().agent->speed, 4.8f);
        if (buffEnds) hero().ResetMoveSpeed();
        runSeconds(4.1f);
        EXPECT_EQ(hero().agent->speed, buffEnds ? hero().OriginMoveSpeed : 20);
    }
}

using HeroDeath = HeroDamage;

TEST_F(HeroDeath, TheHeroComesBackWholeAfterTwelveSeconds) {
    player.press("moveSkill");
    // The blindness, the slow, the damage over time and the stun are all asked for 60 s, far
    // longer than the twelve until the revival. If they are gone afterwards, the revival cleared
    // them and not their own clocks.
    hero().Blind({}, 60);
    hero().SlowAttaCk(blow(1000), 0.5f, 60);
    hero().DotDam(makeDot({.Damage = 1, .Who = {}}, 1, 60));
    EXPECT_FALSE(hero().isDeath);
    EXPECT_TRUE(isBlind());

    hero().StunAttack(blow(1), 60);
    hero().PotionPlay();
    hero().GeneralAnims();
    // Neither the potion nor the attack asked for above may start an action on a fallen hero.
    EXPECT_FALSE(hero().AttackBool || hero().SkillAction);
    player.wait(1.5s);
    EXPECT_EQ(hero().animator->stateName(), "DEATH");
    player.shot("fallen");
    // The 1.5 s already waited and these 10.5 s make up the twelve.
    EXPECT_NEAR(secondsUntil([] { return !hero().isDeath; }), 10.5f, 0.1f);

    EXPECT_FALSE(isBlind() || hero().MezzValue[MEZZ::SLOW]);
    EXPECT_TRUE(hero().AbleMove());
    EXPECT_EQ(hero().dotDamage.count(), 0);
    EXPECT_EQ(hero().agent->speed, hero().OriginMoveSpeed);
    EXPECT_EQ(hub().MoveingCoolTime->fill(), 1);
    // The first 3 s after the return are protected: a blow of 100 leaves health full, and
    // ARMORBUFF goes back to 1 only when they are over.
    hero().NormalHit(blow(100), false);
    EXPECT_EQ(hero().getHP(), 1);
    EXPECT_NEAR(secondsUntil([] { return hero().ARMORBUFF == 1; }), 3, 0.1f);
}

TEST_F(HeroDeath, AHuntCountsItsRevivalsAndItsCountdownInSeconds) {
    hub().CurrentContent = Content::Hunt;
    hero().NormalHit(blow(5000), false);
    EXPECT_TRUE(hero().isDeath);
    EXPECT_EQ(hero().RemaindLift, 1);
    // A hunt brings the hero back after 7 s, where the test above waits twelve.
    EXPECT_NEAR(secondsUntil([] { return !hero().isDeath; }), 2 + 5, 0.1f);
}

TEST_F(HeroDeath, NobodyDiesInTown) {
    hub().CurrentContent = Content::StoryMode;
    hero().NormalHit(blow(5000), false);
    // The run gives a delayed death time to show. Health stops at 0 although the blow of 5000 is
    // five times what the hero has.
    runSeconds(3);
    EXPECT_FALSE(hero().isDeath);
    EXPECT_EQ(stats().HPVALUE, 0);
    EXPECT_TRUE(hero().object().activeSelf());
}

TEST_F(CrowdControl, ASecondSlowDoesNotStackAndASlowedHeroIsNotPushed) {
    hero().agent->speed = 20;
    hero().SlowAttaCk(blow(0), 0.5f, 2);
    hero().SlowAttaCk(blow(0), 0.5f, 2);
    // One slow of 0.5 turns 20 into 10; a second one stacked on it would give 5. The last check
    // also shows that the second slow did not take the 10 for the speed to return to.
    EXPECT_FLOAT_EQ(hero().agent->speed, 10);
    const Vec3 from = hero().position();
    hero().NuckBackMethod(5, from + Vec3(1, 0, 0));
    runSeconds(0.5f);
    EXPECT_EQ(hero().position(), from);
    EXPECT_TRUE(hero().AbleMove());
    runSeconds(1.7f);
    EXPECT_FLOAT_EQ(hero().agent->speed, 20);
}

TEST_F(HeroDamage, NoBlowNorTickHurtsWhileTheSafetyAfterARevivalLasts) {
    const int health = stats().HPVALUE;
    // With ARMORBUFF at 0 both ways of losing health are tried, a direct blow and five ticks,
    // which all fit into the second that is run.
    hero().ARMORBUFF = 0;
    hero().NormalHit(blow(100), false);
    hero().DotDam(makeDot({.Damage = 100, .Who = {}}, 0.1f, 5));
    runSeconds(1);
    EXPECT_EQ(stats().HPVALUE, health);
}

TEST_F(HeroDamage, ATravellingBlowStrikesTheFirstTwoOfACrowdAtEachStrike) {
    List<Ref<TrainingDummy>> crowd;
    for (int i = 0; i < 5; ++i) crowd.push_back(dummyAt({0.01f * static_cast<float>(i), 0, 3}));
    // Built inactive, so that Player is set before the blow comes to life.
    const Ref<Object> blow = buildObject(R"({"active": false, "HerosOpen": {"FrontMove": true}})");
    blow->get<HerosOpen>()->Player = hub().playerInfo;
    blow->setActive(true);
    runSeconds(1);
    EXPECT_FALSE(crowd[0]->hits.empty());
    // The blow may strike several times on its way, so the two counts are compared with each other
    // and not with a fixed number.
    EXPECT_EQ(crowd[1]->hits.count(), crowd[0]->hits.count());
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(crowd[i]->hits.empty()) << i;
}

TEST_F(HeroDamage, ADuellistsBlowLosesWhatFlexibilityTurnsAside) {
    usePlainStats();
    stats().flexibility = 0.25f;
    const Ref<Object> rival = buildObject(R"({"active": false})");
    rival->add<PVPEnemy>();
    const DamageInfo duel{.Damage = 100, .Who = rival};
    // Flexibility counts only when the striker carries a PVPEnemy and the arena is connected.
    // Offline the duel takes the full 100, connected it takes 100 * (1 - 0.25) = 75, and a blow
    // without a striker takes 100 even then.
    hero().NormalHit(duel, false);
    EXPECT_EQ(stats().HPVALUE, 900) << "no duel while offline";

    hero().Realtime = buildObject(R"({"active": false})")->add<RealtimeArena>();
    hero().Realtime->Connect = true;
    hero().NormalHit(duel, false);
    EXPECT_EQ(stats().HPVALUE, 825);
    hero().NormalHit(blow(100), false);
    EXPECT_EQ(stats().HPVALUE, 725) << "the blow of anyone else";
    hero().Realtime->Connect = false;
    hero().Realtime = {};
}

}  // namespace
}  // namespace hw
