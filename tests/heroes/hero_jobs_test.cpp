// Each job under the player's hands, and what only one of them can do.

#include "hero_test.hpp"
#include "heroes/ranged_hero.hpp"
#include "heroes/warrior.hpp"
#include "platform/animation/animator.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"

namespace hw {
namespace {

// Google Test sets the parameter before it builds the fixture, so the constructor can already
// start the hero with the job under test.
class EveryJob : public HeroTest, public testing::WithParamInterface<Job> {
protected:
    EveryJob() { start(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Heroes, EveryJob, testing::Values(Job::Warrior, Job::Archer, Job::Gunner, Job::Wizard));

TEST_P(EveryJob, WalksChainsItsAttackAndFiresItsCombo) {
    const Vec3 home = hero().position();
    player.holdKey("right");
    player.wait(0.5s);
    player.releaseKey("right");
    EXPECT_NEAR(hero().position().x - home.x, 5.3f, 0.5f);

    // As far off as automatic defence would attack from, and straight ahead for the warrior, who does not aim.
    const Ref<TrainingDummy> dummy =
        dummyAt(GetParam() == Job::Warrior ? Vec3{3.6f, 0, 0} : Vec3{-std::sqrt(hero().PowRange), 0, 0});
    player.holdKey("attack");
    // Combo names the step that comes next and wraps from 3 to 1. When it turns to 2, step 1 is
    // being shown, so the shot is numbered one lower, and the 1 after the wrap stands for step 3.
    for (const int nextStep : {2, 3, 1}) {
        player.waitUntil([&] { return hero().Combo == nextStep; }, 1.2s);
        player.wait(0.1s);
        player.shot(fmt::format("job{}-step{}", toInt(GetParam()), nextStep == 1 ? 3 : nextStep - 1));
    }
    player.waitUntilShown("ComboButton");
    player.releaseKey("attack");
    // Each hit may add one stack, so a full row takes at least ComboStackMax of them; the last
    // image, at index ComboStackMax - 1, is then lit.
    EXPECT_GE(dummy->hits.count(), hero().ComboStackMax);
    EXPECT_TRUE(hub().ComboStackImage[hero().ComboStackMax - 1]->object().activeInTree());

    player.wait(1.5s);
    player.press("combo");
    player.wait(1s);
    // Slot 4 holds the combo spell. Casting it spends every stack, and with them goes the button.
    EXPECT_EQ(spell(4).casts, 1);
    EXPECT_EQ(hero().ComboStack, 0);
    EXPECT_FALSE(player.isShown("ComboButton"));
}

TEST_P(EveryJob, MoveSkillCarriesItForwardAndRecharges) {
    // Facing +x makes the distance readable from x alone: about 15 for the wizard's blink and 7
    // for the others.
    hero().transform().setYaw(90);
    const Vec3 home = hero().position();
    player.press("moveSkill");
    player.wait(0.15s);
    player.shot(fmt::format("job{}-move", toInt(GetParam())));
    // An attack that is running when the move ends must not jam the next ones.
    player.holdKey("attack");
    player.wait(2s);
    // After two seconds of holding attack the chain must still go on. A jammed attack would keep
    // the same step and let the wait run out.
    const int step = hero().Combo;
    player.waitUntil([&] { return hero().Combo != step; }, 1.2s);
    player.releaseKey("attack");
    EXPECT_GE(hero().position().x - home.x, GetParam() == Job::Wizard ? 14.9f : 6.9f);

    // The button is greyed, and takes no press from a finger or its key, while the move recharges; lit again once
    // it has. Asked all the same, the move says why.
    EXPECT_FALSE(player.canClick("MoveButton"));
    hero().MoveSkill();
    EXPECT_TRUE(player.sees("recharging"));
    player.waitUntil([] { return hub().MoveingCoolTime->fill() == 1; }, 13s);
    player.wait(0.2s);
    EXPECT_TRUE(player.canClick("MoveButton"));
}

using Jobs = HeroTest;

TEST_F(Jobs, AttackSpeedHastensTheSteps) {
    start(Job::Warrior);
    // The loop head starts a step and then counts frames while AttackBool holds, so the sum covers
    // three whole steps. Each call sets its own speed, and so the order in which the two calls
    // below are evaluated does not matter.
    const auto secondsForThreeSteps = [&](float speed) {
        hero().animator->setFloat("AttackSpeed", speed);
        int frames = 0;
        for (int step = 0; step < 3; ++step) {
            for (hero().GeneralAnims(); hero().AttackBool; ++frames) runFrames();
        }
        return static_cast<float>(frames) / 60;
    };
    EXPECT_NEAR(secondsForThreeSteps(2), secondsForThreeSteps(1) / 2, 0.1f);
}

TEST_F(Jobs, ASwingStrikesThoseAheadWhateverItsSplashFinds) {
    start(Job::Warrior);
    Warrior& warrior = *hub().playerInfo.as<Warrior>();
    warrior.Characterlist6 = -1;
    stats().AreaRate = 1;
    const auto first = dummyAt({0, 0, 3}), behind = dummyAt({0, 0, -2}), beyond = dummyAt({0, 0, 5.5f});
    const auto left = dummyAt({-3, 0, 0}), right = dummyAt({3, 0, 0}), fourth = dummyAt({3, 0, 0.1f});
    warrior.GeneralAnims();
    runSeconds(1);

    EXPECT_EQ(first->hits.count(), 2);
    EXPECT_EQ(beyond->hits.count(), 1);
    EXPECT_TRUE(behind->hits.empty() && fourth->hits.empty());
    ASSERT_EQ(left->hits.count() + right->hits.count(), 2);
    // The plain 100 times the 1.05 that a warrior's first swing carries.
    EXPECT_FLOAT_EQ(left->hits[0].Damage, 105);
}

TEST_F(Jobs, ASwingThatFindsFoesOnlyBehindSaysWhereTheSwordCuts) {
    start(Job::Warrior);
    const auto behind = dummyAt({0, 0, -2});
    hero().GeneralAnims();
    runSeconds(1);
    EXPECT_TRUE(behind->hits.empty()) << "the sword does not turn the hero";
    // The swing hit nobody, and the hint is looked up by its key so that the check holds in any
    // language.
    EXPECT_TRUE(player.sees(term("Warrior.FaceTheFoe")));

    // The foe behind is still there, so the second swing shows that he does not keep the sword
    // from one ahead.
    const auto ahead = dummyAt({0, 0, 2});
    hero().GeneralAnims();
    runSeconds(1);
    EXPECT_FALSE(ahead->hits.empty());
}

TEST_F(Jobs, TheComboStrikeIsLimitedAndStealsLife) {
    start(Job::Warrior);
    stats().HPVALUE = 500;
    stats().VampireRate = stats().Vampire = 1;
    const List<Ref<TrainingDummy>> dummies{dummyAt({1, 0, 0}), dummyAt({0, 0, 1}), dummyAt({-1, 0, 0})};
    // The last argument limits how many are struck. All three dummies stand 1 away, so only the
    // limit of 2 can spare the third.
    hub().playerInfo.as<Warrior>()->ComboSkill(3, SpellProperty::FIRE, 2);
    EXPECT_EQ(dummies[1]->hits.count(), 1);
    EXPECT_TRUE(dummies[2]->hits.empty());
    EXPECT_EQ(stats().HPVALUE, 540);
    EXPECT_EQ(stats().MPVALUE, 200.5f);
}

TEST_F(Jobs, TheWarriorsTraitsHealOnACastAndAnswerAboutOneBlowInThreeWithAThirdOfAHit) {
    start(Job::Warrior);
    chooseTraits({1, 4, 0, 0});
    usePlainStats();
    stats().HPVALUE = 500;
    player.press("spell1");
    player.wait(1s);
    EXPECT_EQ(stats().HPVALUE, 540);

    const List<Ref<TrainingDummy>> near{dummyAt({1, 0, 0}), dummyAt({0, 0, 1}), dummyAt({-1, 0, 0}),
                                        dummyAt({0, 0, -1}), dummyAt({0, 0, 2})};
    constexpr int kBlows = 300;
    // Each blow costs 1 HP, so the 540 left after the heal outlast all 300. An answer comes with a
    // chance of 0.3, which makes 90 expected; the spread is about 8, so the margin of 24 is three
    // times that.
    for (int i = 0; i < kBlows; ++i) hero().NormalHit(blow(1), false);
    const int answered = near[0]->hits.count();
    EXPECT_NEAR(answered, kBlows * 0.3f, 24);
    EXPECT_EQ(near[4]->hits.count(), 0);  // four at most
    for (const DamageInfo& hit : near[0]->hits) EXPECT_FLOAT_EQ(hit.Damage, 30);
}

TEST_F(Jobs, TheShieldBlocksThenRecharges) {
    start(Job::Warrior);
    // The comma makes the recalculation run first, so both values are taken fresh and without
    // traits.
    const float mana = (hero().AdjustAblitiy(), hero().OriginalMP), regeneration = hero().IncreaseMana;
    chooseTraits({3, 5, 0, 0});
    // chooseTraits has already recalculated once. A second time must still give 50 more mana and
    // not 100.
    hero().AdjustAblitiy();
    EXPECT_EQ(hero().OriginalMP, mana + 50);
    EXPECT_FLOAT_EQ(hero().IncreaseMana, regeneration + 1.5f);
    usePlainStats();
    runSeconds(4);
    // The ready shield takes 40 off the blow. About 1.1 s later it is still recharging and the
    // full 100 goes through; 3 s after that it blocks again.
    EXPECT_FLOAT_EQ(hero().NormalHit(blow(100), true), 60);
    player.wait(0.1s);
    player.shot("block");
    runSeconds(1);
    EXPECT_EQ(hero().NormalHit(blow(100), true), 100);
    runSeconds(3);
    EXPECT_FLOAT_EQ(hero().NormalHit(blow(100), true), 60);
}

TEST_F(Jobs, ShootingOnTheMoveIsSlowerAndWeakerWithoutTheTraits) {
    start(Job::Archer);
    for (const auto& [traits, speed, damage] : {std::tuple{List<int>{}, 5.f, 70.f}, {List<int>{2, 3}, 7.f, 100.f}}) {
        chooseTraits(traits);
        usePlainStats();
        // The dummy stands to the left while the hero runs to the right, so he has to shoot
        // backwards and his forward points to -x.
        const Ref<TrainingDummy> dummy = dummyAt({-4, 0, 0});
        player.holdKey("attack");
        player.holdKey("right");
        const float from = hero().position().x;
        player.wait(1s);
        EXPECT_NEAR(hero().position().x - from, speed, 0.2f);
        EXPECT_LT(hero().transform().forward().x, -0.9f);
        EXPECT_FLOAT_EQ(dummy->hits[0].Damage, damage);
        player.releaseKey("attack");
        player.releaseKey("right");
        // Without this the next round could hit the old dummy, and its own might have no hit to
        // read.
        destroy(dummy->object());
        player.wait(3s);
    }
}

TEST_F(Jobs, NeitherTheStickNorABlinkLeavesTheField) {
    start(Job::Wizard);
    player.holdKey("up");
    // Long enough to reach the edge of the field, from which a blink of 15 would carry the wizard
    // far outside.
    player.wait(15s);
    const Vec3 edge = hero().position();
    player.press("moveSkill");
    player.wait(1s);
    // Proves that the blink was really spent; otherwise the check of the position would pass for a
    // move that never happened.
    EXPECT_LT(hub().MoveingCoolTime->fill(), 1);
    EXPECT_NEAR(hero().position().z, edge.z, 1);
}

TEST_F(Jobs, EveryThirdCastStrengthensOneSpellHit) {
    start(Job::Wizard);
    chooseTraits({5, 0, 0, 0});
    usePlainStats();
    for (int cast = 0; cast < 3; ++cast) {
        EXPECT_FLOAT_EQ(spell(0).FixedATK().Damage, 100);
        hero().ActiveSkill(4);
        runSeconds(1);
    }
    // Reading FixedATK uses the bonus up: the first call after the third cast gives 130, and the
    // next is back at 100.
    EXPECT_FLOAT_EQ(spell(0).FixedATK().Damage, 130);
    EXPECT_FLOAT_EQ(spell(0).FixedATK().Damage, 100);
}

TEST_F(Jobs, TheRangedManaTraitGivesTwoMoreOnEachHit) {
    start(Job::Archer);
    const auto manaOfAHit = [this](List<int> traits) {
        chooseTraits(std::move(traits));
        usePlainStats();
        // Emptied so that the gain has room below the full 200.
        stats().MPVALUE = 0;
        hero().ComboStackPlus();
        return stats().MPVALUE;
    };
    EXPECT_FLOAT_EQ(manaOfAHit({4}), manaOfAHit({}) + 2);
}

TEST_F(Jobs, TheWarriorsHeavyOpeningAddsAQuarterToTheFirstSwing) {
    start(Job::Warrior);
    // The trait adds its quarter to the opening share, 1.05 + 0.25 = 1.3; multiplied it would be
    // 1.3125. The old dummy is removed and 3 s pass between the rounds, so that the next press
    // opens with a first swing again.
    for (const auto& [traits, share] : {std::pair{List<int>{}, 1.05f}, {List<int>{2}, 1.3f}}) {
        chooseTraits(traits);
        usePlainStats();
        const Ref<TrainingDummy> dummy = dummyAt({0, 0, 2});
        player.press("attack");
        player.wait(0.6s);
        ASSERT_FALSE(dummy->hits.empty());
        EXPECT_FLOAT_EQ(dummy->hits[0].Damage, 100 * share);
        destroy(dummy->object());
        player.wait(3s);
    }
}

}  // namespace
}  // namespace hw
