#pragma once

#include "defence/defence_records.hpp"
#include "platform/scene/component.hpp"
#include "units/castle_info.hpp"

namespace hw {

/// Kingdom management.
class DefenceUIManager : public Component {
public:
    void WindowClose();
    CastleInfo DeckUIReturn();
    void towerLockReleas(int Level);

    PartLevel PartInfo;
};

}  // namespace hw
