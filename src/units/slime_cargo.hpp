#pragma once

#include "units/sommone_slime.hpp"

namespace hw {

/// How a carrier throws its slimes.
struct SlimeThrow {
    float flightSeconds;
    float halfGravity;
    /// Each slime's clock runs at a pace drawn anew every frame.
    bool unevenPace;
};

/// The slimes that a siege unit carries, and the places where they rest on it.
class SlimeCargo {
public:
    /// Remembers where the slimes rest now; only the first call counts.
    void load(const List<Ref<SommoneSlime>>& slimes, Ref<Transform> holder);
    /// Lists them among the hub's enemies, so that the wave waits for them.
    void enlist() const;
    /// Ends their lives and puts them back, hidden.
    void stowAll() const;

    /// Shows the first slime that is not on the field, detached at its resting place; empty if all are out.
    Ref<SommoneSlime> takeOne() const;
    /// Throws them all in a fan around `center`, and starts each at `level` as it lands.
    Routine scatter(Vec3 center, SlimeThrow how, int level) const;
    /// Brings down at once those whose flight was cut short.
    void landStragglers(int level) const;

private:
    struct Berth {
        Ref<SommoneSlime> slime;
        Vec3 position;
        Quat rotation;
    };

    void stow(const Berth& berth) const;

    List<Berth> berths_;
    Ref<Transform> holder_;
};

/// Puts the slime on the ground, turned to the castle, and starts it.
void landSlime(SommoneSlime& slime, int level);

}  // namespace hw
