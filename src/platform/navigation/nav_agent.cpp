#include "platform/navigation/nav_agent.hpp"

#include "platform/navigation/nav_path.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

/// How far from a mesh an object may be put and still be on it. More than one step, or an agent that is
/// switched off and on while it is pushed against a wall would slip through.
constexpr Vec3 kOnMesh{0.6f, 1.5f, 0.6f};
/// From how far a walker off the mesh heads for it first.
constexpr Vec3 kNearMesh{8, 8, 8};
/// A written move up to this long is a step or a push, which walls stop.
constexpr float kLongestStep = 2;
/// One up to this long is a dash, which may cross a wall but not end in one. A longer one is a placement.
constexpr float kLongestDash = 16;
constexpr float kLevelTolerance = 0.25f;
constexpr float kHighestStep = 0.6f;
/// Reach is tested against the stopping distance itself, so the agent stops a little inside it.
constexpr float kStopInside = 0.05f;
constexpr float kArrived = 0.02f;

}  // namespace

HW_COMPONENT(NavAgent);

NavAgent::NavAgent() = default;
NavAgent::~NavAgent() = default;

void NavAgent::describe(Fields& fields) {
    HW_FIELDS(speed, stoppingDistance, radius, acceleration, angularSpeed, updatePosition, updateRotation);
}

void NavAgent::onEnable() {
    world().system<NavigationSystem>().add(*this);
}

void NavAgent::onDisable() {
    world().system<NavigationSystem>().remove(*this);
    clearDestination();
    leaveMesh();
}

void NavAgent::setDestination(Vec3 destination) {
    if (!isLive() || !std::isfinite(squaredLength(destination))) return;
    if (length(flattened(destination - position())) <= kArrived) return clearDestination();
    needsPlan_ = needsPlan_ || destination_ != destination;
    destination_ = destination;
}

void NavAgent::clearDestination() {
    destination_.reset();
    halt();
}

void NavAgent::halt() {
    velocity_ = Vec3(0);
    pace_ = 0;
}

void NavAgent::warp(Vec3 position) {
    object().setPosition(position);
    clearDestination();
    leaveMesh();
}

void NavAgent::leaveMesh() {
    path_.reset();
    needsMesh_ = true;
}

void NavAgent::adoptPosition(NavigationSystem& system) {
    const Vec3 written = position();
    if (written == position_ && !needsMesh_) return;
    const Vec3 shift = written - std::exchange(position_, written);
    if (!updatePosition) return leaveMesh();

    const bool confined = path_ && std::abs(shift.y) <= kLevelTolerance && length(shift) <= kLongestDash;
    if (confined && length(shift) <= kLongestStep) {
        needsPlan_ = true;
    } else if (joinMesh(system)) {
        return;
    } else if (!confined) {
        return path_.reset();
    }
    Vec3 allowed = path_->slideTo(written);
    // A walk follows the ground, while a leap keeps the height that it was given.
    if (shift.y != 0 || std::abs(allowed.y - written.y) > kHighestStep) allowed.y = written.y;
    if (allowed != written) object().setPosition(allowed);
    position_ = position();
}

bool NavAgent::joinMesh(NavigationSystem& system) {
    needsMesh_ = false;
    needsPlan_ = true;
    const auto place = system.nearest(position_, kOnMesh);
    if (place) path_ = std::make_unique<NavPath>(place->mesh, place->point);
    return place.has_value();
}

void NavAgent::walk(NavigationSystem& system, float seconds) {
    if (!destination_ || isStopped || !updatePosition || speed <= 0) return halt();
    bool isLast = true;
    const Vec3 toWaypoint = flattened(nextWaypoint(system, isLast) - position_);
    float room = length(toWaypoint);
    // The destination may lie inside a building, so the stopping distance counts from it and not from the path's end.
    const float beyondStop = length(flattened(*destination_ - position_)) - (stoppingDistance - kStopInside);
    if (isLast) room = std::min(room, beyondStop);
    if (beyondStop <= kArrived || (isLast && room <= kArrived)) return clearDestination();

    const Vec3 heading = normalized(toWaypoint);
    pace_ = std::min(speed, pace_ + acceleration * seconds);
    velocity_ = steeredAroundOthers(heading) * pace_;
    moveTo(position_ + (pace_ * seconds < room ? velocity_ * seconds : heading * room));
    if (updateRotation) {
        object().setRotation(rotateTowards(object().rotation(), fromYaw(yawOf(heading)), angularSpeed * seconds));
    }
}

Vec3 NavAgent::nextWaypoint(NavigationSystem& system, bool& isLast) {
    if (!path_) {
        const auto place = system.nearest(position_, kNearMesh);
        if (!place) return *destination_;
        if (length(flattened(place->point.position - position_)) > kArrived) {
            isLast = false;
            return place->point.position;
        }
        path_ = std::make_unique<NavPath>(place->mesh, place->point);
        needsPlan_ = true;
    }
    if (std::exchange(needsPlan_, false)) path_->plan(*destination_);
    const NavPath::Corner corner = path_->nextCorner();
    isLast = corner.isLast;
    return corner.position;
}

Vec3 NavAgent::steeredAroundOthers(Vec3 heading) const {
    constexpr float kSidestep = 3.5f, kSlowest = 0.2f;
    if (crowding_ == Vec3(0)) return heading;
    const Vec3 side = cross(kUp, heading);
    const float against = std::min(0.0f, dot(crowding_, heading));
    const float aside = dot(crowding_, side);
    // It always gains some ground, so that a ring of standing units cannot shut it out.
    const float forward = std::max(kSlowest, 1 + kSidestep * against);
    const Vec3 steered =
        heading * forward + side * std::clamp(kSidestep * (aside + std::copysign(against, aside)), -1.0f, 1.0f);
    return squaredLength(steered) > 1 ? normalized(steered) : steered;
}

void NavAgent::moveTo(Vec3 target) {
    object().setPosition(path_ ? path_->slideTo(target) : target);
    position_ = position();
}

}  // namespace hw
