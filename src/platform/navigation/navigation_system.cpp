/*
 * Runs the agents' frame in fixed stages: bake meshes, take over written positions, measure
 * crowding, walk. Surfaces and agents add and remove themselves as they are switched on and off.
 * Whenever the set of meshes changes, all agents let go of their paths and look for a mesh again
 * in the next stage that adopts positions.
 */
#include "platform/navigation/navigation_system.hpp"

#include "platform/navigation/nav_agent.hpp"
#include "platform/navigation/nav_surface.hpp"
#include "platform/scene/time.hpp"

namespace hw {

void NavigationSystem::run(Phase phase) {
    if (phase != Phase::Agents) return;
    bakeSurfaces();
    for (const Ref<NavAgent>& agent : agents_) agent->adoptPosition(*this);
    // Comes between the two loops so that every agent steers by positions of the same moment,
    // before any has walked.
    measureCrowding();
    const float seconds = Time::deltaTime();
    for (const Ref<NavAgent>& agent : agents_) agent->walk(*this, seconds);
}

void NavigationSystem::add(NavSurface& surface) {
    surfaces_.emplace_back(surface);
    loosenAgents();
}

void NavigationSystem::remove(NavSurface& surface) {
    std::erase(surfaces_, &surface);
    loosenAgents();
}

void NavigationSystem::add(NavAgent& agent) {
    agents_.emplace_back(agent);
}

void NavigationSystem::remove(NavAgent& agent) {
    std::erase(agents_, &agent);
}

std::optional<NavigationSystem::Place> NavigationSystem::nearest(Vec3 point, Vec3 reach) {
    if (!std::isfinite(squaredLength(point))) return std::nullopt;
    std::optional<Place> best;
    for (const Ref<NavSurface>& surface : surfaces_) {
        const std::optional<NavPoint> found = surface->mesh_ ? surface->mesh_->nearest(point, reach) : std::nullopt;
        // Of two maps in one place the later wins: it is the one being played.
        if (found && (!best || distance(found->position, point) <= distance(best->point.position, point))) {
            best = Place{surface->mesh_, *found};
        }
    }
    return best;
}

void NavigationSystem::bakeSurfaces() {
    for (const Ref<NavSurface>& surface : surfaces_) {
        if (!surface->needsBake()) continue;
        surface->bake();
        loosenAgents();
    }
}

void NavigationSystem::loosenAgents() {
    // A path shares ownership of its mesh, so an agent that kept it would go on walking a replaced
    // map. The destination survives.
    for (const Ref<NavAgent>& agent : agents_) agent->leaveMesh();
}

void NavigationSystem::measureCrowding() {
    bodies_.clear();
    float widest = 0;
    for (const Ref<NavAgent>& agent : agents_) {
        // Cleared before the check below, so an agent that is skipped does not keep an old push.
        agent->crowding_ = Vec3(0);
        if (agent->radius <= 0 || !std::isfinite(agent->position_.x)) continue;
        bodies_.push_back({agent->position_, agent.get()});
        widest = std::max(widest, agent->radius);
    }
    std::ranges::stable_sort(bodies_, {}, [](const Body& body) { return body.position.x; });
    for (auto a = bodies_.begin(); a != bodies_.end(); ++a) {
        // Agents are sorted by x, so the scan can stop at the farthest x where even the widest one
        // could overlap: radius 0.6 and widest 1 at x = 0 give 1.6.
        const float lastX = a->position.x + a->agent->radius + widest;
        for (auto b = a + 1; b != bodies_.end() && b->position.x < lastX; ++b) {
            const float room = a->agent->radius + b->agent->radius;
            const Vec3 apart = b->position - a->position;
            // Height counts here though the push is level, so agents on different floors leave
            // each other alone.
            if (squaredLength(apart) >= room * room) continue;
            const float gap = length(flattened(apart));
            // Agents on the same spot have no direction between them, so one is made from the
            // index, which differs for each `b`.
            const Vec3 away = gap > 1e-3f ? flattened(apart) / gap : fromYaw(137.5f * (b - bodies_.begin())) * kRight;
            // The push grows from 0 at first touch to 1 at the same spot: two agents of radius 0.6
            // standing 0.3 apart get 1 - 0.3 / 1.2 = 0.75 each.
            a->agent->crowding_ -= away * (1 - gap / room);
            b->agent->crowding_ += away * (1 - gap / room);
        }
    }
}

}  // namespace hw
