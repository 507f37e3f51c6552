#pragma once

#include <string>

#include "platform/base/list.hpp"
#include "platform/scene/record.hpp"

// The kingdom as it is saved. The names of the records and of their fields are part of the stored format.
namespace hw {

/// The progress of the towers and traps, or of the soldier kinds.
struct LeveAndSkill {
    List<int> Level;        ///< 0 is locked
    List<int> ClassLevel;   ///< the tier reached
    List<int> SelectClass;  ///< the class code: one digit, 1 or 2, for each tier
    HW_RECORD(LeveAndSkill, Level, ClassLevel, SelectClass);

    LeveAndSkill() = default;
    explicit LeveAndSkill(int kinds) : Level(kinds, 1), ClassLevel(kinds, 0), SelectClass(kinds, 0) {}
};

/// The progress of the allied bosses.
struct BossMonsterSave {
    List<int> Quality;        ///< the tier reached
    List<int> QualitySelect;  ///< the class code
    List<int> Level;          ///< 0 is not yet bought
    HW_RECORD(BossMonsterSave, Quality, QualitySelect, Level);

    BossMonsterSave() = default;
    explicit BossMonsterSave(int bosses) : Quality(bosses, 0), QualitySelect(bosses, 0), Level(bosses, 1) {}
};

/// The five buildings and the hall's ability points.
struct WisomSave {
    List<int> BuildLevel = List<int>(5, 0);
    List<double> BuildTime = List<double>(5, 0);  ///< when a construction began, in server milliseconds; 0 for none
    List<int> HallPoint = List<int>(3, 0);        ///< spent on soldiers, towers and bosses
    int HallRemind = 0;                           ///< not yet spent
    HW_RECORD(WisomSave, BuildLevel, BuildTime, HallPoint, HallRemind);
};

/// The ten equipment parts. The gem lists stay empty.
struct PartLevel {
    List<int> Level = List<int>(10, 0);
    List<int> Gem1, Gem2, Gem3;
    HW_RECORD(PartLevel, Level, Gem1, Gem2, Gem3);
};

/// A formation or a deck.
struct BatchSave {
    List<std::string> BatchValue;  ///< "T/n", "U/n" or "M/n"
    List<int> BaseValue;           ///< the slot of each
    HW_RECORD(BatchSave, BatchValue, BaseValue);
};

}  // namespace hw
