/*
 * Plays waves on the running field and checks what is left standing when they are won, lost or
 * abandoned. A test first fills formation slots, through the kingdom's manager or straight on the
 * battle, then starts a wave and lets game time pass before it looks at the hub's lists of enemies
 * and allies. Those lists are shared by the whole game, so the tests watch both for objects left
 * behind and for objects wrongly replaced. References are kept across a change to tell whether the
 * same object survived it.
 */
#include "defence/ally_boss.hpp"
#include "defence/ally_wave.hpp"
#include "defence/wave_worker.hpp"
#include "platform/animation/animator.hpp"
#include "support/game/wave_field_test.hpp"
#include "towers/abstract_tower.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/close_wave.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

class WaveBattle : public WaveFieldTest {
protected:
    static void enlist(int kind) { hub().defenceUIManager->UnitBaseBatch(kSoldierSlot, kind, 0); }
    static int enemiesOnField() {
        // Pooled enemies remain in the list while they are off the field, so its length alone
        // would count too many.
        return static_cast<int>(std::ranges::count_if(hub().Enemys, isOnField, &Enemys_info::Enemys));
    }
    static int countActive(const List<Ref<Object>>& units) {
        return static_cast<int>(std::ranges::count_if(units, isOnField));
    }
};

TEST_F(WaveBattle, EmptyFormationIsRefusedWithTheWayToTheEditor) {
    player.click("WaveMenu/Start");
    player.waitUntilShown("WarringWaveWindow");
    // A refused start must leave the field as it was, with no wave running and the portal still
    // open.
    EXPECT_FALSE(hub().WavIng);
    EXPECT_TRUE(hub().Portal->activeSelf());
    EXPECT_EQ(player.flaws(), "");
    player.click("WarringWaveWindow/Yes");
    EXPECT_TRUE(player.isShown("WarCenterWindow"));
}

TEST_F(WaveBattle, FirstWaveIsWonByItsDefendersAndTheSecondReusesItsEnemies) {
    enlist(kSwordsman);
    player.shot("wave-field");
    startWave(1);
    player.wait(22s);
    player.shot("wave-1");
    player.waitUntilShown("ResultWindow/Victory", 180s);
    EXPECT_EQ(battle().CurrentWave, 2);

    // The second wave belongs to the same period, so its enemies come from the pool and the list
    // must not grow.
    const int pooled = hub().Enemys.count();
    startWave(2);
    player.wait(4s);
    EXPECT_GT(enemiesOnField(), 0);
    EXPECT_EQ(hub().Enemys.count(), pooled);
}

TEST_F(WaveBattle, NewPeriodBringsOtherEnemiesAndDropsThePool) {
    enlist(kSwordsman);
    // Wave 14 is the last of its period and 15 opens the next, so the pool is dropped between
    // these two.
    startWave(14);
    winWave();
    const Ref<Object> pooled = hub().Enemys[0].Enemys;
    startWave(15);
    // A reference turns false once its object is destroyed; an enemy that was merely hidden would
    // still count as true.
    EXPECT_FALSE(pooled);
    EXPECT_EQ(battle().PreWave, 1);
    EXPECT_EQ(battle().CurrentMiddleWave, 1);
}

TEST_F(WaveBattle, AGreaterHallSendsMoreMonstersFromFurtherOff) {
    enlist(kSwordsman);
    // Each wave of another period, so that its enemies are new.
    const struct {
        int hall, wave, budget;
        const List<Ref<Transform>>& points;
    } cases[] = {{2, 1, 45, battle().Wave1Pos}, {3, 16, 81, battle().Wave2Pos}, {6, 31, 151, battle().Wave3Pos}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("hall {}", expected.hall));
        // The wall's step decides the budget and the spawn points, so it is set before the wave
        // starts.
        battle().WallStep(expected.hall);
        startWave(expected.wave);
        EXPECT_EQ(battle().spwanInfo.SumValue, expected.budget);
        // Slimes take 0.6 of the budget, 27 of 45 in the first case.
        EXPECT_EQ(battle().spwanInfo.SlimeNumber, toInt(0.6f * static_cast<float>(expected.budget)));
        player.wait(1s);
        ASSERT_FALSE(hub().Enemys.empty());
        // Enemies are children of their spawn point, so the parent tells where each one came from.
        for (const Enemys_info& enemy : hub().Enemys) {
            EXPECT_TRUE(expected.points.contains(enemy.Enemys->parent())) << enemy.Name;
        }
        winWave();
    }
}

