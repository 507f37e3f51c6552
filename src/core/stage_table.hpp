#pragma once

#include "core/item_kinds.hpp"
#include "core/table.hpp"

namespace hw {

/// What a hunt level may drop.
struct HuntRootAble {
    bool Item = false;  ///< the loot preview lists the slots; items drop regardless
    bool Relics = false;
    bool Spell = false;
    List<ItemType> itemTypes;
    List<int> AbleSpell;   ///< rows of the spell table, which every job must have
    List<int> AbleRelics;  ///< rows of the relic table
    HW_RECORD(HuntRootAble, Item, Relics, Spell, itemTypes, AbleSpell, AbleRelics);
};

/// One level of a hunt area.
struct StageSmallInfo {
    std::string Icon;
    std::string Title;    ///< a term
    std::string Context;  ///< the term of its description
    hw::HuntRootAble HuntRootAble;
    HW_RECORD(StageSmallInfo, Icon, Title, Context, HuntRootAble);
};

/// One hunt area.
struct StageInfo {
    int ID = 0;
    std::string maps;  ///< the picture of its map
    Rows<StageSmallInfo> stageSmallInfos;
    HW_RECORD(StageInfo, ID, maps, stageSmallInfos);
};

/// Designers' notes on a stage's rewards; no rule reads them.
struct StageReward {
    Resource reward = Resource::ETC;
    std::string Title;
    float Percent = 0;
    HW_RECORD(StageReward, reward, Title, Percent);
};

struct StageList {
    int Power = 0;
    std::string Icon;
    List<StageReward> Reward;
    HW_RECORD(StageList, Power, Icon, Reward);
};

/// The hunt areas, "tables/hunts", each with four levels.
struct StageDatabase {
    Rows<StageInfo> Stage;
    HW_RECORD(StageDatabase, Stage);

    const StageInfo& Get(int index) const { return Stage[index]; }
    const StageInfo* GetID(int id) const {
        return Stage.first([id](const StageInfo& row) { return row.ID == id; });
    }
};

}  // namespace hw
