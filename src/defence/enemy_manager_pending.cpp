/*
 * Gives members of the wave manager empty bodies, so that calling them changes no state.
 */
#include "defence/enemy_manager.hpp"

namespace hw {

// TODO(#11)
void EnemyManager::StartWave() {}
void EnemyManager::SettingWave() {}
void EnemyManager::WaveReset() {}
void EnemyManager::WaveDestroy() {}
void EnemyManager::BuildHide() {}
void EnemyManager::Buildshow() {}
void EnemyManager::CastlOff() {}

}  // namespace hw
