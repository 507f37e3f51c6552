/*
 * Plays towers, their projectiles and traps against dummies in a simulated scene and checks whom
 * they hurt, how often, and when they stop. A test builds a tower by name and class, sets its
 * level with UnitInit or one of the arena set-ups, then either lets it fire by itself while frames
 * run or sends a single shot with fireOnce. Dummies record the hits, dots, slows and pushes they
 * take, and the checks read those records. The hub carries the shared state: tables and bonuses
 * the towers draw on, and the lists they register in.
 */
#include "core/relic_table.hpp"
#include "core/stat_data.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "firing_range.hpp"
#include "heroes/player_info.hpp"
#include "platform/sound/sound_stage.hpp"
#include "platform/storage/localization.hpp"
#include "realtime/pvp_enemy.hpp"
#include "towers/projectile.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

using Towers = FiringRange;
using Projectiles = FiringRange;
using Traps = FiringRange;

const Vec3 kInRange{10, 0, 0};
// Trap kinds double as row numbers of the tower table: rows below kFirstTrap are shooting towers,
// and a trap's TrapNumber equals its row.
constexpr int kFirstTrap = toInt(TrapKind::Fire), kSkullTrap = toInt(TrapKind::Skull);

TEST_F(Towers, EveryClassOfEveryKindHurtsAndLeavesNothingBehind) {
    const TowerDataBase& table = *hub().enemyManager->towerDataBase;
    ASSERT_EQ(table.items.count(), 18);
    const List<Ref<Dummy>> crowd = crowdAt({3, 0, 0}, 2);
    const Ref<Object> slot = Object::create("Slot");
    // The loop ends before the skull trap, which musters guardians instead of striking and has
    // tests of its own.
    for (int row = 0; row < kSkullTrap; ++row) {
        for (int step = 0; step < 7; ++step) {
            SCOPED_TRACE(fmt::format("{} step {}", table.get(row).Name, step));
            // The same two dummies serve all rows and steps, so their records are emptied first; a
            // hit left from the previous step would satisfy the wait below at once.
            for (const Ref<Dummy>& dummy : crowd) {
                dummy->hits.clear();
                dummy->dots.clear();
                dummy->transform().setPosition(row < kFirstTrap ? kInRange : kRight);
            }
            const auto tower = instantiate(table.get(row).TowerObject.Step_Object[step], slot)->get<AbstractTower>();
            const auto shooter = tower.as<D_TowerShoot>();
            // The cast to D_TowerShoot gives null for a trap, and the number is then read from
            // D_Trap instead.
            EXPECT_EQ(shooter ? shooter->Towernum : toInt(tower.as<D_Trap>()->TrapNumber), row);
            // Collected before the set-up, because these references are the means of seeing later
            // that the projectiles went with their tower.
            const List<Ref<Projectile>> projectiles = tower->object().getAllInChildren<Projectile>();
            // The count of plays runs on across steps, so the check compares it with its value
            // before this tower began.
            const int heard = soundStage().timesPlayed(tower->AUDIO);

            tower->UnitInit(50);
            EXPECT_TRUE(runUntil([&] { return countTouched(crowd) > 0; }, 7));
            EXPECT_GT(soundStage().timesPlayed(tower->AUDIO), heard);

            tower->DestroyObject();
            runFrames(2);
            for (const Ref<Projectile>& projectile : projectiles) EXPECT_FALSE(projectile);
        }
    }
}

TEST_F(Towers, EveryKindIsNamedAndItsClassesExplained) {
    for (const TowerStat& row : hub().enemyManager->towerDataBase->items) {
        EXPECT_NE(term(row.Name), "");
        EXPECT_NE(term("D_" + row.Name), "");
        ASSERT_EQ(row.TowerObject.Step.count(), 4);
        // Each class text must hold exactly one slash; none or two would both fail.
        for (const std::string& key : row.TowerObject.Step) EXPECT_EQ(std::ranges::count(term(key), '/'), 1) << key;
    }
}

