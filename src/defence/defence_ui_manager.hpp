#pragma once

#include "defence/defence_records.hpp"
#include "platform/scene/component.hpp"
#include "units/castle_info.hpp"

namespace hw {

/// One entry of a formation or a deck.
struct UnitBatchSave {
    int Batch = 0;
    int Base = 0;
    int WhatTypes = 0;  ///< 0 tower or trap, 1 soldiers, 2 boss
};

/// Kingdom management.
class DefenceUIManager : public Component {
public:
    void WindowClose();
    static std::string ReturnTimes(int Second);
    void ShowLevelupWindow();
    void ShowPart(int Num);
    bool LevelUP_Loading = true;
    CastleInfo DeckUIReturn();
    void towerLockReleas(int Level);
    void WaveLoadingOn();
    int getPoint(int Num) const { return Wisdomsave.HallPoint[Num]; }

    WisomSave Wisdomsave;
    List<UnitBatchSave> UnitSave;  ///< the formation
    PartLevel PartInfo;

    std::string Able = "check", disAble = "close";  ///< the sprites beside a cost that is met, or not
};

}  // namespace hw
