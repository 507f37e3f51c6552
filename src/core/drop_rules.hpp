#pragma once

#include "core/item_kinds.hpp"
#include "platform/base/list.hpp"

// What decides the worth of a drop, apart from the dice.
namespace hw {

/// Before relics, events and difficulty. Kind 0 is a common monster, 1 an elite and 2 a boss.
int baseGold(int level, int kind, bool inHunt);
/// What the hero keeps of a run's experience.
int earnedExperience(int experience, bool lost);

UIItemQuality bestQualityAt(int heroLevel);
/// A picked quality raised to what the difficulty promises.
UIItemQuality itemQualityOn(UIItemQuality difficulty, UIItemQuality picked);
/// A picked quality held within the difficulty's range.
UIItemQuality spellQualityOn(UIItemQuality difficulty, UIItemQuality picked);
/// The slots of a random item in a hunt; `huntLevel` is the area times 10 plus the level.
List<ItemType> slotsOfHunt(int huntLevel);

}  // namespace hw
