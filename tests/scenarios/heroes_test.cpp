// The hero in the whole game, with the shipped spells and enemies.

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/time.hpp"
#include "support/game/game_test.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

PlayerInfo& hero() {
    return *hub().playerInfo;
}

// Fixture for waves that the hero has to win alone, so that whatever falls or turns in them is the
// hero's own doing.
class Heroes : public GameTest {
protected:
    /// A wave in which neither towers, soldiers nor the castle's archers help.
    void startWaveAlone() {
        // No wave starts with an empty formation.
        player.openMenu("Kingdom");
        player.click("KingdomTabs/Tab5");
        player.drag("FormationPage/Tower0", "Plot00");
        player.click("Kingdom/Close");
        player.click("WaveMenu/Start");
        // The helpers are switched off only after the wave has begun, because the tower was placed
        // just to let it start.
        player.waitUntil([] { return hub().WavIng; }, 5s, "the wave");
        for (const BuildDefence& placed : hub().enemyManager->BuildDefence) placed.Defence->setActive(false);
        for (const Ref<CastleUnitArcher>& archer : hub().enemyManager->CastleArrow) {
            archer->stopAllRoutines();
            archer->object().setActive(false);
        }
    }
};

// The parameter is the job's number as startAs takes it. Range leaves out its upper end, so the
// jobs are 1, 2, 3 and 4.
class EveryHero : public Heroes, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Jobs, EveryHero, testing::Range(1, 5));

// The waits follow one another: three stacked hits, then the combo skill, then victory, each with
// a limit of its own. With every helper switched off, a victory can only come from the hero.
TEST_P(EveryHero, ClearsAWaveByItselfAndUsesItsCombo) {
    player.startAs({.userName = "Ann", .job = GetParam(), .level = 2});
    startWaveAlone();
    hub().fPSDisplay->CameraViewChange(toInt(CameraMode::G_PlayerFllow));
    player.waitUntil([] { return hero().ComboStack >= 3; }, 60s, "the first hits");
    player.shot(fmt::format("hero{}-defends", GetParam()));
    player.waitUntil([] { return hero().SkillAction; }, 60s, "the combo skill");
    player.wait(0.5s);
    player.shot(fmt::format("hero{}-combo", GetParam()));
    player.waitUntilShown("Outcome/Victory", 240s);
}

TEST_F(Heroes, TurnsOnTheCastlesWorstAttacker) {
    player.startAs({.userName = "Ann", .level = 2});
    startWaveAlone();
    // The hero must already be after something else, or taking the sapper as target would be a
    // first choice and not a turn.
    player.waitUntil([] { return isOnField(hero().CurrentTarget); }, 30s, "a first target");

    const Ref<Object> sapper = Object::create("Sapper");
    CastleUnit& castle = *hub().enemyManager->castleUnit;
    sapper->setPosition(castle.position() + Vec3{8, 0, 0});
    // The sapper is a bare object that never strikes. The blow merely names it as its source, and
    // takes a fifth of the castle's OriHP as damage, for example 200 of 1000.
    castle.NormalHit({.Damage = castle.OriHP * 0.2f, .Who = sapper}, false);
    player.waitUntil([&] { return hero().CurrentTarget == sapper; }, 20s, "the hero to turn round");
    // PowRange is compared with a squared distance, so a value of 9 would stand for a reach of 3.
    player.waitUntil([&] { return squaredDistance(hero().position(), sapper->position()) <= hero().PowRange; }, 20s,
                     "the hero to come back");
}

