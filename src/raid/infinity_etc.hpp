#pragma once

#include "raid/monster_unit.hpp"

namespace hw {

/// The ordinary monster of the Infinity room, which chases at any distance.
class InfinityETC : public MonsterUnit {
public:
    InfinityETC();
};

}  // namespace hw
