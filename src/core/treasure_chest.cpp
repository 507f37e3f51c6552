/*
 * Draws loot names from weighted lists and sets the weights of the quality list. The four item
 * methods share one path: reseed the dice, roll a point within the summed weights and return the
 * name of the entry whose span holds it. QualityVave overwrites the weights in HuntTable, so later
 * HuntItem picks follow the last level given.
 */
#include "core/treasure_chest.hpp"

#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

std::string freshPick(const PickList& list) {
    reseedFromClock();
    return list.pick();
}

}  // namespace

std::string PickList::pick() const {
    float total = 0;
    for (const Entry& entry : entries) total += std::max(entry.weight, 0.f);
    return at(dice().range(0.f, total));
}

std::string PickList::at(float point) const {
    float from = 0;
    for (const Entry& entry : entries) {
        const float to = from + std::max(entry.weight, 0.f);
        // Weights 2, 3 and 5 span 0 to 2, 2 to 5 and 5 to 10: point 4 gives the second entry,
        // while exactly 2 lies inside no span and falls to the first.
        if (from < point && point < to) return entry.name;
        from = to;
    }
    return entries.empty() ? "" : entries.front().name;
}

UIItemQuality qualityFromPick(std::string_view name) {
    const std::optional<UIItemQuality> quality = enumFromName<UIItemQuality>(name);
    return quality && *quality <= UIItemQuality::Legendary ? *quality : UIItemQuality::Poor;
}

HW_COMPONENT(TreasureChest);

void TreasureChest::describe(Fields& fields) {
    HW_FIELDS(WaveTable, HuntTable, HuntETC, HuntETC2, InfinityRate);
}

void TreasureChest::checkData() {
    // QualityVave reads both lists with one index.
    if (InfinityRate.qualities.size() != HuntTable.entries.size())
        throw DataError("InfinityRate needs one entry for each of HuntTable");
}

std::string TreasureChest::WaveItem() const {
    return freshPick(WaveTable);
}

std::string TreasureChest::HuntItem() const {
    return freshPick(HuntTable);
}

std::string TreasureChest::HuntIETCtem() const {
    return freshPick(HuntETC);
}

std::string TreasureChest::HuntIETCtem2() const {
    return freshPick(HuntETC2);
}

void TreasureChest::QualityVave(UIItemQuality level) {
    quality = level;
    for (int i = 0; i < HuntTable.entries.count(); ++i) {
        const QualityValue& rate = InfinityRate.qualities[i];
        // Starting from Rate keeps repeated calls from compounding. With Rate 10, IncreasRate 0.5
        // and a level worth 2, entry 0 stays at 10, entry 1 gets 15 and later ones 22.5.
        float& weight = HuntTable.entries[i].weight = rate.Rate;
        // The later an entry stands, the more steps of growth it can take.
        for (int step = 0; step < std::min(toInt(level), i); ++step) weight += weight * rate.IncreasRate;
    }
}

}  // namespace hw
