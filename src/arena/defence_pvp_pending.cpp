#include "arena/defence_pvp.hpp"

namespace hw {

// TODO(#17)
void DefencePVP::Swpan(int) {}
void DefencePVP::GoTOAttack(bool) {}

}  // namespace hw
