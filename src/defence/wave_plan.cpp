/*
 * Derives a wave's size, special enemies and levels from its number by plain arithmetic, without
 * state or chance. The hall's level gives the step, which picks the budget that planStreams
 * divides.
 */
#include "defence/wave_plan.hpp"

#include <algorithm>
#include <array>

#include "platform/base/math.hpp"

namespace hw {
namespace {

struct Budget {
    int base, wavesPerMonster, most;
};
// At step 0, wave 100 gets 45 + 20 = 65 monsters, and from wave 275 on the cap of 100 holds.
constexpr std::array<Budget, 3> kBudgetByStep{{{45, 5, 100}, {80, 10, 220}, {150, 20, 350}}};
constexpr int kWavesPerSet = 15;
constexpr int kHighestLevel = 20000;

}  // namespace

int waveStepOf(int hallLevel) {
    return hallLevel <= 2 ? 0 : hallLevel <= 5 ? 1 : 2;
}

int waveSetOf(int wave, int sets) {
    // Clamping keeps a negative wave from giving a negative index. `sets` must not be 0.
    return std::max(wave, 0) / kWavesPerSet % sets;
}

MonsterSpwanInfo planStreams(int wave, int step, float bossShare, int groupSize) {
    const Budget& rule = kBudgetByStep.at(step);
    const int budget = std::min(rule.base + wave / rule.wavesPerMonster, rule.most);
    const auto sum = static_cast<float>(budget);
    return {.SumValue = budget,
            .SlimeNumber = toInt(0.6f * sum),
            .NecNumber = toInt(sum * 0.33f * 0.5f),
            .BossNumber = std::min(toInt(bossShare * sum), groupSize) / 2};
}

// Wave 350 brings 1 boss, 3 engines and 1 tower; it is the first with a tower, as 330 is no
// multiple of 50.
WaveElites planElites(int wave) {
    const bool bringsTowers = wave >= 330 && wave % 50 == 0;
    return {.bosses = wave % 10 == 0 ? wave / 1500 + 1 : 0,
            .siegeEngines = wave % 25 == 0 ? wave / 150 + 1 : 0,
            .siegeTowers = bringsTowers ? wave / 300 : 0,
            .turtles = bringsTowers && wave > 2300 ? wave / 1200 : 0};
}

LevelRange enemyLevelsOf(int wave) {
    return {wave / 2 + 1, std::min(wave / 2 + 6, kHighestLevel)};
}

}  // namespace hw
