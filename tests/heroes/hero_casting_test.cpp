// Casting, the potion, equipment sets and experience.

#include "core/relic_table.hpp"
#include "hero_test.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

// Plays a gunner and compares the hero's own numbers with what the screen shows. Some tests act
// through the player's keys, others call the hero directly or set its mana, health or level by
// hand, to stand just on one side of a threshold. Time has to run between an action and its check
// wherever a button, a buff or a cool-down follows the clock. Several tests lean on the first
// slot's spell, which costs 100 mana and cools down for about five seconds.
class Casting : public HeroTest {
protected:
    Casting() { start(Job::Gunner); }
    Color buttonColor() const { return player.find("ActionButton0")->get<Image>()->color; }
};

TEST_F(Casting, PaysDarkensItsButtonAndCoolsDown) {
    player.press("spell1");
    player.wait(1s);
    EXPECT_EQ(spell(0).casts, 1);
    EXPECT_EQ(stats().MPVALUE, 100);
    EXPECT_EQ(buttonColor(), (Color{0, 0, 0}));
    // One second of about five has gone; the wait of 4.2 seconds below passes the end with a
    // little to spare.
    EXPECT_NEAR(std::stof(player.reads("ActionButton0/Seconds")), 4, 0.2f);
    EXPECT_FALSE(hero().ActiveSkill(0));
    player.wait(4.2s);
    EXPECT_EQ(buttonColor(), Color());
    EXPECT_TRUE(hero().ActiveSkill(0));
}

// A spell that cannot be cast has its button greyed, so that neither a finger nor a key presses it in vain; asked
// all the same, the hero says why.
TEST_F(Casting, AButtonIsGreyedWhileItsSpellCannotBeCast) {
    // One point short of the spell's 100, so the check has to let exactly 100 through and refuse
    // 99.
    stats().MPVALUE = 99;
    player.wait(0.2s);
    EXPECT_FALSE(player.canClick("ActionButton0")) << "too little mana";
    player.press("spell1");
    EXPECT_EQ(player.flaws(), "");
    EXPECT_FALSE(hero().ActiveSkill(0));
    EXPECT_TRUE(player.sees("Not enough mana"));

    stats().MPVALUE = 100;
    player.wait(0.2s);
    EXPECT_TRUE(player.canClick("ActionButton0")) << "exactly the spell's mana";
    hero().StunAttack(blow(0), 2);
    player.wait(0.2s);
    EXPECT_FALSE(player.canClick("ActionButton0")) << "stunned";
    EXPECT_FALSE(hero().ActiveSkill(0));
    EXPECT_TRUE(player.sees("stunned"));
    // A refused cast must not start the cool-down, which would have turned the button black.
    EXPECT_EQ(buttonColor(), Color());
    EXPECT_EQ(spell(0).casts, 0);
}

TEST_F(Casting, AHeldAttackGoesOnAfterACast) {
    player.holdKey("attack");
    player.press("spell1");
    player.wait(1s);
    const int step = hero().Combo;
    // The attack key is still down and is not pressed again, so a new combo step shows that the
    // cast only interrupted the attack.
    player.waitUntil([&] { return hero().Combo != step; }, 1s);
}

TEST_F(Casting, ANewLoadoutLeavesItsButtonsReady) {
    player.press("spell1");
    player.wait(1s);
    // The new loadout comes about a second into the cool-down, so the dark button and its partly
    // run fill have to be reset here. The id 99 leaves its slot empty.
    hero().PlayerInit({1, 99, -1, -1});
    EXPECT_EQ(buttonColor(), Color());
    EXPECT_EQ(hub().CoolTimeImage[0]->fill(), 1);
    EXPECT_FALSE(hero().Spells[1]);
    hero().ChangeUpgrade("Blessing", 7);
    EXPECT_EQ(spell(0).Levels, 7);
}

TEST_F(Casting, ThePotionHealsOnceInThirtySeconds) {
    stats().HPVALUE = 100;
    // Each pair is the wait after a press and the health right after it. The first press heals
    // 300, from 100 to 400; the one at 29 seconds does nothing; the one at 31 seconds heals again,
    // to 700.
    for (const auto& [wait, health] : {std::pair{29s, 400}, {2s, 400}, {0s, 700}}) {
        player.press("potion");
        EXPECT_EQ(stats().HPVALUE, health);
        player.wait(wait);
    }
}

