/*
 * Reduces an item to the values a save compares, and tells whether a slot still matches them.
 */
#include "core/slot_snapshots.hpp"

#include "platform/base/math.hpp"

namespace hw {

ItemDummy::ItemDummy(const UIItemInfo& item)
    : ID(std::to_string(item.ID)),
      main{item.Main.Main, toInt(static_cast<float>(item.Main.Value) * item.Main.ItemPerformance)},
      GemValue(item.GemValue.count()),
      Set(toInt(item.iTEMSEST)),
      Reinforce(static_cast<float>(item.Reinforce)) {
    for (const SCONDARYAB& ability : item.SECOND) seconds.push_back({ability.second, ability.effectiveValue()});
}

bool ItemDummy::CompareItem(const UIItemInfo& item) const {
    ItemDummy now(item);
    // Extra abilities are cut off before comparing; an item with fewer than saved still differs.
    if (now.seconds.size() > seconds.size()) now.seconds.resize(seconds.size());
    return !isEmpty() && now == *this;
}

}  // namespace hw
