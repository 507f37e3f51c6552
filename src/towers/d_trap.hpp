#pragma once

#include "towers/abstract_tower.hpp"

namespace hw {

class D_Trap : public AbstractTower {  // TODO(#10)
public:
    bool Specal = false;
};

}  // namespace hw
