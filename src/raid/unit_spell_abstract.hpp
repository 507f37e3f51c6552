#pragma once

#include "platform/scene/component.hpp"
#include "units/damage.hpp"

namespace hw {

/// The base of the monsters' spells.
class UnitSpellAbstract : public Component {
public:
    DamageInfo getDamage() { return {}; }  // TODO(#16)
};

}  // namespace hw
