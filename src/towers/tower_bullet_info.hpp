#pragma once

#include "platform/scene/object.hpp"

namespace hw {

class D_TowerShoot;

/// A tower's pooled projectile. It is free while its object is inactive, and deactivates that when it is done.
class TowerBulletInfo {
public:
    /// Ends the shot where it is, without a hit.
    virtual void Pause() = 0;
    /// Its tower is going.
    virtual void Destroy() = 0;
    virtual void Shoot(Ref<Transform> Target) = 0;
    /// At every set-up and level-up of the tower, also in mid flight.
    virtual void init(Ref<D_TowerShoot> Shooter) = 0;

protected:
    ~TowerBulletInfo() = default;
};

}  // namespace hw
