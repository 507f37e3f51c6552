#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Drives the Infinity room.
class InfinityRoom : public Component {
public:
    void UnitDestory();
    void infinitySetting();
    void LosePlayer();

    Ref<Object> PlayerPos;
};

}  // namespace hw
