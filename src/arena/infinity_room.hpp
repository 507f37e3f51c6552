#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Drives the Infinity room.
class InfinityRoom : public Component {
public:
    void UnitDestory();
    void infinitySetting();
    /// Goes on with the level, after an advertisement.
    void GoInfinity();
    void LosePlayer();

    Ref<Object> PlayerPos;
};

}  // namespace hw
