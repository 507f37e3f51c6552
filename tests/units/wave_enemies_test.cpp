#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/scenes.hpp"
#include "support/game/wave_field_test.hpp"
#include "towers/abstract_tower.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/close_wave.hpp"
#include "units/fly_turtle.hpp"
#include "units/siege_destoryer.hpp"
#include "units/siege_tower.hpp"
#include "units/wave_boss.hpp"
#include "units/wave_middle.hpp"

namespace hw {
namespace {

/// The field with a castle that outlasts every test, and the hero out of the way.
struct WaveEnemies : WaveFieldTest {
    void SetUp() override {
        WaveFieldTest::SetUp();
        castle().init({.HP = kCastleHp});
        hub().Player->setActive(false);
    }

    static CastleUnit& castle() { return *battle().castleUnit; }
    static bool castleIsHurt() { return castle().castleInfo.HP < kCastleHp; }

    static Ref<CloseWave> march(const std::string& kind) {
        const Ref<CloseWave> unit =
            instantiate(loadTemplate("templates/units/wave_enemy:" + kind), {60, 0, 20}, kNoRotation)->get<CloseWave>();
        unit->init(1, 0);
        return unit;
    }

    /// Starts the first pre-placed unit of that class and name.
    template <class Unit>
    static Ref<Unit> callUp(std::string_view name) {
        for (const Object* root : scenes().roots()) {
            for (const Ref<Unit>& unit : root->getAllInChildren<Unit>()) {
                if (unit->Name != name) continue;
                unit->object().parent()->setActive(true);
                unit->init(5, 0);
                return unit;
            }
        }
        return {};
    }

    static int slimesAlive(const List<Ref<SommoneSlime>>& slimes) {
        return static_cast<int>(std::ranges::count_if(
            slimes, [](const auto& slime) { return slime->object().activeInTree() && !slime->isDeath; }));
    }

