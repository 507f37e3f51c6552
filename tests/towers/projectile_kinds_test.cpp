// What each kind of projectile does on arrival that a crowd count does not show: second strikes, the beams' heat,
// reach and thunder, the warhead's blast and the swift bolt.

#include <algorithm>

#include "firing_range.hpp"
#include "towers/beams.hpp"

namespace hw {
namespace {

using Projectiles = FiringRange;

const Vec3 kInRange{10, 0, 0};

// Puts a hit in terms of the tower's own damage: a full roll lies between 0.6 and 1.05, so a
// strike at half a roll lies between 0.3 and 0.525.
float share(const DamageInfo& hit, const D_TowerShoot& tower) {
    return hit.Damage / static_cast<float>(tower.Damage);
}

/// Runs frame by frame and hands over the hits that each frame brought, in their order.
List<List<DamageInfo>> hitsByFrame(Dummy& target, float seconds) {
    // Frames without a hit leave no entry, so the list tells which hits came together but not
    // when. The loop counts a sixtieth of a second for each frame, which makes 3.5 seconds about
    // 210 frames.
    List<List<DamageInfo>> frames;
    for (float elapsed = 0; elapsed < seconds; elapsed += 1 / 60.f) {
        runFrames();
        if (!target.hits.empty()) frames.push_back(std::exchange(target.hits, {}));
    }
    return frames;
}

TEST_F(Projectiles, OnlyTheDoubleClassesStrikeTwiceAndAboutOneShotInThree) {
    const struct {
        const char* tower;
        bool doubles;
    } cases[] = {
        {"arrow_tower:0", false}, {"arrow_tower:21", true}, {"cannon_tower:0", false}, {"cannon_tower:2", true}};
    constexpr int kShots = 150;
    for (const auto& [name, doubles] : cases) {
        SCOPED_TRACE(name);
        const auto enemy = enemyAt(kInRange);
        const auto tower = build(name);
        int twice = 0;
        for (int shot = 0; shot < kShots; ++shot) {
            fireOnce(*tower, *enemy);
            // The next shot uses the same projectile, and a second strike has to land before the
            // hits are counted.
            ASSERT_TRUE(runUntil([&] { return busyProjectiles(*tower) == 0; }, 3));
            ASSERT_GE(enemy->hits.count(), 1);
            ASSERT_LE(enemy->hits.count(), 2);
            twice += enemy->hits.count() == 2;
            enemy->hits.clear();
        }
        if (doubles) {
            // About 52 in 150 has a standard deviation of nearly 6, so these bounds leave some
            // three deviations on either side and chance rarely breaks them.
            EXPECT_GE(twice, 35);  // about 52 in 150
            EXPECT_LE(twice, 70);
        } else {
            EXPECT_EQ(twice, 0);
        }
        // The next case places its dummy on the same spot, so the old one must be gone or it could
        // take the shot.
        destroy(enemy->object());
        tower->DestroyObject();
        runFrames();
    }
}

// With two hits, the first is the extra one at half a roll, from 0.3 to 0.525, and the last is the
// main one at three quarters, from 0.45 to 0.7875. With a single hit, front and back are the same
// main strike.
TEST_F(Projectiles, TheDoubleMortarStrikesHalfARollBeforeItsThreeQuarters) {
    const List<Ref<Dummy>> crowd = crowdAt(kInRange, 4);
    const auto tower = build("mortar_tower:21");
    int victims = 0, twice = 0;
    float hardestExtra = 0;
    for (int shot = 0; shot < 40; ++shot) {
        fireOnce(*tower, *crowd[0]);
        runSeconds(3);
        for (const Ref<Dummy>& dummy : crowd) {
            List<DamageInfo> hits = std::exchange(dummy->hits, {});
            ASSERT_GE(hits.count(), 1);
            ASSERT_LE(hits.count(), 2);
            ++victims;
            EXPECT_GE(share(hits.back(), *tower), 0.75f * 0.6f - 1e-3f);
            EXPECT_LE(share(hits.back(), *tower), 0.75f * 1.05f + 1e-3f);
            if (hits.count() == 1) continue;
            ++twice;
            hardestExtra = std::max(hardestExtra, share(hits.front(), *tower));
            EXPECT_GE(share(hits.front(), *tower), 0.5f * 0.6f - 1e-3f);
        }
    }
    // Forty shots at four dummies, each struck every time.
    EXPECT_EQ(victims, 160);
    EXPECT_GE(twice, 38);  // about 56 in 160
    EXPECT_LE(twice, 76);
    EXPECT_LE(hardestExtra, 0.5f * 1.05f + 1e-3f);
    // Half of a fixed damage would never pass 0.5. Only half of a roll that itself goes above 1
    // does, and with dozens of extra strikes one such roll is all but certain.
    EXPECT_GT(hardestExtra, 0.5f);
}

// The heat is added to 1 and grows from the first tick on: 1.375, 1.75, 2.125, then 2.5 for the
// remaining three of the six. The first tick may thus deal 0.825 to about 1.44 of the tower's
// damage, and the last 1.5 to 2.625.
TEST_F(Projectiles, TheBurningBeamHeatsByThreeEighthsATickUpToHalfAgain) {
    for (int beam = 0; beam < 10; ++beam) {
        SCOPED_TRACE(beam);
        const auto enemy = enemyAt(kInRange);
        const auto tower = build("plasma_tower:11");
        fireOnce(*tower, *enemy);
        runSeconds(4.5f);
        ASSERT_EQ(enemy->hits.count(), 6);
        for (int tick = 0; tick < enemy->hits.count(); ++tick) {
            const float heat = 1 + std::min(0.375f * static_cast<float>(tick + 1), 1.5f);
            EXPECT_GE(share(enemy->hits[tick], *tower), 0.6f * heat - 1e-3f) << "tick " << tick;
            EXPECT_LE(share(enemy->hits[tick], *tower), 1.05f * heat + 1e-3f) << "tick " << tick;
        }
        destroy(enemy->object());
        tower->DestroyObject();
        runFrames();
    }
}

TEST_F(Projectiles, ABeamHoldsItsTargetWithinTheTowersRangeAndLetsGoBeyondIt) {
    for (const char* name : {"plasma_tower:0", "storm_tower:0"}) {
        SCOPED_TRACE(name);
        const auto tower = build(name);
        tower->UnitInit(100);
        // AttackRange holds a squared distance. The dummy's body still overlaps the range when it
        // stands 0.3 beyond, so the test also shows that the distance to its position decides.
        const float reach = std::sqrt(static_cast<float>(tower->towerSinfo->AttackRange));
        const auto enemy = enemyAt({reach - 0.3f, 0, 0});
        fireOnce(*tower, *enemy);
        runSeconds(1.5f);
        ASSERT_FALSE(enemy->hits.empty()) << "just within its range";
        ASSERT_EQ(busyProjectiles(*tower), 1);

        enemy->transform().setPosition({reach + 0.3f, 0, 0});
        // The beam gets two frames to notice the move, and hits from those frames are thrown away.
        runFrames(2);
        enemy->hits.clear();
        runSeconds(2);
        EXPECT_TRUE(enemy->hits.empty()) << "just beyond it";
        EXPECT_EQ(busyProjectiles(*tower), 0);
        destroy(enemy->object());
        tower->DestroyObject();
        runFrames();
    }
}

TEST_F(Projectiles, ThunderStrikesHalfAndAThirdOfARollMoreWhileItsFlashIsDark) {
    const auto enemy = enemyAt(kInRange);
    const auto tower = build("storm_tower:21");
    int plain = 0, thundering = 0;
    for (int shot = 0; shot < 3; ++shot) {
        fireOnce(*tower, *enemy);
        for (const List<DamageInfo>& frame : hitsByFrame(*enemy, 3.5f)) {
            if (frame.count() == 1) {
                ++plain;
                continue;
            }
            // Thunder adds two strikes to the beam's own within the same frame, in the order of
            // the shares below: 0.6 to 1.05, then 0.3 to 0.525, then 0.18 to 0.315.
            ASSERT_EQ(frame.count(), 3);
            ++thundering;
            const float shares[] = {1, 0.5f, 0.3f};
            for (int strike = 0; strike < 3; ++strike) {
                EXPECT_GE(share(frame[strike], *tower), 0.6f * shares[strike] - 1e-3f) << strike;
                EXPECT_LE(share(frame[strike], *tower), 1.05f * shares[strike] + 1e-3f) << strike;
            }
        }
    }
    // Both kinds of frame must occur, or the test would pass without having seen thunder, or with
    // thunder at every tick.
    EXPECT_GT(thundering, 0);
    EXPECT_GT(plain, 0) << "no thunder while the last flash shows";
}

TEST_F(Projectiles, TheWarheadBlastsThreeWithinFourOfWhereItsTargetStood) {
    const auto target = enemyAt(kInRange);
    const List<Ref<Dummy>> around{enemyAt(kInRange + Vec3(3, 0, 0)), enemyAt(kInRange + Vec3(-3, 0, 0)),
                                  enemyAt(kInRange + Vec3(0, 0, 3)), enemyAt(kInRange + Vec3(0, 0, -3))};
    // A blast of 4 touches bodies whose middle is up to 5 away, so 5.5 is just out of reach while
    // the four at 3 are well inside.
    const auto far = enemyAt(kInRange + Vec3(0, 0, 5.5f));
    const auto tower = build("missile_tower:21");
    fireOnce(*tower, *target);
    runSeconds(5);
    const int struckAround = countTouched(around);
    // Counts dummies, not hits: three of the four around plus the target, less one for the
    // missile's own strike, gives 3.
    EXPECT_EQ(struckAround + !target->isUntouched() - 1, 3) << "the missile strikes its target, the blast three";
    EXPECT_GE(struckAround, 2);
    EXPECT_TRUE(far->isUntouched());
}

TEST_F(Projectiles, TheSwiftBoltFliesTwiceAsFast) {
    int frames[2] = {};
    for (const int swift : {0, 1}) {
        const auto enemy = enemyAt({20, 0, 0});
        const auto tower = build(swift ? "ballista_tower:1" : "ballista_tower:0");
        fireOnce(*tower, *enemy);
        // The cap of 300 frames keeps a bolt that misses from looping forever; the assertion below
        // then reports it.
        while (enemy->hits.empty() && frames[swift] < 300) {
            runFrames();
            ++frames[swift];
        }
        ASSERT_FALSE(enemy->hits.empty());
        destroy(enemy->object());
        tower->DestroyObject();
        runFrames();
    }
    // Flight is measured in whole frames, so the ratio gets a tolerance: 20 frames against 40
    // would be exactly 0.5.
    EXPECT_NEAR(static_cast<float>(frames[1]) / static_cast<float>(frames[0]), 0.5f, 0.1f)
        << frames[1] << " and " << frames[0] << " frames";
}

}  // namespace
}  // namespace hw
