#pragma once

#include "platform/scene/component.hpp"
#include "units/damage.hpp"

namespace hw {

/// The base of every spell and automatic attack.
class AbstractSpell : public Component {
public:
    DamageInfo FixedATK();
};

}  // namespace hw
