#pragma once

#include "towers/abstract_tower.hpp"

namespace hw {

class D_TowerShoot : public AbstractTower {};  // TODO(#10)

}  // namespace hw
