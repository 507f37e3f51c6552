/*
 * Checks the numbers behind the towers' shots: the spread of a roll, what raises or lowers damage,
 * the cool-down, and what each projectile passes on to its victims. Some tests ask the tower for
 * rolls directly, others fire at dummies and compare the noted hits with the tower's damage. Each
 * test gets a new fixture and with it a newly filled hub, but cases within one test share it and
 * have to clear away their own dummies and towers. Where chance decides, many rolls are taken and
 * the bounds are wide.
 */
#include <algorithm>

#include "core/relic_table.hpp"
#include "core/stat_data.hpp"
#include "core/tower_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "firing_range.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "towers/elemental_shells.hpp"

namespace hw {
namespace {

using Towers = FiringRange;
using Projectiles = FiringRange;

const Vec3 kInRange{10, 0, 0};

// Divides out the tower's damage, so that the same bounds fit towers of any level and kind.
float ratio(float damage, int base) {
    return damage / static_cast<float>(base);
}

TEST_F(Towers, RollFromThreeFifthsOfTheirDamageWithTheirOwnElementAndCriticalChance) {
    const auto tower = build("flame_tower:0");
    tower->UnitInit(50);
    float least = 10, most = 0;
    int criticals = 0;
    tower->Critical = 0;
    for (int roll = 0; roll < 400; ++roll) {
        // The ice and the blood asked for here must not come back: this tower puts its own element
        // and kind of death in their place.
        const DamageInfo hit = tower->getDamage(SpellProperty::ICE, DeathKind::Blood, 0);
        least = std::min(least, ratio(hit.Damage, tower->Damage));
        most = std::max(most, ratio(hit.Damage, tower->Damage));
        EXPECT_EQ(hit.property, SpellProperty::FIRE);
        EXPECT_EQ(hit.GetD, DeathKind::Explosion);
        EXPECT_FLOAT_EQ(hit.PropertyRate, tower->MagicDamage);
        criticals += hit.Cri;
    }
    EXPECT_EQ(criticals, 0);
    EXPECT_GE(least, 0.6f - 1e-3f);
    // The extremes of 400 rolls have to come close to both ends, which shows that the whole span
    // from 0.6 to 1.05 is used and not just a part of it.
    EXPECT_LT(least, 0.62f);
    EXPECT_LE(most, 1.05f + 1e-3f);
    EXPECT_GT(most, 1.03f);

    tower->Critical = 0.3f;
    for (int roll = 0; roll < 400; ++roll) {
        // The last argument is added to 1 to scale the roll, so -0.5 halves it to between 0.3 and
        // 0.525. A critical hit is divided by its factor first, so that both kinds fit the same
        // bounds.
        const DamageInfo hit = tower->getDamage(SpellProperty::NONE, DeathKind::Normal, -0.5f);
        criticals += hit.Cri;
        const float share = ratio(hit.Damage, tower->Damage) / (hit.Cri ? tower->CriticalDamage : 1);
        EXPECT_GE(share, 0.3f - 1e-3f);
        EXPECT_LE(share, 0.525f + 1e-3f);
    }
    // The count goes on from the first loop, which must have left it at 0. A chance of 0.3 gives
    // 120 in 400 with a deviation of about 9.
    EXPECT_GE(criticals, 95);  // about 120
    EXPECT_LE(criticals, 145);
    // A chance above 1 makes every hit critical, and a scale of -1 leaves no damage at all.
    tower->Critical = 1.01f;
    EXPECT_TRUE(tower->getDamage(SpellProperty::NONE, DeathKind::Normal, 0).Cri);
    EXPECT_EQ(tower->getDamage(SpellProperty::NONE, DeathKind::Normal, -1).Damage, 0);
}

// Fire adds its rate of a half to the 100, which makes 150, while ice adds nothing to a fire
// tower's loss. Armour then takes off its fraction: 150 less a fifth is 120.
TEST_F(Towers, TakeMoreFromTheirOwnElementAndLoseWhatTheirArmourLetsThrough) {
    const struct {
        SpellProperty element;
        float armor;
        int lost;
    } cases[] = {{SpellProperty::FIRE, 0, 150}, {SpellProperty::ICE, 0, 100}, {SpellProperty::FIRE, 0.2f, 120}};
    for (const auto& [element, armor, lost] : cases) {
        const auto tower = build("flame_tower:0");
        tower->UnitInit(50);
        tower->Armor = armor;
        const int before = tower->HP;
        tower->NormalHit({.Damage = 100, .PropertyRate = 0.5f, .Who = {}, .property = element}, false);
        EXPECT_EQ(before - tower->HP, lost) << toInt(element) << ", armour " << armor;
        tower->DestroyObject();
    }
}

// The two bonuses are added, not multiplied: 20 points and a relic of 0.1 give 1 + 0.4 + 0.1 =
// 1.5, where a product would give 1.54.
TEST_F(Towers, DamageGrowsByAFiftiethForEachHallPointAndByTheRelic) {
    const TowerStat& row = hub().enemyManager->towerDataBase->get(0);
    const int base = statData::GetTowerXPStat(60, row.towerType).Damage;
    const struct {
        int points;
        float relic, factor;
    } cases[] = {{0, 0, 1}, {10, 0, 1.2f}, {0, 0.3f, 1.3f}, {20, 0.1f, 1.5f}};
    for (const auto& [points, relic, factor] : cases) {
        // Both values have to stand in the hub before UnitInit works out the damage. Every case
        // sets both, so nothing carries over from the one before.
        hub().defenceUIManager->Wisdomsave.HallPoint[1] = points;
        hub().RelicsValue[RelicRow::kTower] = relic;
        const auto tower = build("arrow_tower:0");
        tower->UnitInit(60);
        // Damage is a whole number, hence the tolerance of 1.
        EXPECT_NEAR(tower->Damage, static_cast<float>(base) * factor, 1) << points << " points, relic " << relic;
    }
}

TEST_F(Towers, InTheArenaTheyDealAQuarterAndStandThreeTimesLonger) {
    const TowerStat& row = hub().enemyManager->towerDataBase->get(0);
    const TowerXP stats = statData::GetTowerXPStat(50, row.towerType);
    const float perRelic = hub().uIManager->costumeManager->relicsDatabase->Get(RelicRow::kTower).AblityValue;
    // These points raise the damage of our own towers only; the rival's tower gets its 5 points
    // and its 40 as arguments.
    hub().defenceUIManager->Wisdomsave.HallPoint[1] = 10;
    const auto placed = build("arrow_tower:0"), ours = build("arrow_tower:0"), theirs = build("arrow_tower:0");
    placed->UnitInit(50);
    ours->AllyDefenceInit(50);
    theirs->EnemyDefenceInit(50, 5, 40);

    // The quarter is taken from the damage with the hall's bonus already in it, and the fraction
    // is cut off.
    EXPECT_EQ(ours->Damage, static_cast<int>(static_cast<float>(placed->Damage) * 0.25f));
    const auto d = static_cast<float>(stats.Damage);
    // The rival's relic share is 40 times the table's value for each, and its 5 points add a
    // tenth. The casts and the order of the sum matter here, because the comparison is exact and
    // floats added in another order may round differently.
    const float rival = static_cast<float>(40 * stats.Damage) * perRelic + (d * (5 * 0.02f) + d);
    EXPECT_EQ(theirs->Damage, static_cast<int>(static_cast<float>(static_cast<int>(rival)) * 0.25f));
    for (const auto& tower : {ours, theirs}) {
        // The factor is 3.2, and the full health in OriHP has to grow along with HP.
        EXPECT_EQ(tower->HP, static_cast<int>(static_cast<float>(stats.HP) * 3.2f));
        EXPECT_FLOAT_EQ(tower->OriHP, static_cast<float>(tower->HP));
    }
}

TEST_F(Towers, ATurretReachesHalfTheSquaredRangeAndStrikesCriticallyAFifthOfTheTime) {
    // The range in the table is squared, so half of it shortens the reach to about 0.71 of the
    // arrow tower's. The dummy stands 0.2 to either side of that distance in turn.
    const float reach = std::sqrt(static_cast<float>(hub().enemyManager->towerDataBase->get(0).AttackRange / 2));
    const auto enemy = enemyAt({0, 0, reach + 0.2f});
    const auto turret = build("turret");
    turret->object().setActive(true);
    turret->GunSkill(100, 5);
    runSeconds(2);
    EXPECT_TRUE(enemy->isUntouched());
    enemy->transform().setPosition({0, 0, reach - 0.2f});
    runSeconds(2);
    EXPECT_FALSE(enemy->isUntouched());

    int criticals = 0;
    float hardest = 0;
    for (int roll = 0; roll < 1000; ++roll) {
        const DamageInfo hit = turret->getDamage(SpellProperty::NONE, DeathKind::Normal, 0);
        criticals += hit.Cri;
        hardest = std::max(hardest, hit.Damage);
    }
    // A normal hit ends at 105, so only a critical one with a roll above 1 gets past 150. The top
    // is 100 * 1.05 * 1.5 = 157.5.
    EXPECT_GT(hardest, 150);  // critical hits are half as hard again
    EXPECT_LE(hardest, 157.5f + 1e-2f);
    // A chance of a fifth gives 200 in 1000 with a deviation of nearly 13.
    EXPECT_GE(criticals, 165);  // about 200
    EXPECT_LE(criticals, 235);
}

TEST_F(Towers, LoseTheShotWhenEveryProjectileIsBusyAndWaitAWholeCoolDownAgain) {
    const auto enemy = enemyAt(kInRange);
    const auto tower = build("arrow_tower:0");
    tower->UnitInit(50);
    // An active projectile counts as busy, so switching them all on leaves the tower none to fire,
    // although an enemy stands in range.
    for (const Ref<Object>& bullet : tower->Bullet) bullet->setActive(true);
    runSeconds(2);
    EXPECT_TRUE(enemy->isUntouched());

    // CoolTime counts up, so a value near zero means that it has just started again. Freeing the
    // projectiles at that moment lets the next wait be measured from its beginning.
    ASSERT_TRUE(runUntil([&] { return tower->CoolTime < 0.01f; }, 2)) << "the lost shot starts the cool-down again";
    for (const Ref<Object>& bullet : tower->Bullet) bullet->setActive(false);
    const float coolDown = tower->towerSinfo->AttackCoolTime;
    // Running out of time is the expected result here and also moves the clock on. Together with
    // the next line it places the shot within a tenth of a second of a full cool-down.
    EXPECT_FALSE(runUntil([&] { return busyProjectiles(*tower) > 0; }, coolDown - 0.1f));
    EXPECT_TRUE(runUntil([&] { return busyProjectiles(*tower) > 0; }, 0.2f));
}

// Six dummies stand close together, so the number poisoned shows the limit of victims, and each of
// those must get the full count of ticks. A share of 0.2 puts a tick between 0.12 and 0.21 of the
// tower's damage.
TEST_F(Projectiles, EveryVictimOfTheirDamageOverTimeGetsAllItsTicks) {
    const struct {
        const char* tower;
        int victims, ticks;
        float share;
        bool critical;
        SpellProperty element;
    } cases[] = {
        {"acid_tower:0", 1, 4, 0.25f, false, SpellProperty::POISON},
        {"acid_tower:2", 1, 4, 0.25f, true, SpellProperty::POISON},
        {"acid_tower:11", 3, 4, 0.2f, false, SpellProperty::POISON},
        {"acid_tower:12", 3, 4, 0.2f, true, SpellProperty::POISON},
        {"ballista_tower:21", 1, 5, 0.3f, false, SpellProperty::DARK},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.tower);
        const List<Ref<Dummy>> crowd = crowdAt(kInRange, 6);
        const auto tower = build(expected.tower);
        fireOnce(*tower, *crowd[0]);
        // Set after fireOnce, which resets it to 0, and while the shot is still on its way. With
        // critical hits certain, the cases marked false show damage over time that never turns
        // critical.
        tower->Critical = 1.01f;
        runSeconds(4);

        int poisoned = 0;
        for (const Ref<Dummy>& dummy : crowd) {
            if (dummy->dots.empty()) continue;
            ++poisoned;
            ASSERT_EQ(dummy->ticks.count(), expected.ticks);
            for (const DamageInfo& tick : dummy->ticks) {
                EXPECT_EQ(tick.Cri, expected.critical);
                EXPECT_EQ(tick.property, expected.element);
                const float share = ratio(tick.Damage, tower->Damage) / (tick.Cri ? tower->CriticalDamage : 1);
                EXPECT_GE(share, 0.6f * expected.share - 1e-3f);
                EXPECT_LE(share, 1.05f * expected.share + 1e-3f);
            }
        }
        EXPECT_EQ(poisoned, expected.victims);
        for (const Ref<Dummy>& dummy : crowd) destroy(dummy->object());
        tower->DestroyObject();
        runFrames();
    }
}

TEST_F(Projectiles, EachStrikeTakesItsOwnShareOfTheTowersRoll) {
    const std::pair<const char*, float> cases[] = {
        {"arrow_tower:0", 0},      {"mortar_tower:0", -0.25f}, {"flame_tower:0", -0.2f},
        {"flame_tower:11", -0.1f}, {"flame_tower:21", -0.6f},  {"sun_tower:0", 0},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        const List<Ref<Dummy>> crowd = crowdAt(kInRange, 4);
        const auto tower = build(name);
        List<float> shares;
        for (int shot = 0; shot < 4; ++shot) {
            fireOnce(*tower, *crowd[0]);
            runSeconds(4);
            for (const Ref<Dummy>& dummy : crowd) {
                // Taking the hits out leaves the list empty for the next shot. Dividing by the
                // strike's scale brings them all back to a plain roll: the mortar's 0.45 to 0.7875
                // over 0.75 is 0.6 to 1.05 again.
                for (const DamageInfo& hit : std::exchange(dummy->hits, {}))
                    shares.push_back(ratio(hit.Damage, tower->Damage) / (1 + value));
            }
        }
        // The smallest and largest are read through iterators, which an empty list would not have.
        ASSERT_FALSE(shares.empty());
        EXPECT_GE(*std::ranges::min_element(shares), 0.6f - 1e-3f);
        EXPECT_LE(*std::ranges::max_element(shares), 1.05f + 1e-3f);
        for (const Ref<Dummy>& dummy : crowd) destroy(dummy->object());
        tower->DestroyObject();
        runFrames();
    }
}

TEST_F(Projectiles, ABurstOfPoisonLeavesTheTowerToChooseAgain) {
    for (const auto& [name, choosesAgain] : {std::pair{"acid_tower:0", false}, {"acid_tower:11", true}}) {
        SCOPED_TRACE(name);
        const auto enemy = enemyAt(kInRange);
        const auto tower = build(name);
        fireOnce(*tower, *enemy);
        // The shot was handed its enemy directly, so the tower's own Target has to be waited for.
        // Otherwise an empty one at the start would pass for a target let go.
        ASSERT_TRUE(runUntil([&] { return bool(tower->Target); }, 1));
        // For the plain shell the wait has to run out with the target still held.
        EXPECT_EQ(runUntil([&] { return !tower->Target; }, 3), choosesAgain);
        destroy(enemy->object());
        tower->DestroyObject();
        runFrames();
    }
}

TEST_F(Projectiles, FrostShellsSlowByTheirOwnFactorAndForTheirOwnTime) {
    const struct {
        const char* tower;
        float factor, seconds;
    } cases[] = {{"frost_tower:0", 0.4f, 2}, {"frost_tower:11", 0.25f, 4}, {"frost_tower:21", 0.4f, 2}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.tower);
        const auto enemy = enemyAt(kInRange);
        const auto tower = build(expected.tower);
        fireOnce(*tower, *enemy);
        runSeconds(6);
        // Without this the two loops below would pass on empty lists.
        ASSERT_FALSE(enemy->slows.empty());
        for (const float factor : enemy->slows) EXPECT_FLOAT_EQ(factor, expected.factor);
        for (const float seconds : enemy->slowSeconds) EXPECT_FLOAT_EQ(seconds, expected.seconds);
        destroy(enemy->object());
        tower->DestroyObject();
        runFrames();
    }
}

