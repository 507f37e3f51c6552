#include "spells/abstract_spell.hpp"

namespace hw {

DamageInfo AbstractSpell::FixedATK() {
    return {};
}  // TODO(#9)

}  // namespace hw