    static constexpr float kCastleHp = 1e6f;
};

TEST_F(WaveEnemies, MeleeAndRangedKindsBothReachAndHurtTheCastle) {
    for (const char* kind : {"FireSlime", "GoblinArcher", "NightBat"}) {
        castle().init({.HP = kCastleHp});
        const Ref<CloseWave> unit = march(kind);
        player.waitUntil(castleIsHurt, 30s, kind);
        EXPECT_EQ(castle().HelpHero(), &unit->object());
        unit->ResetObject();
    }
}

TEST_F(WaveEnemies, OnlyAHeroOrUnitDrawsAMarcherOffTheCastle) {
    battle().BuildTower(0, 0, 0, 1);   // a tower's slot
    battle().BuildTower(4, 12, 0, 1);  // a trap's
    const Ref<CloseWave> unit = march("OrcGrunt");
    player.waitUntil([&] { return unit->CurrentTarget == &castle().object(); });
    for (Object* bystander : {&battle().CastleArrow[0]->object(), &placedOn<AbstractTower>(0)[0]->object(),
                              &placedOn<AbstractTower>(4)[0]->object()}) {
        unit->NormalHit({.Who = *bystander}, false);
        EXPECT_EQ(unit->CurrentTarget, &castle().object()) << bystander->name;
    }
    unit->NormalHit({.Who = hub().Player}, false);
    EXPECT_EQ(unit->CurrentTarget, hub().Player);
}

TEST_F(WaveEnemies, CrowdControlHoldsForItsWholeTime) {
    const Ref<CloseWave> unit = march("GoblinRaider");
    const auto walkedIn = [&](TestPlayer::Seconds time) {
        const Vec3 from = unit->position();
        player.wait(time);
        return distance(from, unit->position());
    };
    player.waitUntil([&] { return static_cast<bool>(unit->CurrentTarget); });
    const float pace = walkedIn(1s);
    unit->SlowAttaCk({}, 0.5f, 1);
    EXPECT_NEAR(walkedIn(1s), pace / 2, 0.1f);
    player.wait(0.3s);
    unit->StunAttack({}, 1);
    EXPECT_EQ(walkedIn(1s), 0);
    player.wait(0.3s);
    const Vec3 struckAt = unit->position();
    unit->NuckBackMethod(unit->Weight + 2, struckAt - kRight);
    player.wait(1s);
    EXPECT_NEAR(unit->position().x, struckAt.x + 2, 0.01f);
}

TEST_F(WaveEnemies, PooledUnitComesBackCleanAtItsFirstSpawnPoint) {
    const Ref<CloseWave> unit = march("GoblinRaider");
    player.wait(2s);
    unit->SlowAttaCk({}, 0, 30);
    unit->DotDam(makeDot({.Damage = 5}, 0.2f, 100));
    hit(*unit, kLethal);
    unit->init(1, -1);
    EXPECT_EQ(unit->position(), Vec3(60, 0, 20));
    player.wait(4s);
    EXPECT_TRUE(unit->object().activeSelf());
    EXPECT_EQ(unit->getHP(), 1);
    EXPECT_NE(unit->position(), Vec3(60, 0, 20));
}

TEST_F(WaveEnemies, MiddleBossGathersAtTheGateAndLosesItsSlowWhenReset) {
    const Ref<WaveMiddle> champion = callUp<WaveMiddle>("GoblinChampion");
    champion->agent->warp({50, 0, 20});
    player.waitUntil(castleIsHurt, 30s);
    const float speed = champion->agent->speed;
    champion->SlowAttaCk({}, 0, 30);
    champion->ResetObject();
    EXPECT_EQ(champion->agent->speed, speed);
}

TEST_F(WaveEnemies, PriestAndHealerBossMendTheWounded) {
    const Ref<DefenceUnit> wounded = dummyAt({110, 0, 20});
    wounded->xPStat.HP = 1;
    const Ref<WaveMiddle> priest = callUp<WaveMiddle>("GoblinElder");
    priest->agent->warp({100, 0, 20});
    player.waitUntil([&] { return wounded->xPStat.HP > 1; }, 10s, "the priest's heal");
    priest->ResetObject();

    const Ref<WaveBoss> treant = callUp<WaveBoss>("ElderTreant");
    player.wait(0.4s);
    wounded->xPStat.HP = 1;
    hit(*treant, kLethal);
    EXPECT_EQ(wounded->xPStat.HP, 1 + toInt(treant->OriHP / 2));
}

TEST_F(WaveEnemies, EveryBossCastsItsSpell) {
    for (const char* name : {"WarOgre", "TowerBreaker", "PitDemon", "GateGolem", "BaneDragon"}) {
        const Ref<DefenceUnit> bait = dummyAt({40, 0, 20});
        bait->object().setLayer(kAllyLayer);
        hub().AllyAdd(bait->object());
        const Ref<WaveBoss> boss = callUp<WaveBoss>(name);
        player.waitUntil([&] { return boss->SpellObject->activeSelf(); }, 30s, name);
        if (boss->waveBossKind != WaveBossKind::CastleAttack)
            player.waitUntil([&] { return damageTo(bait) > 0; }, 40s, name);
        boss->ResetObject();
        bait->DestroyObject();
    }
}

TEST_F(WaveEnemies, EnginesHurtTheCastleAndTheBallistaTheHero) {
    for (const char* name : {"BatteringRam", "Catapult"}) {
        castle().init({.HP = kCastleHp});
        const Ref<SiegeDestoryer> engine = callUp<SiegeDestoryer>(name);
        player.waitUntil(castleIsHurt, 70s, name);
        player.shot(name);
        engine->StunAttack({.Damage = kLethal}, 1);
        EXPECT_EQ(engine->getHP(), 1);
        engine->ResetObject();
    }
    const Ref<SiegeDestoryer> ballista = callUp<SiegeDestoryer>("Ballista");
    const Ref<DefenceUnit> bait = dummyAt({120, 0, 25});
    bait->object().setLayer(kHeroLayer);
    ballista->CurrentTarget = bait->object();
    player.waitUntil([&] { return damageTo(bait) > 0; }, 20s, "a bolt");
}

TEST_F(WaveEnemies, TowerShedsItsSlimesOnlyWhenDestroyed) {
    const Ref<SiegeTower> tower = callUp<SiegeTower>("SiegeTower");
    for (int life = 0; life < 2; ++life) {
        player.wait(2s);
        EXPECT_EQ(slimesAlive(tower->Sommone), 0);
        hit(*tower, kLethal);
        player.waitUntil([&] { return !tower->object().activeSelf(); });
        EXPECT_EQ(slimesAlive(tower->Sommone), tower->Sommone.count());
        if (life == 1) player.waitUntil(castleIsHurt, 60s);
        tower->init(5, 0);
    }
}

TEST_F(WaveEnemies, TurtleKilledInMidDropLeavesNoSlimeHanging) {
    const Ref<FlyTurtle> turtle = callUp<FlyTurtle>("FlyTurtle");
    player.waitUntil([&] { return turtle->Sommone[0]->object().activeSelf(); }, 15s);
    player.wait(1s);
    EXPECT_GT(slimesAlive(turtle->ShootSommone), 0);
    hit(*turtle, kLethal);
    for (const Enemys_info& enemy : hub().Enemys) hit(*enemy.Enemys->get<AllUniOBJ>(), kLethal);
    for (const Enemys_info& enemy : hub().Enemys) EXPECT_FALSE(enemy.Enemys->activeSelf()) << enemy.Name;
}

TEST_F(WaveEnemies, ArcherRevivedAtOnceStaysOnTheWallAndShoots) {
    const Ref<CastleUnitArcher> archer = battle().CastleArrow[0];
    archer->init(1, 0);
    hit(*archer, kLethal);
    archer->ResetObject();
    const Ref<DefenceUnit> target = dummyAt({130, 0, 20});
    player.waitUntil([&] { return damageTo(target) > 0; });
    EXPECT_TRUE(archer->object().activeSelf());
}

}  // namespace
}  // namespace hw
