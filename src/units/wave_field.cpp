/*
 * Answers questions about the battlefield, such as where the castle is and where units spawn or
 * gather, and sets the pace of units that move by the frame.
 */
#include "units/wave_field.hpp"

#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"

namespace hw::WaveField {

Ref<Object> castle() {
    return Gamemanger::gamemanger->enemyManager->castleUnit->object();
}

bool isWithinReach(const Object& defender) {
    return !defender.has<CastleUnitArcher>();
}

Vec3 randomGatherPoint(float height) {
    return {dice().range(30.f, 31.f), height, dice().range(14.5f, 29.5f)};
}
Vec3 randomSiegeSpawn(float height) {
    return {dice().range(140.f, 145.f), height, dice().range(15.f, 30.f)};
}

void Pace::advance() {
    constexpr float kDoubleSpeedPace = 1.6f;
    timer_ += Time::deltaTime();
    // The factor stays at 1 until the first 0.1 s has passed. In double-speed play a step of 0.05
    // then becomes 0.08.
    if (timer_ <= 0.1f) return;
    timer_ = 0;
    factor_ = Gamemanger::gamemanger->ReturnTimes() == kDoubleSpeed ? kDoubleSpeedPace : 1;
}

}  // namespace hw::WaveField
