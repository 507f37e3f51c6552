#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/scene/object.hpp"

namespace hw {

class GamePlayer;

/// How one fight went.
struct FightReport {
    bool won = false;
    float seconds = 0;
    int heroDeaths = 0;
    float lowestHeroHealth = 1;    ///< as a share
    float lowestCastleHealth = 1;  ///< as a share; of the waves' castle
};

/// The hero's keys in a fight, pressed by a player of modest skill: it walks at the nearest enemy, attacks,
/// casts whatever is ready and drinks when hurt, but never dodges.
class Fighter {
public:
    explicit Fighter(GamePlayer& player) : player_(player) {}

    /// Off, it leaves the hero to automatic defence altogether.
    bool pressesKeys = true;

    /// Fights until `isOver`, and is stuck if that takes more than a quarter of an hour. The caller knows who won.
    /// It asks five times a second, so `isOver` may also press the buttons of a content.
    FightReport fightUntil(const std::function<bool()>& isOver);

private:
    void act();
    void closeIn(const Object& enemy);
    void cast(const Object& enemy);
    /// Holds these keys and no others.
    void hold(const std::set<std::string>& keys);

    GamePlayer& player_;
    std::set<std::string> held_;
};

}  // namespace hw
