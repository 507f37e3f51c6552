#pragma once

#include "platform/scene/world.hpp"

namespace hw {

class ParticleSystem;

/// Runs the playing particle systems, tells objects what struck them, and ends the systems that are done.
class ParticleWorld : public System {
public:
    void run(Phase phase) override;

    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    const std::vector<Ref<ParticleSystem>>& playing() const { return playing_; }
    /// Particles never draw from the game's dice.
    std::uint64_t nextSeed() { return ++lastSeed_; }

private:
    std::vector<Ref<ParticleSystem>> playing_;
    std::uint64_t lastSeed_ = 0;
};

}  // namespace hw
