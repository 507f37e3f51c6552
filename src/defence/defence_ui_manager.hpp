#pragma once

#include "platform/scene/component.hpp"
#include "units/castle_info.hpp"

namespace hw {

/// Kingdom management.
class DefenceUIManager : public Component {
public:
    void WindowClose();
    CastleInfo DeckUIReturn();
};

}  // namespace hw
