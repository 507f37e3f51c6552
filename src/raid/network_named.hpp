#pragma once

#include "raid/elite_monster.hpp"

namespace hw {

/// The elite monster of a hunt.
class NetworkNamed : public EliteMonster {
public:
    NetworkNamed();
};

}  // namespace hw
