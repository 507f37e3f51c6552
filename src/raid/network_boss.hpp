#pragma once

#include "units/defence_unit.hpp"

namespace hw {

/// The boss of a co-op hunt.
class NetworkBoss : public DefenceUnit {
public:
    // TODO(#16)
    void NetworkHp(int /*damage*/, Ref<Transform> /*Temptransform*/) {}
    void networkHp_Fill(float /*Value*/) {}
    void NetworkHeal(int /*Heals*/) override {}
    void NetworkSkill(int /*num*/, Vec3 /*position*/) {}
    void NetgetBossPos(float /*Pos_x*/, float /*Pos_y*/, float /*RotY*/, float /*timeToLerp*/) {}
    void NetworkAttack(int /*RandomAttackValue*/) {}
};

}  // namespace hw
