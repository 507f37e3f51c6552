#pragma once

#include "units/defence_unit.hpp"

namespace hw {

/// The raid boss.
class BossUnit : public DefenceUnit {};

}  // namespace hw
