#pragma once

#include "units/defence_unit.hpp"

namespace hw {

/// The boss of a co-op hunt.
class NetworkBoss : public DefenceUnit {};

}  // namespace hw
