/*
 * Advances each playing system once a frame, gathering hits and finished systems on the way, and
 * acts on both only after the walk. Nothing moves while the frame's time is zero.
 */
#include "platform/particles/particle_world.hpp"

#include "platform/particles/particle_system.hpp"
#include "platform/physics/collision_system.hpp"
#include "platform/scene/time.hpp"

namespace hw {

void ParticleWorld::run(Phase phase) {
    const float seconds = Time::deltaTime();
    if (phase != Phase::Particles || seconds <= 0) return;

    // Game code runs only after the walk, since it may start and stop any system.
    std::vector<std::pair<Ref<Object>, Ref<Object>>> hits;
    std::vector<Ref<ParticleSystem>> done;
    std::vector<Ref<Object>> victims;
    for (const Ref<ParticleSystem>& system : playing_) {
        victims.clear();
        system->advance(seconds, victims);
        for (const Ref<Object>& victim : victims) hits.emplace_back(victim, system->object());
        if (system->isDone()) done.push_back(system);
    }
    for (const auto& [victim, emitter] : hits) reportContact(victim, &Component::onParticleHit, emitter);
    for (const Ref<ParticleSystem>& system : done) {
        // Asked again because a hit's callback may have destroyed the system or replayed it, which
        // sets its clock back to 0, so that it must go on.
        if (system && system->isDone()) system->finish();
    }
}

void ParticleWorld::add(ParticleSystem& system) {
    playing_.emplace_back(system);
}

void ParticleWorld::remove(ParticleSystem& system) {
    std::erase(playing_, &system);
}

}  // namespace hw
