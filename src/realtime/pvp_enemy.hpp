#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The avatar of the duel opponent.
class PVPEnemy : public Component {};  // TODO(#15)

}  // namespace hw