TEST_F(Projectiles, AFireShellWithMagmaAndAWallPoursMagma) {
    const List<Ref<Dummy>> crowd = crowdAt(kInRange, 8);
    const auto tower = build("flame_tower:11");
    // Every projectile gets a wall beside the magma it already has, so that the shell has to
    // choose between them.
    for (const Ref<Object>& bullet : tower->Bullet)
        bullet->get<FireShoot>()->Wall = buildObject(R"({"active": false})");
    fireOnce(*tower, *crowd[0]);
    // Five seconds leave time for a wall to strike repeatedly, which the count of hits on the
    // first dummy would then show.
    runSeconds(5);
    // Magma strikes four once; a wall would strike five three times.
    EXPECT_EQ(countTouched(crowd), 4);
    EXPECT_EQ(crowd[0]->hits.count(), 1);
}

TEST_F(Projectiles, AWideMortarShellReachesFurther) {
    // A wide burst reaches 4.5 and a dummy's body one further, a little beyond what a burst of 4 would reach.
    for (const auto& [name, reachesFar] : {std::pair{"mortar_tower:0", false}, {"mortar_tower:2", true}}) {
        SCOPED_TRACE(name);
        const auto target = enemyAt(kInRange), near = enemyAt(kInRange + Vec3(0, 0, 2.5f)),
                   far = enemyAt(kInRange + Vec3(0, 0, -5.1f));
        const auto tower = build(name);
        fireOnce(*tower, *target);
        runSeconds(5);
        // Guards the plain shell's case: a shell that never burst would spare the far dummy as
        // well.
        EXPECT_FALSE(near->isUntouched());
        EXPECT_EQ(!far->isUntouched(), reachesFar);
        for (const auto& dummy : {target, near, far}) destroy(dummy->object());
        tower->DestroyObject();
        runFrames();
    }
}

}  // namespace
}  // namespace hw