// LevelUp, UnitInit and ResetObject each get a chance to apply the bonuses again. The expected
// values start from the plain table figures, so a bonus stacked on an earlier result shows: a
// cool-down factor of 0.3 taken twice would leave 0.09 of the row's value.
TEST_F(Towers, BonusesAreAppliedOnceAtEachLevel) {
    hub().RelicsValue[RelicRow::kTower] = 0.5f;
    hub().defenceUIManager->Wisdomsave.HallPoint[1] = 25;
    const auto tower = build("arrow_tower:11");
    const TowerStat& row = hub().enemyManager->towerDataBase->get(0);
    tower->UnitInit(1);
    // Lowered by hand so that the last check proves the health was refilled, not merely left
    // alone.
    tower->HP = 1;

    tower->LevelUp(80);
    tower->UnitInit(80);
    tower->ResetObject();

    const TowerXP stats = statData::GetTowerXPStat(80, row.towerType);
    EXPECT_NEAR(tower->Damage, stats.Damage * 2 * (1 + tower->Damage_Class), 1);
    EXPECT_FLOAT_EQ(tower->towerSinfo->AttackCoolTime, row.AttackCoolTime * 0.3f);
    EXPECT_EQ(tower->HP, stats.HP);
}

TEST_F(Towers, AimsAtTheNearestActiveEnemyAndFiresOnlyWithinRange) {
    // The pooled dummy is the nearest but gets switched off, the second stands just out of reach
    // at 22, and the third is far beyond it.
    const auto pooled = enemyAt({1, 0, 0}), atTheEdge = enemyAt({0, 0, -22}), far = enemyAt({30, 0, 0});
    pooled->object().setActive(false);
    const auto tower = build("arrow_tower:0");
    tower->UnitInit(1);
    runSeconds(3);
    EXPECT_TRUE(atTheEdge->isUntouched());

    // A move of 0.1 brings the dummy into range. One hit within the next second shows that the
    // tower had kept looking while nothing was near enough.
    atTheEdge->transform().setPosition({0, 0, -21.9f});
    runSeconds(1);
    EXPECT_EQ(atTheEdge->hits.count(), 1);
    EXPECT_LT(angleBetween(tower->Tower->forward(), -kForward), 1);
    EXPECT_EQ(countTouched({pooled, far}), 0);
}

// A pooled enemy is switched off, not destroyed, so a reference to it stays valid. The tower has
// to notice the inactive state itself, or it would go on aiming at the nearer dummy and leave the
// second one untouched.
TEST_F(Towers, DropAPooledTargetAtTheNextStepAndTurnToAnother) {
    const auto first = enemyAt({5, 0, 0}), second = enemyAt({0, 0, -10});
    const auto tower = build("arrow_tower:0");
    tower->UnitInit(1);
    ASSERT_TRUE(runUntil([&] { return !first->hits.empty(); }, 3));
    ASSERT_TRUE(second->isUntouched());
    first->object().setActive(false);
    EXPECT_TRUE(runUntil([&] { return !second->hits.empty(); }, 3));
}

// The loop steps every 0.05 s and fires at the first step at which its cool-down has passed.
TEST_F(Towers, FireOnceAtTheFirstStepAfterEachCoolDown) {
    const auto enemy = enemyAt(kInRange);
    const auto tower = build("arrow_tower:0");
    tower->UnitInit(1);
    const float coolDown = tower->towerSinfo->AttackCoolTime;
    // Rounds the cool-down up to whole steps: 0.52 s is 10.4 steps, so 11 steps or 0.55 s. The
    // small subtraction keeps an exact multiple, such as 0.5 s, from becoming 11 steps through
    // float error.
    const float expected = std::ceil(coolDown / 0.05f - 1e-3f) * 0.05f;
    List<float> arrivals;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        const int before = enemy->hits.count();
        runFrames();
        // Arrivals stand in for shots. The enemy doesn't move, so the flight takes equally long
        // each time and the gaps between arrivals match those between shots.
        if (enemy->hits.count() > before) arrivals.push_back(static_cast<float>(frame) / 60);
    }
    ASSERT_GE(arrivals.count(), 4) << "cool-down " << coolDown;
    // The tolerance of 0.04 s covers two frames of 1/60 s but stays below one loop step, so firing
    // a step late still fails.
    for (int i = 1; i < arrivals.count(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], expected, 0.04f) << i;
}