using Sets = Casting;

TEST_F(Sets, TiersNeedThreeFiveAndSevenPieces) {
    // Four pieces already include the three-piece tier, so what changes at six comes from the
    // five-piece tier alone.
    wear(ITEMSEST::ExtremeAttack, 4);
    const int damage = hero().OriginDamage, power = hero().PowerSum;
    const float armor = hero().OriginArmor;
    wear(ITEMSEST::ExtremeAttack, 6);
    EXPECT_EQ(hero().OriginDamage, damage + damage / 5);
    EXPECT_FLOAT_EQ(hero().OriginArmor, armor - 0.1f);
    EXPECT_NE(hero().PowerSum, power);
    EXPECT_FALSE(spell(4).extra);
    wear(ITEMSEST::ExtremeAttack, 7);
    EXPECT_EQ(spell(4).extra, setSkill::GunnerCombo);
    EXPECT_EQ(std::ranges::count_if(hub().uIManager->setImage_Icon, &Object::activeSelf), 3);
    wear(ITEMSEST::ExtremeAttack, 2);
    EXPECT_EQ(hero().OriginDamage, damage);
    EXPECT_FALSE(spell(4).extra);
}

TEST_F(Sets, ManaMakesSpellsCheaperAndCriticalHitsFollowTheBar) {
    wear(ITEMSEST::MasterofMana, 5);
    usePlainStats();
    // Five pieces bring the spell's 100 mana down to 80: 79 is refused, and 90 pays and leaves 10.
    stats().MPVALUE = 79;
    EXPECT_FALSE(hero().ActiveSkill(0));
    stats().MPVALUE = 90;
    EXPECT_TRUE(hero().ActiveSkill(0));
    runSeconds(2);
    EXPECT_FLOAT_EQ(stats().MPVALUE, 10);
    EXPECT_FLOAT_EQ(hero().CRIDAMAGEBUFF, 0.05f);
}

TEST_F(Sets, TheButcherHealsOnceInThreeMinutesAndItsRageIsCapped) {
    wear(ITEMSEST::ButcherSet, 5);
    usePlainStats();
    for (int hit = 0; hit < 1000; ++hit) hero().ComboStackPlus();
    EXPECT_EQ(hero().DAMAGEBUFF, 0.4f);
    stats().HPVALUE = 50;
    runSeconds(0.1f);
    EXPECT_EQ(stats().HPVALUE, 350);
    stats().HPVALUE = 50;
    // With the 0.1 seconds before, this ends at 178.1, short of the three minutes, so the health
    // stays at 50; three seconds more pass 180 and it heals 300 again.
    runSeconds(178);
    EXPECT_EQ(stats().HPVALUE, 50);
    EXPECT_EQ(hero().DAMAGEBUFF, 0);
    runSeconds(3);
    EXPECT_EQ(stats().HPVALUE, 350);
}

TEST_F(Sets, TheStormBuffRunsFromTheFirstCast) {
    wear(ITEMSEST::StormWind, 5);
    // The casts come at 0 and 9 seconds and the buff is checked at 9 and 18. It is gone by 21, so
    // the second cast must not have started its time afresh.
    for (int cast = 0; cast < 2; ++cast) {
        EXPECT_TRUE(hero().ActiveSkill(4));
        runSeconds(9);
        EXPECT_EQ(hero().DAMAGEBUFF, 0.2f);
    }
    runSeconds(3);
    EXPECT_EQ(hero().DAMAGEBUFF, 0);
}

TEST_F(Sets, ThreeStormPiecesMakeAStruckUnitTakeATwentiethMoreAndNoMore) {
    const Ref<DefenceUnit> unit =
        instantiate(loadTemplate("templates/units/wave_enemy:GoblinRaider"), hero().position(), kNoRotation)
            ->get<DefenceUnit>();
    unit->object().setActive(true);
    // The second round with three pieces strikes a unit that already has the effect: it must stay
    // at 1.05 and not climb to 1.10.
    for (const int pieces : {2, 3, 3}) {
        wear(ITEMSEST::StormWind, pieces);
        hero().SetItemEffect(*unit);
        EXPECT_FLOAT_EQ(unit->ARMORBUFF, pieces < 3 ? 1 : 1.05f) << pieces;
    }
}

