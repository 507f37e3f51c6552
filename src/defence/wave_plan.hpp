#pragma once

// How large a wave is and what it brings, from its number alone. Lost waves can take that to 0 and below.
namespace hw {

/// The counts and intervals of a wave's two streams.
struct MonsterSpwanInfo {
    int SumValue = 0;     ///< the monster budget
    int SlimeNumber = 0;  ///< spawns of the first stream
    int NecNumber = 0;    ///< pairs of the second stream
    int BossNumber = 0;   ///< middle bosses in each of the two phases
    float SlimeSpawanTime = 0.5f, NecTime = 1, BossTime = 2;
};

/// How many of each special enemy a wave asks for; the roster may hold fewer.
struct WaveElites {
    int bosses = 0, siegeEngines = 0, siegeTowers = 0, turtles = 0;
};

/// From `lowest` up to but excluding `above`.
struct LevelRange {
    int lowest = 0, above = 0;
};

/// 0 to 2: a greater hall opens more of the field, and draws more monsters.
int waveStepOf(int hallLevel);
/// Which of `sets` sets of enemies is in use; they take turns every 15 waves.
int waveSetOf(int wave, int sets);
/// `bossShare` is the part of the budget that comes as middle bosses, of which the group has `groupSize`.
MonsterSpwanInfo planStreams(int wave, int step, float bossShare, int groupSize);
WaveElites planElites(int wave);
LevelRange enemyLevelsOf(int wave);

}  // namespace hw