TEST_F(WaveBattle, WavesAtAndBelowZeroCanBeWon) {
    enlist(kSwordsman);
    // The number just counts up, from -20 to -19, so a period worked out from it must also cope
    // with zero and negative waves.
    for (const int wave : {0, -20, -300}) {
        startWave(wave);
        winWave();
        EXPECT_EQ(battle().CurrentWave, wave + 1);
    }
}

TEST_F(WaveBattle, LostWaveClearsTheFieldAndKeepsTheFormation) {
    enlist(kSwordsman);
    // Held from before the wave, so that the checks at the end prove that this very soldier is
    // back on its feet at its place, and not a new one.
    const Ref<AllyWave> soldier = placedOn<AllyWave>(kSoldierSlot)[0];
    startWave(50);
    player.wait(14s);
    const Ref<Object> slime = hub().Enemys[0].Enemys;
    ASSERT_TRUE(slime->has<CloseWave>());
    hit(*soldier, kLethal);
    hit(*battle().castleUnit, kLethal);
    player.waitUntilShown("ResultWindow/Defeat");
    player.wait(3s);

    EXPECT_FALSE(slime);
    EXPECT_TRUE(hub().Enemys.empty());
    EXPECT_EQ(countActive(battle().WaveBoss) + countActive(battle().SiegeMonster), 0);
    EXPECT_EQ(soldier->getHP(), 1);
    EXPECT_EQ(soldier->position(), soldier->OriginPos);
    EXPECT_TRUE(soldier->object().activeSelf());
    EXPECT_EQ(battle().castleUnit->getHP(), 1);
}

TEST_F(WaveBattle, LostWavesStepBackThreeTimesInARowButNeverBeforeTheFirst) {
    // From 10, three losses lead to 7 and the fourth changes nothing. From 2, the first loss
    // reaches wave 1 and the second stays there.
    for (const auto& [from, after] : {std::pair{10, List<int>{9, 8, 7, 7}}, {2, List<int>{1, 1}}}) {
        battle().CurrentWave = from;
        battle().CurrentWaveMaxMin = 0;
        List<int> waves;
        for (int loss = 0; loss < after.count(); ++loss) {
            hub().WaveSaveComplete(0, /*Change=*/false, /*Lose=*/true, /*Realwave=*/true);
            waves.push_back(battle().CurrentWave);
        }
        EXPECT_EQ(waves, after) << "from wave " << from;
        hub().PlayerBackButton();
    }
}

TEST_F(WaveBattle, LateWaveBringsEveryKindAndLeavingItStopsThemAll) {
    enlist(kSwordsman);
    battle().WallStep(8);
    startWave(2400);
    // Gives the castle enough health to outlast the 27 seconds; were it to fall, the wave would
    // end before its late kinds appear.
    battle().castleUnit->init({.HP = 1e9f});
    player.wait(27s);
    EXPECT_EQ(countActive(battle().WaveBoss), 2);
    EXPECT_EQ(countActive(battle().SiegeMonster), battle().SiegeMonster.count());
    EXPECT_EQ(countActive(battle().SiegeTower), battle().SiegeTower.count());
    EXPECT_EQ(countActive(battle().FlyTurtle), 2);

    // A copy, because the hub's own list may be emptied on leaving, and then there would be
    // nothing left to check.
    const List<Enemys_info> fighting = hub().Enemys;
    hub().ChangeContent("StoryMode");
    player.wait(6s);
    EXPECT_EQ(std::ranges::count_if(fighting, isOnField, &Enemys_info::Enemys), 0);
    EXPECT_FALSE(battle().castleUnit->object().activeInTree());
    hub().ChangeContent("Wave");
    player.wait(6s);
    EXPECT_EQ(placedOn<AllyWave>(kSoldierSlot).count(), 4) << "the formation stands again";

    startWave(1);
    EXPECT_TRUE(hub().Ally.contains(Ref<Object>(battle().CastleArrow[0]->object())));
    // Index 3 in use and index 4 not marks where the castle's archers end at this step of the
    // wall.
    EXPECT_TRUE(battle().CastleArrow[3]->object().activeInTree());
    EXPECT_FALSE(battle().CastleArrow[4]->object().activeInTree());
}