TEST_F(Towers, FallsToItsOwnElementAndStandsAgainAfterAReset) {
    const auto enemy = enemyAt(kInRange);
    const auto tower = build("flame_tower:0");
    tower->UnitInit(100);
    tower->Armor = 0.5f;
    tower->HP = 151;
    // The tower must fall with a shot already under way; otherwise the untouched enemy below would
    // prove nothing about projectiles in the air.
    ASSERT_TRUE(runUntil([&] { return busyProjectiles(*tower) > 0; }));

    const auto hit = [&](float damage, SpellProperty element) {
        tower->NormalHit({.Damage = damage, .PropertyRate = 1, .Who = {}, .property = element}, false);
    };
    hit(100, SpellProperty::ICE);
    hit(100, SpellProperty::FIRE);
    hit(-50, SpellProperty::NONE);
    // The three hits take 150 of the 151 points in sum. One point is left, so the small hit that
    // follows decides the fall.
    EXPECT_EQ(tower->HP, 1);
    hit(2, SpellProperty::NONE);
    runSeconds(3);
    EXPECT_FALSE(tower->object().activeSelf());
    EXPECT_TRUE(enemy->isUntouched());

    tower->ResetObject();
    // Here 1 is the share of full health, not the single point that was left in HP above.
    EXPECT_EQ(tower->getHP(), 1);
    EXPECT_TRUE(runUntil([&] { return !enemy->isUntouched(); }));
    EXPECT_TRUE(hub().Ally.empty());
}

TEST_F(Towers, InTheArenaEachSideHurtsOnlyTheOther) {
    // Both dummies stand on the same spot, so a blast reaches either of them equally and only the
    // choice of side can spare one.
    const auto enemy = enemyAt(kInRange), ally = allyAt(kInRange);
    hub().CurrentContent = Content::PVP;
    for (const char* name : {"mortar_tower:0", "cannon_tower:21", "missile_tower:11", "storm_tower:12"}) {
        for (const bool opposing : {false, true}) {
            SCOPED_TRACE(name);
            enemy->hits.clear();
            ally->hits.clear();
            const auto tower = build(name);
            // The set-up call decides the side: after EnemyDefenceInit the ally is hurt and the
            // enemy spared, and after AllyDefenceInit the reverse.
            opposing ? tower->EnemyDefenceInit(50, 0, 0) : tower->AllyDefenceInit(50);
            runSeconds(6);
            EXPECT_EQ(enemy->isUntouched(), opposing);
            EXPECT_EQ(ally->isUntouched(), !opposing);
            EXPECT_EQ(tower->getHP(), 1);
            // Only a tower on the player's side joins the hub's Ally list.
            EXPECT_EQ(hub().Ally.contains(Ref<Object>(tower->object())), !opposing);
            tower->DestroyObject();
            runFrames();
        }
    }
}

// Casts the same turret twice for 3 s. It must still stand at 2.9 s and be gone at 3.2 s, and the
// second cast with 900 must leave its damage at 100.
TEST_F(Towers, ATurretExpiresAndKeepsItsFirstDamageWhenRecast) {
    const auto enemy = enemyAt(kInRange);
    const auto turret = build("turret");
    for (const int damage : {100, 900}) {
        enemy->hits.clear();
        // The first cast ends with the turret switched off, so it has to be switched on again
        // before the next.
        turret->object().setActive(true);
        turret->GunSkill(damage, 3);
        runSeconds(2.9f);
        EXPECT_TRUE(turret->object().activeSelf());
        runSeconds(0.3f);
        EXPECT_FALSE(turret->object().activeSelf());
        EXPECT_GE(enemy->hits.count(), 2);
        EXPECT_EQ(turret->Damage, 100);
    }
    // Two casts leave a single entry, and it outlasts the turret's expiry; destroying the turret
    // is what removes it.
    EXPECT_EQ(hub().playerInfo->Sommons.entries.count(), 1);
    turret->DestroyObject();
    EXPECT_TRUE(hub().playerInfo->Sommons.entries.empty());
}

// An enemy in range isn't enough for the copy: it stays idle for 2 s until Target is set from
// outside. Its shots then fly, but the dummy they are aimed at records nothing.
TEST_F(Towers, ADuelCopyFiresOnlyWhenToldAndNeverHurts) {
    const auto enemy = enemyAt(kInRange);
    const auto copy = build("turret");
    copy->object().setActive(true);
    copy->HandAran(10, buildObject(R"({"active": false})")->add<PVPEnemy>());
    EXPECT_FALSE(runUntil([&] { return busyProjectiles(*copy) > 0; }, 2));

    copy->Target = enemy->object();
    EXPECT_TRUE(runUntil([&] { return busyProjectiles(*copy) > 0; }, 1));
    runSeconds(2);
    EXPECT_TRUE(enemy->isUntouched());
}

