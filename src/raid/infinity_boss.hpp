#pragma once

#include "units/defence_unit.hpp"

namespace hw {

/// A boss of the Infinity room.
class InfinityBoss : public DefenceUnit {};

}  // namespace hw
