/*
 * Turns a level number and the sizes of the room's groups into a stage. The divisors are tested
 * from the rarest stage to the most frequent, and the first match decides its kind. Helpers then
 * draw the groups and work out how much of each appears, a share that depends on the level.
 */
#include "arena/infinity_plan.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

using Kind = InfinityMonsterKind;

constexpr int kBossEvery = 37;
constexpr int kEliteEvery = 19;
constexpr int kDefenceEvery = 9;
constexpr int kOrdinaryGroups = 5;
constexpr int kEliteGroups = 4;
/// The unit levels above which the chests are common, uncommon and so on.
constexpr std::array kQualityThresholds{1200, 2560, 4240, 7000, 10000};

InfinityMonsterInfo shareOf(Kind kind, int group, float share, const InfinityGroupSizes& sizes) {
    const int size = sizes[static_cast<std::size_t>(kind)][group];
    // The cap keeps the number within the group's size, because the room uses it to index the
    // group's children. For ordinary groups the uncapped share passes 1 from level 43 on.
    return {kind, group, toInt(static_cast<float>(size) * std::min(share, 1.f))};
}

/// One more group for every hundred levels.
List<InfinityMonsterInfo> planKills(int level, Kind kind, int groups, float share, const InfinityGroupSizes& sizes) {
    // Level 250 asks for three groups; the minimum below stops the demand at the number that can
    // be drawn.
    const int wanted = level / 100 + 1;
    if (wanted >= 5) share /= 2;
    List<InfinityMonsterInfo> monsters;
    for (const int group : Gamemanger::getRandomint(std::min(wanted, groups), 0, groups))
        monsters.push_back(shareOf(kind, group, share, sizes));
    return monsters;
}

/// Once the besiegers' own groups are too few, an ordinary group comes before each of them.
List<InfinityMonsterInfo> planDefence(int level, const InfinityGroupSizes& sizes) {
    const int tier = level / 34;
    const int assaults = tier + 2;
    const float share = (0.1f * static_cast<float>(tier) + 0.3f) / (0.35f * static_cast<float>(assaults));
    const bool paired = assaults > kOrdinaryGroups;
    // Level 36 gives tier 1 and three single assaults. Level 180 gives tier 5 and seven assaults,
    // which become three draws of two entries each, so six groups appear.
    const int groups = paired ? std::min(assaults / 2, kOrdinaryGroups) : assaults;
    List<InfinityMonsterInfo> monsters;
    for (const int group : Gamemanger::getRandomint(groups, 0, kOrdinaryGroups)) {
        if (paired) monsters.push_back(shareOf(Kind::ETC, group, share, sizes));
        monsters.push_back(shareOf(Kind::PartETC, group, share, sizes));
    }
    return monsters;
}

}  // namespace

int infinityUnitLevel(int level) {
    return saturatedSum(saturatedProduct(level, 15), 75);
}

UIItemQuality infinityChestQuality(int unitLevel) {
    // The number of thresholds passed is itself the quality, so the enum's order matters. Level 80
    // has unit level 1275, which passes only 1200 and gives 1; exactly 1200 still gives 0.
    return static_cast<UIItemQuality>(
        std::ranges::count_if(kQualityThresholds, [unitLevel](int threshold) { return unitLevel > threshold; }));
}

InfinityInfos planInfinityLevel(int level, const InfinityGroupSizes& sizes) {
    const auto depth = static_cast<float>(level);
    // Order decides where divisors meet: level 333 is divisible by both 37 and 9, and is a boss
    // stage.
    if (level % kBossEvery == 0) {
        const int bosses = sizes[static_cast<std::size_t>(Kind::Boss)].count();
        return {InfinityPart::BossKill, {{Kind::Boss, dice().range(0, bosses), 1}}};
    }
    if (level % kEliteEvery == 0)
        return {InfinityPart::NamedsKill, planKills(level, Kind::Named, kEliteGroups, 0.01f * depth + 0.07f, sizes)};
    if (level % kDefenceEvery == 0) return {InfinityPart::StatusDefence, planDefence(level, sizes)};
    return {InfinityPart::AllKill, planKills(level, Kind::ETC, kOrdinaryGroups, 0.02f * depth + 0.15f, sizes)};
}

}  // namespace hw
