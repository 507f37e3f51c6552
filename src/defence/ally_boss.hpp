#pragma once

#include "units/defence_unit.hpp"

namespace hw {

/// An allied boss of the Wave defence.
class AllyBoss : public DefenceUnit {
public:
    void SkillActive();
};

}  // namespace hw
