#pragma once

#include "raid/network_huntwave.hpp"

namespace hw {

/// Drives the hunt scene: it turns the level chosen in the lobby into an area, a map and a monster level, and
/// starts the matchmaking.
class NetworkHunt : public Component {
public:
    HuntMap HuntStage;                     ///< the areas, each with a `NetworkHuntwave`
    Ref<NetworkHuntwave> networkHuntwave;  ///< of the running area

    void describe(Fields& fields) override;
    void start() override;

    /// The monsters' level for a level of the lobby, at the chosen difficulty.
    static int HuntLevelCalcul(int levels);
    void Runs();
    void EnemyDestory();
    void DeathEnemy(int Num);
};

}  // namespace hw
