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

}  // namespace

MainAbility abilityOfPart(int part) {
    return kParts[part].ability;
}

float bonusOfPart(int part, int level) {
    const auto [ability, rate] = kParts[part];
    const auto l = static_cast<float>(level);
    return ability == HPVALUE ? ((105.79f * l + 0.4982f * l * l) * 0.5f + 44) * rate * 1.6f : l * rate;
}

}  // namespace hw
