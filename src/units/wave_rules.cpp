/*
 * Looks up a wave unit's figures by name and pays out its kill, with the rank choosing the table,
 * the stat rule and the kind of drop request.
 */
#include "units/wave_rules.hpp"

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "core/stat_data.hpp"
#include "core/unit_table.hpp"
#include "defence/enemy_manager.hpp"
#include "units/defence_unit.hpp"

namespace hw {

WaveStats waveStats(const std::string& name, WaveRank rank, int level, bool isEnemy) {
    const Gamemanger& hub = *Gamemanger::gamemanger;
    // Boss reads the elite table. Middle shares the ordinary table but takes its stats from
    // GetMiddleXPStat, as Boss does. A name that the chosen table lacks throws.
    const auto& table = rank == WaveRank::Boss ? hub.enemyManager->EliteEnemyDataBase : hub.enemyManager->EnemyDataBase;
    const unitstats* row = table->GetByID(name);
    if (!row) throw std::out_of_range("no enemy is named " + name);
    return {row->Deep(), rank == WaveRank::Ordinary
                             ? hub.statData->GetXPStat(level, row->UIJobType, isEnemy)
                             : hub.statData->GetMiddleXPStat(level, row->UIJobType, rank == WaveRank::Boss)};
}

void grantWaveKill(const DefenceUnit& unit, WaveRank rank) {
    unit.showDamage->ExpUP(unit.xPStat.EXP);
    unit.showDamage->Request_Wave(unit.overhead(), unit.Level, rank == WaveRank::Ordinary ? 0 : 1);
}

}  // namespace hw
