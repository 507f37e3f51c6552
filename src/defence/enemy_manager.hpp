#pragma once

#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class CastleUnit;
struct UIUnitDataBase;

/// One placed defence.
struct BuildDefence {
    int Batch = 0;
    int Base = 0;
    int Kind = 0;  ///< 0 tower, 1 unit, 2 boss
    Ref<Object> Defence;
};

/// The wave battle.
class EnemyManager : public Component {
public:
    void StartWave();
    void SettingWave();
    void WaveReset();
    void WaveDestroy();
    void BuildHide();
    void Buildshow();
    void CastlOff();

    int CurrentWave = 0;
    int CurrentWaveMaxMin = 0;  ///< steps back after lost waves in a row
    int CurrentStage = 0;
    Ref<Object> WaveLand;
    Ref<CastleUnit> castleUnit;
    Asset<UIUnitDataBase> EnemyDataBase, EliteEnemyDataBase, HumanDataBase;
    List<hw::BuildDefence> BuildDefence;
};

}  // namespace hw
