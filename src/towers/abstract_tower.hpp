#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The base of towers and traps.
class AbstractTower : public Component {  // TODO(#10)
public:
    virtual void UnitInit(int /*Level*/) {}
    virtual void LevelUp(int /*Level*/) {}
    /// Ends the flight of all its projectiles.
    virtual void pauseProjectiles() {}
};

}  // namespace hw
