#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class DefenceUnit;

class UnitSpellAction : public Component {  // TODO(#11)
public:
    Ref<DefenceUnit> defenceunit;
    float EffectValue = 0;
};

}  // namespace hw
