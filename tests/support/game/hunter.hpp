#pragma once

#include "support/game/game_test.hpp"

namespace hw {

class NetworkHuntwave;

/// The spawner of the running hunt.
NetworkHuntwave& huntwave();

/// Plays a hunt with the pointer and the keys.
class Hunter {
public:
    explicit Hunter(GamePlayer& player) : player_(player) {}

    /// From the Wave through the hunt picker, until the monsters have started. All three count from 0.
    void enter(int area, int level, int difficulty = 0);
    /// The corners of the area's trail, from the start to the boss's ground.
    static List<Vec3> trail();
    /// Walks straight there and fights whatever comes near; gives up when the hunt is over.
    void advanceTo(Vec3 goal, TestPlayer::Seconds limit = 120s);
    /// A quarter of a second of it; false once it is there with no foe in sight.
    bool advanceStep(Vec3 goal);

private:
    void steer(Vec3 way, TestPlayer::Seconds duration);

    GamePlayer& player_;
    int blows_ = 0;
};

}  // namespace hw
