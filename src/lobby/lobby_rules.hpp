#pragma once

#include <string_view>

#include "core/item_info.hpp"
#include "defence/request_souce.hpp"

// The lobby's formulas.
namespace hw {

// The materials that the lobby's rules name.
inline constexpr std::string_view kGoldId = "GOLD";
inline constexpr std::string_view kGemId = "GEM";
inline constexpr std::string_view kShardId = "ItemSplit";
inline constexpr std::string_view kJusticeId = "Justice";

inline constexpr int kMostReinforcement = 10;
inline constexpr int kHighestSpellLevel = 100;

/// The base main value of a PvP equipment row; a weapon's depends on the job.
int ReturnMain(ItemType type, int job);
/// The same for an ordinary row; 0 above Legendary.
int ReturnMain(UIItemQuality quality, ItemType type, int job);

/// The main value that a pane shows. `Main.Value` already holds the performance, which counts again here.
int shownMainValue(const UIItemInfo& item);
float secondaryPerformance(const UIItemInfo& item);
int levelOfItem(const UIItemInfo& item);

/// The hero level that an item asks for, and the term that says so.
struct LevelGate {
    int level = 0;
    std::string_view term;
};
LevelGate levelGate(const UIItemInfo& item);

/// How an item in the bag stands against the worn one.
struct Comparison {
    bool betterMain = true;
    bool betterSecondaries = true;
};
Comparison compare(const UIItemInfo& item, const UIItemInfo& worn);

/// Gems and shards for the step up from `reinforcement`.
RequestSouce reinforceCost(int reinforcement);
/// Gems and gold for the step up from `level`.
RequestSouce spellCost(int row, int level);
/// What a spell book that is not needed is worth.
int justiceForBook(UIItemQuality quality);
/// The quality of a material box's content for a draw from 0 to 9,999.
UIItemQuality materialQuality(UIItemQuality box, int draw);

}  // namespace hw