TEST_F(Sets, AnEndedCooldownWhitensItsButton) {
    wear(ITEMSEST::ExtremeAttack, 3);
    player.press("spell1");
    player.wait(0.3s);
    // Each draw has about one chance in five to end the cool-down, so a hundred draws all but
    // surely end it, long before it would run out by itself.
    for (int draw = 0; draw < 100; ++draw) hero().SetItemEffect(ITEMSEST::ExtremeAttack, 0);
    EXPECT_EQ(hero().Skill_Cool[0], 0);
    EXPECT_EQ(buttonColor(), Color());
}

using Experience = Casting;

TEST_F(Experience, OneCreditMayRaiseSeveralLevels) {
    hero().AdjustAblitiy();
    const float health = hero().OriginalHP;
    hero().SumEXP(1902);
    EXPECT_EQ(hero().Level, 1);
    // The total of 4300 passes two levels in one credit, so the hero has to go on levelling until
    // what is left no longer suffices.
    hero().SumEXP(4300 - 1902);
    EXPECT_EQ(hero().Level, 3);
    player.wait(0.6s);
    player.shot("level-up");
    EXPECT_EQ(player.reads("Experience/Label"), "EXP 3.0%");
    EXPECT_TRUE(player.sees("Level  3"));
    // Both totals become whole points before they are subtracted; converting the difference
    // instead could be one point off.
    EXPECT_EQ(hub().InreaseValue[0]->text(), std::to_string(toInt(hero().OriginalHP) - toInt(health)))
        << "health is gained in whole points";
    EXPECT_EQ(hub().InreaseValue[2]->text(), "4.20");
    player.waitUntilHidden("LevelupWindow", 3.5s);
}

TEST_F(Sets, TheExtremeSetAddsAFifthOfTheDamageAndOneCastInFiveEndsAnotherCoolDown) {
    hero().Level = 100;
    wear(ITEMSEST::ExtremeAttack, 4);
    const int damage = hero().OriginDamage;
    ASSERT_GT(damage, 500);
    wear(ITEMSEST::ExtremeAttack, 5);
    EXPECT_EQ(hero().OriginDamage, static_cast<int>(static_cast<float>(damage) * 1.2f));

    wear(ITEMSEST::ExtremeAttack, 3);
    usePlainStats();
    constexpr int kCasts = 300;
    int ended = 0;
    for (int cast = 0; cast < kCasts; ++cast) {
        // Set afresh for each draw, so that there is always a cool-down to end and the draws can
        // be counted one by one.
        hero().Skill_Cool[1] = 100;
        hero().SetItemEffect(ITEMSEST::ExtremeAttack, 0);
        ended += hero().Skill_Cool[1] <= 0;
    }
    // A fifth of 300 is 60, and the bounds lie almost three standard deviations, of about 7, to
    // either side.
    EXPECT_GE(ended, 40);  // about 60
    EXPECT_LE(ended, 80);
}

TEST_F(Sets, TheRegenerationRelicHealsItsShareEverySecondAndManaStopsAtItsTop) {
    hub().RelicsValue[RelicRow::kRegeneration] = 0.01f;
    hero().Level = 100;
    hero().AdjustAblitiy();
    const int most = toInt(hero().OriginalHP);
    ASSERT_GT(most, 1000);
    // Half health leaves room for the heal, while the mana is one point below its top, so that a
    // gain of 30 has to be cut off.
    stats().HPVALUE = most / 2;
    hero().IncreaseMana = 30;
    stats().MPVALUE = hero().OriginalMP - 1;
    // Just over a second, so that one heal falls within it and not two.
    runSeconds(1.05f);
    EXPECT_EQ(stats().HPVALUE, most / 2 + toInt(hero().OriginalHP * 0.01f));
    EXPECT_FLOAT_EQ(stats().MPVALUE, hero().OriginalMP);
}

}  // namespace
}  // namespace hw
