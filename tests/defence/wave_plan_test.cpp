/*
 * Pins the numbers behind a defence wave: stream sizes, enemy levels, elites and the set a wave
 * uses. A hall level goes through waveStepOf first, and the resulting step decides the base budget
 * and how fast it grows. The tests share no state and can run in any order.
 */
#include "defence/wave_plan.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace hw {
namespace {

TEST(WavePlan, StreamsGrowWithTheWaveUpToTheStepsCap) {
    // Wave 275 is where the first step tops out: 45 + 275 / 5 = 100, and wave 9000 still gives
    // 100. In these rows slimes are three fifths of the budget, and middle bosses a twentieth, at
    // most 5.
    const struct {
        int wave, hall, budget, slimes, pairs, middleBosses;
    } cases[]{{1, 0, 45, 27, 7, 2},  {0, 2, 45, 27, 7, 2},       {275, 2, 100, 60, 16, 5}, {9000, 2, 100, 60, 16, 5},
              {1, 3, 80, 48, 13, 4}, {1400, 5, 220, 132, 36, 5}, {1, 6, 150, 90, 24, 5},   {4000, 8, 350, 210, 57, 5}};
    for (const auto& expected : cases) {
        const MonsterSpwanInfo plan = planStreams(expected.wave, waveStepOf(expected.hall), 0.1f, 10);
        EXPECT_EQ(std::tuple(plan.SumValue, plan.SlimeNumber, plan.NecNumber, plan.BossNumber),
                  std::tuple(expected.budget, expected.slimes, expected.pairs, expected.middleBosses))
            << "wave " << expected.wave << ", hall " << expected.hall;
    }
}

TEST(WavePlan, TheHallOpensASecondFieldAtLevelThreeAndAThirdAtSix) {
    const int budgets[]{45, 45, 45, 80, 80, 80, 150, 150, 150};
    for (int hall = 0; hall < 9; ++hall) {
        EXPECT_EQ(planStreams(1, waveStepOf(hall), 0.1f, 10).SumValue, budgets[hall]) << "hall " << hall;
    }
    // A step draws one more monster every 5, 10 or 20 waves.
    EXPECT_EQ(planStreams(100, 0, 0.1f, 10).SumValue, 65);
    // The second argument here is the step itself, not a hall level: 80 + 100 / 10 = 90, then 150
    // + 100 / 20 = 155.
    EXPECT_EQ(planStreams(100, 1, 0.1f, 10).SumValue, 90);
    EXPECT_EQ(planStreams(100, 2, 0.1f, 10).SumValue, 155);
}

TEST(WavePlan, EnemiesAreOfFiveLevelsFromHalfTheWave) {
    // The lowest level is wave / 2 + 1 in whole numbers, so 101 gives 51.
    for (const auto& [wave, lowest] : {std::pair{0, 1}, {1, 1}, {2, 2}, {101, 51}, {1000, 501}}) {
        EXPECT_EQ(enemyLevelsOf(wave).lowest, lowest) << "wave " << wave;
        EXPECT_EQ(enemyLevelsOf(wave).above, lowest + 5) << "wave " << wave;
    }
}

TEST(WavePlan, ElitesComeOnTheirOwnWaves) {
    // Neighbouring rows straddle a first appearance: towers between 300 and 350, turtles between
    // 2300 and 2350.
    const struct {
        int wave, bosses, engines, towers, turtles;
    } cases[]{{1, 0, 0, 0, 0},   {0, 1, 1, 0, 0},   {10, 1, 0, 0, 0},    {25, 0, 1, 0, 0},    {300, 1, 3, 0, 0},
              {330, 1, 0, 0, 0}, {350, 1, 3, 1, 0}, {2300, 2, 16, 7, 0}, {2350, 2, 16, 7, 1}, {4000, 3, 27, 13, 3}};
    for (const auto& expected : cases) {
        const WaveElites elites = planElites(expected.wave);
        EXPECT_EQ(std::tuple(elites.bosses, elites.siegeEngines, elites.siegeTowers, elites.turtles),
                  std::tuple(expected.bosses, expected.engines, expected.towers, expected.turtles))
            << "wave " << expected.wave;
    }
}

TEST(WavePlan, SetsTakeTurnsAndNoWaveIndexesOutsideThem) {
    // Sets change every 15 waves and wrap after ten; a negative wave must give 0, since a negative
    // remainder would index before the first set.
    for (const auto& [wave, set] : {std::pair{14, 0}, {15, 1}, {149, 9}, {150, 0}, {0, 0}, {-40, 0}}) {
        EXPECT_EQ(waveSetOf(wave, 10), set) << "wave " << wave;
    }
    EXPECT_EQ(enemyLevelsOf(1).lowest, 1);
    EXPECT_EQ(enemyLevelsOf(1).above, 6);
    // The upper bound stops at 20000: 39996 / 2 + 1 + 5 would be 20004.
    EXPECT_EQ(enemyLevelsOf(39996).above, 20000);
}

}  // namespace
}  // namespace hw
