#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class DefenceUnit;
class NetworkBoss;

/// Starts the monsters and the boss of a hunt map.
class NetworkHuntwave : public Component {
public:
    // TODO(#16)
    void inits() {}
    /// For a late joiner; the listed monsters are dead already.
    void intis(const List<int>& /*enemys*/) {}
    void BossSommon() {}
    void BossTargetChange(int /*Boss*/, Ref<Transform> /*Target*/) {}
    void UnitTarget(int /*Unit*/, Ref<Transform> /*Target*/) {}

    List<Ref<NetworkBoss>> BOSS;
    List<Ref<DefenceUnit>> Enemys;
};

}  // namespace hw
