#pragma once

#include "raid/elite_monster.hpp"

namespace hw {

/// The elite monster of the Infinity room. Close to death, it tries its spell at every wound.
class InfinityNamed : public EliteMonster {
public:
    InfinityNamed();

private:
    float SkillCheck() override;
    void Setting_HP(int damage) override;
};

}  // namespace hw
