#include "defence/ally_boss.hpp"

namespace hw {

// TODO(#11)
void AllyBoss::SkillActive() {}

}  // namespace hw
