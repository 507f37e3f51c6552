#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Sets up the PvP scene.
class PVPSCRIPT : public Component {};

}  // namespace hw
