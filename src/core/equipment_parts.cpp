/*
 * Gives each part one ability and one growth rate by its position in a table; callers must keep
 * the part within 0 to 9.
 */
#include "core/equipment_parts.hpp"

#include "platform/base/list.hpp"

namespace hw {
namespace {

using enum MainAbility;

struct Growth {
    MainAbility ability;
    float rate;
};

const List<Growth> kParts{{DAMAGE, 18},     {ARMOR, 2},    {ARMOR, 2.6f},    {HPVALUE, 0.63f}, {DAMAGE, 10.8f},
                          {HPVALUE, 0.85f}, {ARMOR, 1.4f}, {HPVALUE, 0.52f}, {DAMAGE, 13.2f},  {MPVALUE, 0.25f}};

float HPValue(float UL, int Level) {
    const auto l = static_cast<float>(Level);
    // The rate scales a whole curve here: part 3 at level 0 gives 44 * 0.63 * 1.6, about 44.4.
    return ((l * 105.79f + l * l * 0.4982f) * 0.5f + 44) * UL * 1.6f;
}

}  // namespace

MainAbility abilityOfPart(int part) {
    return kParts[part].ability;
}

float bonusOfPart(int part, int level) {
    const auto [ability, rate] = kParts[part];
    return ability == HPVALUE ? HPValue(rate, level) : static_cast<float>(level) * rate;
}

}  // namespace hw
