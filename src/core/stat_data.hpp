#pragma once

#include <array>

#include "core/unit_stats.hpp"
#include "platform/scene/component.hpp"

namespace hw {

/// What the enemies' growth depends on besides their level.
enum class Battlefield {
    EarlyWaves,  ///< the Wave content below wave 100
    LateWaves,
    Elsewhere,
};

/// The rules that give every unit and tower its numbers from a level and a class.
class statData : public Component {
public:
    /// Ordinary units of either side, and middle bosses, elites and bosses, in the content that is running.
    XPStat GetXPStat(int level, UIJobType job, bool enemy) const;
    XPStat GetMiddleXPStat(int level, UIJobType job, bool boss) const;

    static XPStat enemyStats(int level, UIJobType job, Battlefield field);
    static XPStat allyStats(int level, UIJobType job);
    static XPStat eliteStats(int level, UIJobType job, bool boss, Battlefield field);
    static XPStat GetBossAllyXPStat(int level, UIJobType job);
    /// Levels above 500 count as 500.
    static TowerXP GetTowerXPStat(int level, TowerType type);

    /// Damage, HP, armour, magic damage and magic armour; zeros for an unknown class.
    static std::array<float, 5> getRateUnit(UIJobType job);
    /// Damage, critical rate, critical damage and HP.
    static std::array<float, 4> getRateTower(TowerType type);
};

}  // namespace hw
