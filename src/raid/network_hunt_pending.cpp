#include "raid/network_hunt.hpp"

namespace hw {

// TODO(#16)
void NetworkHunt::EnemyDestory() {}

}  // namespace hw