// Its blows and their pauses count towards the castle's check as much as its walking: a hero that strikes a monster
// which does not fall still turns to the castle's attacker within a check.
TEST_F(Heroes, LeavesAMonsterThatDoesNotFallToDefendTheCastle) {
    player.startAs({.userName = "Ann", .level = 2});
    startWaveAlone();
    player.waitUntil([] { return isOnField(hero().CurrentTarget); }, 30s, "a first target");
    const Ref<Object> monster = hero().CurrentTarget;
    // Set on the very monster that the hero has chosen. If it fell, the hero would need a new
    // target anyway, and the turn to the sapper would prove nothing.
    monster->get<DefenceUnit>()->MuSuck = true;
    player.waitUntil([&] { return squaredDistance(hero().position(), monster->position()) <= hero().PowRange; }, 30s,
                     "the hero to reach it");
    player.wait(2s);
    // Stops the test here if the hero has already moved on, since the time measured below would
    // then mean nothing.
    ASSERT_EQ(hero().CurrentTarget, monster) << "the hero strikes it";

    const Ref<Object> sapper = Object::create("Sapper");
    CastleUnit& castle = *hub().enemyManager->castleUnit;
    sapper->setPosition(castle.position() + Vec3{8, 0, 0});
    castle.NormalHit({.Damage = castle.OriHP * 0.2f, .Who = sapper}, false);
    const double hitAt = Time::time();
    // The wait allows far more than the 9 s demanded below, so a slow turn is reported with its
    // measured time and not as a timeout. Of those 9 s, 6.8 are the check's interval and 2.2 are
    // left for the blow under way.
    player.waitUntil([&] { return hero().CurrentTarget == sapper; }, 40s, "the hero to turn round");
    // A check every 6.8 s of the fight, and a blow or a combo that is under way when it is due.
    EXPECT_LT(Time::time() - hitAt, 9);
}

TEST_F(Heroes, ADeathInTheWaveDoesNotLoseTheRunEnteredNext) {
    player.startAs({.userName = "Ann", .level = 60});
    hero().ResetObject();
    player.wait(9s);
    player.click("WaveMenu/Infinity");
    player.waitUntil([] { return !hero().isDeath; }, 8s, "the revival");
    // The missing result window proves something only if the new run was really entered, so this
    // is asserted first. The further 3 s give a late defeat from the wave time to show itself.
    ASSERT_EQ(hub().CurrentContent, Content::Infinity);
    player.wait(3s);
    EXPECT_FALSE(player.isShown("ResultWindow"));
}

TEST_F(Heroes, TheStormSetShowsItsIconAndWeakensAUnitOnce) {
    player.startAs({.userName = "Ann", .level = 2});
    for (int slot = 0; slot < 3; ++slot) {
        // Taken by reference, so that an item made for an empty slot is put into the slot itself
        // and not into a copy.
        ItemPtr& item = hub().uIManager->Equip[slot]->uIItemInfo;
        if (!item) item = std::make_shared<UIItemInfo>();
        item->iTEMSEST = ITEMSEST::StormWind;
    }
    hero().AdjustAblitiy();
    EXPECT_TRUE(hub().uIManager->setImage_Icon[0]->activeSelf());
    EXPECT_FALSE(hub().uIManager->setImage_Icon[1]->activeSelf());

    startWaveAlone();
    player.waitUntil([] { return isOnField(hero().CurrentTarget); }, 30s, "a first target");
    DefenceUnit& unit = *hero().CurrentTarget->get<DefenceUnit>();
    for (int hit = 0; hit < 2; ++hit) unit.NormalHit({.Damage = 1, .Who = hub().Player}, false);
    // One weakening gives 1.05. A second one would give 1.10 if added or 1.1025 if multiplied, and
    // either would fail here.
    EXPECT_FLOAT_EQ(unit.ARMORBUFF, 1.05f);
}

TEST_F(Heroes, ALevelWonInAWaveSurvivesANewLogin) {
    player.startAs({.userName = "Ann", .level = 2});
    hero().SumEXP(toInt(hero().MAX_EXP));
    // Read after the experience is granted and before the wave, so that the rise checked below
    // belongs to the level won in the wave.
    const int power = hero().PowerSum;
    startWaveAlone();
    player.waitUntilShown("LevelupWindow", 240s);
    player.wait(0.5s);
    player.shot("level-won");
    EXPECT_GT(hero().PowerSum, power);

    const int level = hero().Level;
    player.wait(1s);
    player.restartGame();
    EXPECT_EQ(player.reads("Hero/Level"), std::to_string(level));
    // Without this, a hero who never rose would pass the comparison above with 2 on both sides.
    EXPECT_GT(level, 2);
}

}  // namespace
}  // namespace hw