TEST_F(WaveBattle, GroupKeepsItsHeadCountAndLeavesNobodyBehind) {
    const int allies = hub().Ally.count();
    // Slots 6 and 7 are each filled twice with different kinds, so the second group must replace
    // the first. Five mages and four riders remain, which gives the 9 added allies below.
    battle().SPwanUnit(kCavalry, 6, 0, 1);
    battle().SPwanUnit(kArcher, 7, 0, 1);
    battle().SPwanUnit(kMage, 6, 0, 1);
    battle().SPwanUnit(kCavalry, 7, 0, 1);
    // Upgrades name a kind, not a slot, so each must reach its own group and leave the other
    // alone.
    battle().UnitClassUp(kMage, 3, 9);
    battle().UnitLevelUp(kCavalry, 7);
    ASSERT_EQ(placedOn<AllyWave>(6).count(), 5);
    ASSERT_EQ(placedOn<AllyWave>(7).count(), 4);
    EXPECT_EQ(placedOn<AllyWave>(6)[4]->Name, "Mage2");
    EXPECT_EQ(placedOn<AllyWave>(6)[4]->Level, 9);
    EXPECT_EQ(placedOn<AllyWave>(7)[0]->Level, 7);
    EXPECT_EQ(hub().Ally.count(), allies + 9);

    battle().DeleteBuild(6, 1);
    battle().DeleteBuild(7, 1);
    // There is no slot 99, so nobody may be placed or listed as an ally.
    battle().SPwanUnit(kMage, 99, 0, 1);
    EXPECT_TRUE(battle().BuildDefence.empty());
    EXPECT_EQ(hub().Ally.count(), allies);
}

TEST_F(WaveBattle, TowerOnASlotAnswersOnlyToItsOwnKind) {
    battle().BuildTower(0, 0, 0, 1);
    const Ref<AbstractTower> replaced = placedOn<AbstractTower>(0)[0];
    battle().BuildTower(0, 1, 0, 1);
    // The replaced tower is gone only after the game has run on for a moment.
    player.wait(0.1s);
    EXPECT_FALSE(replaced);
    ASSERT_EQ(battle().BuildDefence.count(), 1);

    const Ref<AbstractTower> tower = placedOn<AbstractTower>(0)[0];
    const int damage = tower->Damage;
    // Kind 0 no longer stands on the slot, so raising it must not touch the tower of kind 1.
    battle().towerLevelUp(0, 50);
    EXPECT_EQ(tower->Damage, damage);
    battle().towerLevelUp(1, 50);
    EXPECT_GT(tower->Damage, damage);
    battle().TowerClassUp(1, 2, 50);
    // A new class brings a new object, so a reference taken before the change must be fetched
    // again.
    EXPECT_NE(placedOn<AbstractTower>(0)[0], tower);
}

TEST_F(WaveBattle, BossesKeepTheirOwnSkillButtons) {
    battle().SpwanBoss(0, kBossSlot, 11, 1);
    battle().SpwanBoss(1, kOtherBossSlot, 1, 1);
    EXPECT_TRUE(player.isShown("BossSkill1"));
    EXPECT_FALSE(player.isShown("BossSkill2"));

    battle().DeleteBuild(kBossSlot, 1);
    EXPECT_FALSE(player.isShown("BossSkill1"));
    // Filled in reverse order, the other slot first: a button given out by order of arrival would
    // go to the wrong boss.
    battle().SpwanBoss(2, kOtherBossSlot, 2, 1);
    battle().SpwanBoss(3, kBossSlot, 0, 1);
    // The class is raised on a boss already standing, so its button has to appear without placing
    // it again.
    battle().BossClassUp(2, 12);
    EXPECT_EQ(hub().allyBosses[0]->Name, "SilkQueen");
    EXPECT_EQ(hub().allyBosses[1]->Name, "FrostGiant");
    EXPECT_TRUE(player.isShown("BossSkill2"));
}

TEST_F(WaveBattle, ViewButtonShowsTheTownWithItsWorkersAtWork) {
    player.click("Speed/View");
    ASSERT_TRUE(battle().Castle->activeSelf());
    EXPECT_FALSE(battle().WaveLand->activeSelf());
    // A copy to strike names off, which leaves the building's own list whole.
    List<Ref<Object>> idle = battle().Castle->getInChildren<WaveWorker>()->Worker;
    player.waitUntil(
        [&] {
            // Workers arrive at different times, so each is struck off once it is seen at work;
            // they need not all be working at the same moment.
            idle.removeIf([](const Ref<Object>& worker) { return worker->get<Animator>()->stateName() == "Attack"; });
            return idle.empty();
        },
        45s, "every worker to reach its work");
    player.shot("town");
    player.click("Speed/View");
    EXPECT_TRUE(battle().WaveLand->activeSelf());
}

}  // namespace
}  // namespace hw
