#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class NavigationSystem;
class NavPath;

/// Walks its object to a destination over the map's mesh, or straight where there is none. It takes over any
/// position that is written to the object; a level move that would leave the mesh slides along its edge instead.
/// Disabling it drops the destination, and while it is not live, calls do nothing.
class NavAgent : public Component {
public:
    NavAgent();
    ~NavAgent() override;
    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    /// The agent walks until it is within `stoppingDistance`, or as near as it can get, and then forgets it.
    void setDestination(Vec3 destination);
    void clearDestination();
    bool hasDestination() const { return destination_.has_value(); }
    /// Its own position when it has none.
    Vec3 destination() const { return destination_.value_or(position()); }
    /// Puts the object there at once, through walls, and drops the destination. This alone also moves the object
    /// of an agent that is not live, since pooled units are placed before they are switched on.
    void warp(Vec3 position);
    Vec3 velocity() const { return velocity_; }

    float speed = 3.5f;
    float stoppingDistance = 0;
    float radius = 0.6f;  ///< Walkers steer around one another by this much; 0 for none.
    float acceleration = 60;
    float angularSpeed = 720;
    bool updatePosition = true;  ///< Off, the agent neither moves nor confines its object.
    bool updateRotation = true;
    bool isStopped = false;  ///< Waits, and keeps the destination.

private:
    friend class NavigationSystem;

    void halt();
    void leaveMesh();
    void adoptPosition(NavigationSystem& system);
    bool joinMesh(NavigationSystem& system);
    void walk(NavigationSystem& system, float seconds);
    Vec3 nextWaypoint(NavigationSystem& system, bool& isLast);
    Vec3 steeredAroundOthers(Vec3 heading) const;
    void moveTo(Vec3 target);

    std::unique_ptr<NavPath> path_;  ///< Empty off the mesh.
    std::optional<Vec3> destination_;
    Vec3 position_{0};  ///< Where the agent last left its object.
    Vec3 velocity_{0};
    Vec3 crowding_{0};  ///< Points away from the agents that it overlaps.
    float pace_ = 0;
    bool needsMesh_ = true;
    bool needsPlan_ = false;
};

}  // namespace hw