TEST_F(Projectiles, OneShotAtACrowdStrikesAsOftenAndAsManyAsItsClassSays) {
    // The two numbers are independent. victims counts all dummies touched in any way, while
    // strikesOnTarget counts entries in the hits of the one aimed at: storm_tower:0 strikes a
    // single dummy 13 times, and acid_tower:11 touches three without adding a hit to the first.
    const struct {
        const char* tower;
        int victims, strikesOnTarget;
    } cases[] = {
        {"arrow_tower:0", 1, 1},   {"cannon_tower:21", 2, 1}, {"ballista_tower:0", 1, 1}, {"ballista_tower:21", 1, 0},
        {"frost_tower:2", 2, 1},   {"frost_tower:11", 5, 1},  {"frost_tower:21", 3, 4},   {"flame_tower:0", 2, 1},
        {"flame_tower:11", 4, 1},  {"flame_tower:21", 5, 3},  {"mortar_tower:0", 4, 1},   {"gatling_tower:0", 1, 1},
        {"acid_tower:0", 1, 0},    {"acid_tower:11", 3, 0},   {"storm_tower:0", 1, 13},   {"storm_tower:11", 2, 13},
        {"sun_tower:0", 1, 1},     {"sun_tower:21", 1, 41},   {"missile_tower:11", 2, 2}, {"missile_tower:21", 4, 1},
        {"plasma_tower:21", 2, 6},
    };
    for (const auto& [name, victims, strikesOnTarget] : cases) {
        SCOPED_TRACE(name);
        const List<Ref<Dummy>> crowd = crowdAt(kInRange, 8);
        const auto tower = build(name);
        fireOnce(*tower, *crowd[0]);
        // Long enough for repeated strikes to run out, so that the projectile has to be free again
        // at the end.
        runSeconds(6);
        EXPECT_EQ(countTouched(crowd), victims);
        EXPECT_EQ(crowd[0]->hits.count(), strikesOnTarget);
        EXPECT_EQ(busyProjectiles(*tower), 0);
        // A crowd left standing at the same place would take a share of the next case's shot and
        // spoil its count.
        for (const Ref<Dummy>& dummy : crowd) destroy(dummy->object());
        tower->DestroyObject();
        runFrames();
    }
}

TEST_F(Projectiles, ADestroyedTargetFreesShellsAndBeamsButHoldsBulletsUntilPaused) {
    // The number is how many projectiles remain busy one second after the target is gone. Arrows,
    // bolts and missiles stay held until pauseProjectiles frees them, while the other kinds free
    // themselves.
    const std::pair<const char*, int> cases[] = {
        {"cannon_tower:21", 0}, {"flame_tower:2", 0},    {"acid_tower:21", 0},
        {"sun_tower:21", 0},    {"storm_tower:12", 0},   {"plasma_tower:21", 0},
        {"arrow_tower:0", 1},   {"ballista_tower:0", 1}, {"missile_tower:0", 1}};
    for (const auto& [name, stillBusy] : cases) {
        SCOPED_TRACE(name);
        // At 18 the shot is still on its way after two frames, so the target disappears in
        // mid-flight.
        const auto enemy = enemyAt({18, 0, 0});
        const auto tower = build(name);
        fireOnce(*tower, *enemy);
        runFrames(2);
        destroy(enemy->object());
        runSeconds(1);
        EXPECT_EQ(busyProjectiles(*tower), stillBusy);
        tower->pauseProjectiles();
        EXPECT_EQ(busyProjectiles(*tower), 0);
    }
}

TEST_F(Projectiles, TheBurningBeamStaysHotUntilATargetFalls) {
    const auto enemy = enemyAt(kInRange);
    const auto tower = build("plasma_tower:11");
    // Empties the hits before firing, so that hits[0] is the first tick of this shot. The beam's
    // heat carries over from one call to the next, which makes the order of the three calls below
    // part of the check.
    const auto firstTickOfAShot = [&] {
        enemy->hits.clear();
        fireOnce(*tower, *enemy);
        runSeconds(3);
        return enemy->hits[0].Damage / static_cast<float>(tower->Damage);
    };
    // About 1.444 times the tower's damage. A first tick above this can't come from a cold beam,
    // so it shows that heat was kept from the shot before.
    constexpr float kHighestColdTick = 1.05f * 1.375f;
    EXPECT_LE(firstTickOfAShot(), kHighestColdTick);
    EXPECT_GT(firstTickOfAShot(), kHighestColdTick);
    // Switching the target off counts as its fall. The short run lets the tower see it before the
    // dummy returns to be shot at again.
    enemy->object().setActive(false);
    runSeconds(0.1f);
    enemy->object().setActive(true);
    EXPECT_LE(firstTickOfAShot(), kHighestColdTick);
}

