#pragma once

#include "core/item_kinds.hpp"

// What the kingdom's equipment parts give the hero. They are numbered weapon, helm, torso, trousers, arm,
// shoulder, belt, shoes, ring, earring, which is not the order of ItemType.
namespace hw {

inline constexpr int kEquipmentPartCount = 10;

MainAbility abilityOfPart(int part);
/// Before truncation. The HP parts give something even at level 0.
float bonusOfPart(int part, int level);

}  // namespace hw
