#pragma once

#include "core/gamemanger.hpp"
#include "support/game/game_test.hpp"
#include "units/combat.hpp"

namespace hw {

inline Ref<Object> nearestFoe() {
    return nearestEnemy({hub().Player->position()});
}

/// A moment of fighting with the keys: the attack is held, and the hero walks at a foe that is out of `reach`.
inline void fightForAMoment(GamePlayer& player, float reach) {
    const Ref<Object> foe = nearestFoe();
    const Vec3 way = foe ? foe->position() - hub().Player->position() : Vec3(0);
    const bool sideways = std::abs(way.x) > std::abs(way.z);
    const std::string key = sideways ? (way.x > 0 ? "right" : "left") : (way.z > 0 ? "up" : "down");
    player.holdKey("attack");
    if (length(way) > reach) player.holdKey(key);
    player.wait(0.3s);
    player.releaseKey(key);
    player.releaseKey("attack");
}

}  // namespace hw