TEST_F(Projectiles, StartFromTheMuzzleEvenAfterALevelUpInMidFlight) {
    const auto enemy = enemyAt(kInRange);
    const auto tower = build("cannon_tower:0");
    fireOnce(*tower, *enemy);
    // Twelve frames carry the shell away from the muzzle, so a second shot that began from where
    // it was would be caught.
    runFrames(12);
    tower->LevelUp(101);
    tower->Bullet[0]->get<TowerBulletInfo>()->Shoot(enemy->object());
    // Measured with no frame run after Shoot, so the shell has had no time to move.
    EXPECT_LT(distance(tower->Bullet[0]->position(), tower->ShootParticle->position()), 0.01f);
}

TEST_F(Traps, EachStrikesItsShareOfACrowdInItsOwnWay) {
    const struct {
        const char* trap;
        int victims, hits, slows, pushes, dots;
        SpellProperty element;
    } cases[] = {
        {"fire_trap:0", 7, 1, 0, 0, 0, SpellProperty::FIRE},     {"ice_trap:0", 5, 1, 1, 0, 0, SpellProperty::ICE},
        {"spike_trap:0", 10, 1, 0, 0, 0, SpellProperty::DARK},   {"hammer_trap:0", 5, 1, 0, 1, 0, SpellProperty::ELE},
        {"poison_trap:0", 5, 0, 0, 0, 1, SpellProperty::POISON},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.trap);
        const List<Ref<Dummy>> crowd = crowdAt(kRight, 12);
        const auto trap = build<D_Trap>(expected.trap);
        trap->UnitInit(10);
        // Stops just short of the cool-down to show that nothing strikes early. The next 0.9 s
        // takes in the first strike but not a second: with a cool-down of 1.2 s the run ends at
        // 2.0 s, before 2.4 s.
        runSeconds(trap->AttackCoolTime - 0.1f);
        EXPECT_EQ(countTouched(crowd), 0);
        runSeconds(0.9f);
        EXPECT_EQ(countTouched(crowd), expected.victims);
        const Dummy& first = *crowd[0];
        // These two counts stop the test on a mismatch, because the element is read below from the
        // first hit or, for a trap without hits, from the first dot.
        ASSERT_EQ(first.hits.count(), expected.hits);
        ASSERT_EQ(first.dots.count(), expected.dots);
        EXPECT_EQ(first.slows.count(), expected.slows);
        EXPECT_EQ(first.pushes, expected.pushes);
        EXPECT_EQ(expected.hits ? first.hits[0].property : first.dots[0]->DamageInfo.property, expected.element);
        for (const Ref<Dummy>& dummy : crowd) destroy(dummy->object());
        trap->DestroyObject();
        runFrames();
    }
}

// A guardian takes the altar's level when it is mustered, not when the altar rises. The one that
// fell after the change returns at 6, while the one that kept standing remains at 5.
TEST_F(Traps, AFallenGuardianReturnsAtTheAltarsNewLevel) {
    const auto altar = build<D_Trap>("skull_trap:0");
    altar->UnitInit(5);
    runSeconds(5);
    const auto fallen = altar->Effect[0]->get<DefenceUnit>(), standing = altar->Effect[1]->get<DefenceUnit>();
    ASSERT_TRUE(fallen->object().activeSelf());

    altar->LevelUp(6);
    fallen->Death();
    runSeconds(2);
    EXPECT_FALSE(fallen->object().activeSelf());
    runSeconds(3);
    EXPECT_TRUE(fallen->object().activeSelf());
    EXPECT_EQ(fallen->Level, 6);
    EXPECT_EQ(standing->Level, 5);

    altar->DestroyObject();
    runFrames();
    // The reference turns empty because the guardians are destroyed along with their altar, and
    // they leave the Ally list too.
    EXPECT_FALSE(fallen);
    EXPECT_TRUE(hub().Ally.empty());
}

}  // namespace
}  // namespace hw
