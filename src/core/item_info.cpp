/*
 * Converts equipment between a compact roll, whose abilities are parallel lists of numbers, and
 * the full item. Going out, a UIItemInfo is flattened into a LighItemInfo, which refers to its row
 * only by name and quality. Coming back, DeepCopy is called on the table row and lays the roll
 * over a copy of it. Saved and fresh rolls fill the same base, so one DeepCopy serves both.
 */
#include "core/item_info.hpp"

#include "platform/base/math.hpp"

namespace hw {
namespace {

List<SCONDARYAB> prepended(const SCONDARYAB& first, List<SCONDARYAB> rest) {
    rest.insert(rest.begin(), first);
    return rest;
}

float valueOrZero(const List<float>& values, int index) {
    return values.hasIndex(index) ? values[index] : 0;
}

}  // namespace

ItemRoll::ItemRoll(const List<SCONDARYAB>& abilities, float mainPerformance, int set, List<int> gems, int reinforce)
    : GemValue(std::move(gems)), SetInt(set), Reinforce(reinforce), MainPerformance(mainPerformance) {
    // One push to each list per ability keeps the three equally long, with index i meaning the
    // same ability in all of them.
    for (const SCONDARYAB& ability : abilities) {
        Abity.push_back(toInt(ability.second));
        Value.push_back(ability.Value);
        Performance.push_back(ability.ItemPerformance);
    }
}

LighItemInfo::LighItemInfo(std::string name, int quality, const List<SCONDARYAB>& abilities, float mainPerformance,
                           int set, List<int> gems, int reinforce)
    : ItemRoll(abilities, mainPerformance, set, std::move(gems), reinforce), Name(std::move(name)), Quality(quality) {}

LighItemInfo::LighItemInfo(const UIItemInfo& item)
    : LighItemInfo(item.Name, toInt(item.Quality), item.SECOND, item.Main.ItemPerformance, toInt(item.iTEMSEST),
                   item.GemValue, item.Reinforce) {}

// The row's own ability always lands at index 0, ahead of the rolled ones.
SpwanIteminfo::SpwanIteminfo(const SCONDARYAB& first, List<SCONDARYAB> rest, float mainPerformance, int set,
                             List<int> gems, int reinforce)
    : ItemRoll(prepended(first, std::move(rest)), mainPerformance, set, std::move(gems), reinforce) {}

UIItemInfo UIItemInfo::DeepCopy(const ItemRoll& roll) const {
    UIItemInfo item = *this;
    // The base must come from a table row, not a live item: 200 at a factor of 0.5 gives 100, and
    // a second pass over the result would give 50.
    item.Main.Value = toInt(static_cast<float>(Main.Value) * roll.MainPerformance);
    item.Main.ItemPerformance = roll.MainPerformance;
    // A set number outside the enum becomes NONE.
    item.iTEMSEST = enumFromNumber<ITEMSEST>(roll.SetInt).value_or(ITEMSEST::NONE);
    item.GemValue = roll.GemValue;
    item.Reinforce = roll.Reinforce;
    // The copy brought the row's own abilities along; without this the rolled ones would be added
    // after them.
    item.SECOND.clear();
    // Abity alone sets the count. With three abilities but two values, the third gets the value 0
    // instead of a read past the end.
    for (int i = 0; i < roll.Abity.count(); ++i) {
        item.SECOND.push_back({static_cast<SecondaryAbility>(roll.Abity[i]), valueOrZero(roll.Value, i),
                               valueOrZero(roll.Performance, i)});
    }
    return item;
}

}  // namespace hw
