#pragma once

#include "raid/casting_boss.hpp"

namespace hw {

/// A boss of the Infinity room: weaker than a hunt's, and fought on one device. The room learns of its death
/// by seeing it become inactive.
class InfinityBoss : public CastingBoss {
public:
    InfinityBoss();

    void init(int Level, int Network_Load) override;
    void Death() override;

private:
    Routine UnitPlay();
    Routine fight();
    Routine AutoRotation();
    void getTarget() override;
    float heldBack(float timer, float cooldown) const override;
    void Setting_HP(int damage) override { loseHealth(damage, true); }
};

}  // namespace hw
