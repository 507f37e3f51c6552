/*
 * Computes item values, level gates, costs and box contents from fixed tables and the arguments.
 * Several tables are indexed directly by the number of an item type or a quality, so their order
 * must match those enums. `isOrdinary` and the type check in `mainValue` keep other numbers away
 * from the tables.
 */
#include "lobby/lobby_rules.hpp"

#include "core/gamemanger.hpp"

namespace hw {
namespace {

// Follows the six ordinary qualities, numbered 0 to 5. `isOrdinary` stops at Legendary, so a
// quality never selects this column by itself.
constexpr int kPvpColumn = 6;
/// By item type: Poor to Legendary, then PvP.
constexpr int kMainValues[10][7] = {
    {16, 50, 100, 162, 250, 450, 125},              // HELM
    {900, 1500, 3900, 7800, 13200, 24000, 2400},    // SHOULDER
    {39, 120, 240, 390, 600, 1080, 300},            // TORSO
    {69, 209, 419, 699, 1119, 1679, 262},           // ARM
    {9, 30, 60, 97, 150, 270, 75},                  // BELT
    {1200, 2000, 5200, 10400, 17600, 32000, 3200},  // PANTS
    {900, 1500, 3900, 7800, 13200, 24000, 2400},    // SHOSE
    {100, 300, 600, 1000, 1600, 2400, 375},         // WEAPONE, times the job's factor
    {30, 90, 180, 300, 480, 720, 112},              // RING
    {20, 35, 55, 80, 110, 140, 50},                 // EARRING
};

int mainValue(ItemType type, int column, int job) {
    static const List<float> kJobFactors{0, 2.5f, 2.1f, 2.0f, 2.3f};
    // A type outside the enum would read past the table, so it yields 0 before the lookup.
    if (!enumFromNumber<ItemType>(toInt(type))) return 0;
    const int base = kMainValues[toInt(type)][column];
    if (type != ItemType::WEAPONE) return base;
    // Job 1 in column 2 gives 2.5 * 600 = 1500. Job 0 and a job without a factor give 0.
    return kJobFactors.hasIndex(job) ? toInt(kJobFactors[job] * static_cast<float>(base)) : 0;
}

bool isOrdinary(UIItemQuality quality) {
    return quality >= UIItemQuality::Poor && quality <= UIItemQuality::Legendary;
}

}  // namespace

int ReturnMain(ItemType type, int job) {
    return mainValue(type, kPvpColumn, job);
}

int ReturnMain(UIItemQuality quality, ItemType type, int job) {
    return isOrdinary(quality) ? mainValue(type, toInt(quality), job) : 0;
}

int shownMainValue(const UIItemInfo& item) {
    // Each reinforcement adds a tenth of `Main.Value`: a value of 200 with performance 1.0 and +5
    // shows 200 * 1.5 = 300.
    const float factor = item.Main.ItemPerformance + 0.1f * static_cast<float>(item.Reinforce);
    return toInt(static_cast<float>(item.Main.Value) * factor);
}

float secondaryPerformance(const UIItemInfo& item) {
    float sum = 0;
    for (const SCONDARYAB& ability : item.SECOND) sum += ability.ItemPerformance;
    return sum;
}

int levelOfItem(const UIItemInfo& item) {
    return Gamemanger::itemLevel(item.Quality, item.Main.ItemPerformance, item.SECOND.count(),
                                 secondaryPerformance(item));
}

LevelGate levelGate(const UIItemInfo& item) {
    constexpr LevelGate kGates[] = {
        {}, {20, "LOWLEVEL10"}, {50, "LOWLEVEL30"}, {90, "LOWLEVEL50"}, {140, "LOWLEVEL70"}, {200, "LOWLEVEL90"}};
    // PvP is tested first, so such an item asks for no level whatever its quality. Poor takes the
    // empty first entry, which is level 0 as well.
    return item.PVP || !isOrdinary(item.Quality) ? LevelGate{} : kGates[toInt(item.Quality)];
}

Comparison compare(const UIItemInfo& item, const UIItemInfo& worn) {
    // A different quality settles both answers, even if the lower one has the better performance.
    // Within one quality a tie counts as not better.
    if (item.Quality != worn.Quality) return {item.Quality > worn.Quality, item.Quality > worn.Quality};
    return {item.Main.ItemPerformance > worn.Main.ItemPerformance,
            secondaryPerformance(item) > secondaryPerformance(worn)};
}

RequestSouce reinforceCost(int reinforcement) {
    // Values outside the range cost the same as the nearest end. Step 0 costs 2 gems and 5 shards,
    // step 10 costs 22 and 25.
    const int step = std::clamp(reinforcement, 0, kMostReinforcement);
    return {{std::string(kGemId), std::string(kShardId)}, {2 * step + 2, 2 * step + 5}};
}

RequestSouce spellCost(int row, int level) {
    // Gems are due only when leaving a multiple of ten: level 0 costs 1, level 10 costs 21 / 10 =
    // 2, level 11 none.
    const int gems = level % 10 == 0 ? (level + 11) / 10 : 0;
    const float next = static_cast<float>(level + 1);
    const float goldFactor = row == 0 ? 15.f : 30.f;
    // Gold grows with the cube of the next level: from level 9, row 0 pays 1000 * 15 + 85 = 15,085
    // and any other row 30,085.
    return {{std::string(kGemId), std::string(kGoldId)}, {gems, toInt(next * next * next * goldFactor + 85.f)}};
}

int justiceForBook(UIItemQuality quality) {
    constexpr int kJustice[] = {10, 20, 30, 45, 65, 95};
    return isOrdinary(quality) ? kJustice[toInt(quality)] : 0;
}

UIItemQuality materialQuality(UIItemQuality box, int draw) {
    using enum UIItemQuality;
    // The limits are cumulative: 60, 25, 10 and 5 percent. A draw of 8,499 is still Rare, 8,500 is
    // Epic.
    if (box == Legendary) return draw < 6000 ? Uncommon : draw < 8500 ? Rare : draw < 9500 ? Epic : Legendary;
    if (box == Epic) return draw < 6000 ? Common : draw < 9000 ? Uncommon : Rare;
    // Every box below Epic, and any unknown quality, uses this row.
    return draw < 6000 ? Poor : draw < 9000 ? Common : Uncommon;
}

}  // namespace hw
