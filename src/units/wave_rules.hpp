#pragma once

#include "core/unit_stats.hpp"

namespace hw {

class DefenceUnit;

/// Which table and which stat rule a wave unit uses.
enum class WaveRank { Ordinary, Middle, Boss };

struct WaveStats {
    unitInfos motion;
    XPStat stats;
};

/// `isEnemy` only matters to an ordinary unit.
WaveStats waveStats(const std::string& name, WaveRank rank, int level, bool isEnemy = true);

/// Credits the unit's experience and rolls its drop.
void grantWaveKill(const DefenceUnit& unit, WaveRank rank);

}  // namespace hw
