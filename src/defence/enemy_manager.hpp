#pragma once

#include "platform/scene/component.hpp"

namespace hw {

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
};

}  // namespace hw
