/*
 * Works out gold, experience, qualities and slots by plain arithmetic and table lookups, with no
 * dice and no state that changes between calls. Both quality rules read one table of bounds,
 * indexed by the difficulty. A number outside a table gets a default instead of failing.
 */
#include "core/drop_rules.hpp"

#include "platform/base/math.hpp"

namespace hw {
namespace {

using enum UIItemQuality;

struct QualityBounds {
    UIItemQuality itemFloor = Poor, spellFloor = Poor, spellCap = Poor;
};

QualityBounds boundsOf(UIItemQuality difficulty) {
    static const List<QualityBounds> kBounds{{Poor, Poor, Common},        {Common, Poor, Uncommon},
                                             {Common, Common, Rare},      {Uncommon, Uncommon, Epic},
                                             {Uncommon, Rare, Legendary}, {Rare, Rare, Legendary}};
    // An unknown difficulty gets Poor for all three bounds: items keep the picked quality, while
    // spells are held down to Poor.
    return kBounds.hasIndex(toInt(difficulty)) ? kBounds[toInt(difficulty)] : QualityBounds{};
}

}  // namespace

int baseGold(int level, int kind, bool inHunt) {
    const auto l = static_cast<float>(level);
    // At level 10 a common monster gives 25 in a hunt and 28 elsewhere, an elite 84 and a boss
    // 420; the hunt changes only the first.
    switch (kind) {
        case 0: return toInt(l * (inHunt ? 1.2f : 1.5f) + 13);
        case 1: return toInt((l * 1.5f + 13) * 3);
        case 2: return toInt((l * 1.5f + 13) * 15);
        default: return level;
    }
}

int earnedExperience(int experience, bool lost) {
    constexpr float kShareOfALoss = 0.7f;
    return lost ? toInt(static_cast<float>(experience) * kShareOfALoss) : experience;
}

UIItemQuality bestQualityAt(int heroLevel) {
    static constexpr int kFirstLevels[] = {20, 40, 80, 130, 190};  // of Common to Legendary
    // The position counts the thresholds reached: level 19 gives 0, level 20 gives 1 and level 190
    // gives 5.
    return static_cast<UIItemQuality>(std::ranges::upper_bound(kFirstLevels, heroLevel) - kFirstLevels);
}

UIItemQuality itemQualityOn(UIItemQuality difficulty, UIItemQuality picked) {
    return std::max(picked, boundsOf(difficulty).itemFloor);
}

UIItemQuality spellQualityOn(UIItemQuality difficulty, UIItemQuality picked) {
    const QualityBounds bounds = boundsOf(difficulty);
    // std::clamp needs a floor no higher than the cap, so keep that order in each row of the
    // table.
    return std::clamp(picked, bounds.spellFloor, bounds.spellCap);
}

List<ItemType> slotsOfHunt(int huntLevel) {
    using enum ItemType;
    // One line for each area: its even levels, then its odd ones.
    static const List<List<ItemType>> kSlots{
        {HELM, ARM, SHOSE},         {SHOULDER, BELT, WEAPONE},  //
        {TORSO, PANTS, RING},       {HELM, BELT, EARRING},      //
        {SHOULDER, PANTS, EARRING}, {HELM, TORSO, WEAPONE},     //
        {ARM, BELT, PANTS},         {TORSO, BELT, RING},        //
        {SHOULDER, ARM, RING},      {BELT, SHOSE, EARRING},
    };
    // Level 2 of area 3 is 32, so 3 * 2 + 0 = 6, the seventh list. From area 5 on the index leaves
    // the table and the slot is ARM.
    const int index = huntLevel / 10 * 2 + huntLevel % 2;
    return kSlots.hasIndex(index) ? kSlots[index] : List<ItemType>{ARM};
}

}  // namespace hw
