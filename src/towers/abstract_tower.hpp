#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The base of towers and traps.
class AbstractTower : public Component {};  // TODO(#10)

}  // namespace hw
