#include "support/game/hunter.hpp"

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/visuals/terrain.hpp"
#include "raid/network_hunt.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kSight = 16;
constexpr float kArrived = 3;

Ref<Object> nearestFoe() {
    const auto isAlive = [](const Object& foe) { return !foe.get<DefenceUnit>()->isDeath; };
    return nearestEnemy({.from = hub().Player->position(), .squaredRange = kSight * kSight, .accepts = isAlive});
}

}  // namespace

NetworkHuntwave& huntwave() {
    return *hub().networkHunt->networkHuntwave;
}

void Hunter::enter(int area, int level) {
    player_.openMenu("Hunts");
    for (int i = 0; i < area; ++i) player_.click("HunterWindow/Next");
    player_.shot(fmt::format("hunt-picker-{}", area));
    player_.click(fmt::format("HuntLevel{}", level));
    player_.shot(fmt::format("hunt-detail-{}{}", area, level));
    player_.click("HuntDetail/Enter");
    player_.waitUntil([] { return hub().networkHunt && huntwave().EnemysNumber > 0; }, 30s, "the monsters");
    player_.wait(2s);
}

List<Vec3> Hunter::trail() {
    List<Vec3> corners;
    for (const Vec2& point : huntwave().get<Terrain>()->plan.paths[0].points) corners.push_back({point.x, 0, point.y});
    return corners;
}

void Hunter::advanceTo(Vec3 goal, TestPlayer::Seconds limit) {
    for (const double end = Time::time() + limit.count(); !hub().ResultWindow->activeSelf() && advanceStep(goal);) {
        if (Time::time() > end) throw PlayerIsStuck(fmt::format("did not get to {}, {}", goal.x, goal.z));
    }
}

bool Hunter::advanceStep(Vec3 goal) {
    const PlayerInfo& hero = *hub().playerInfo;
    const Ref<Object> foe = nearestFoe();
    const Vec3 way = flattened((foe ? foe->position() : goal) - hero.position());
    if (length(way) > (foe ? std::max(hero.Range * 0.8f, kArrived) : kArrived)) {
        steer(way);
    } else if (foe) {
        player_.press(hero.BarHP->fill() < 0.4f && blows_ % 2 ? "potion" : blows_ % 8 == 0 ? "spell1" : "attack");
        ++blows_;
        player_.wait(0.2s);
    } else {
        return false;
    }
    return true;
}

void Hunter::steer(Vec3 way) {
    constexpr float kDiagonal = 0.38f;
    const Vec3 heading = normalized(way);
    List<std::string> keys;
    if (std::abs(heading.x) > kDiagonal) keys.push_back(heading.x > 0 ? "right" : "left");
    if (std::abs(heading.z) > kDiagonal) keys.push_back(heading.z > 0 ? "up" : "down");
    for (const std::string& key : keys) player_.holdKey(key);
    player_.wait(0.2s);
    for (const std::string& key : keys) player_.releaseKey(key);
}

}  // namespace hw
