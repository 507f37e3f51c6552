/*
 * Plays a hunt by clicking through its menus and then pressing keys in short steps. Each step
 * looks afresh for the nearest living foe, then walks, strikes or reports that the goal is reached
 * with no foe near. The walking loop repeats steps until that report, the result window or an
 * error. The count of blows carries over between steps and picks the next attack.
 */
#include "support/game/hunter.hpp"

#include "core/gamemanger.hpp"
#include "heroes/warrior.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/visuals/terrain.hpp"
#include "raid/network_hunt.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kSight = 16;
constexpr float kArrived = 3;
constexpr float kSwordReach = 2;
constexpr float kWidestAim = 45;

Ref<Object> nearestFoe() {
    const auto isAlive = [](const Object& foe) { return !foe.get<DefenceUnit>()->isDeath; };
    return nearestEnemy({.from = hub().Player->position(), .squaredRange = kSight * kSight, .accepts = isAlive});
}

}  // namespace

NetworkHuntwave& huntwave() {
    return *hub().networkHunt->networkHuntwave;
}

void Hunter::enter(int area, int level, int difficulty) {
    player_.openMenu("Hunts");
    if (difficulty > 0) {
        player_.click(fmt::format("HunterWindow/Difficulty{}", difficulty));
        player_.click("DifficultyWindow/Yes");
    }
    // The clicks count from the picker's first area, so the picker has to stand there already.
    for (int i = 0; i < area; ++i) player_.click("HunterWindow/Next");
    player_.wait(0.3s);
    player_.shot(fmt::format("hunt-picker-{}", area));
    player_.click(fmt::format("HuntLevel{}", level));
    player_.click("HuntDetail/Enter");
    // The null test comes first because huntwave() dereferences networkHunt.
    player_.waitUntil([] { return hub().networkHunt && huntwave().EnemysNumber > 0; }, 30s, "the monsters");
    player_.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the fade");
    // How the Wave stood when it was left.
    player_.click("ResultWindow/Close");
    player_.wait(1s);
}

List<Vec3> Hunter::trail() {
    List<Vec3> corners;
    for (const Vec2& point : huntwave().get<Terrain>()->plan.paths[0].points) corners.push_back({point.x, 0, point.y});
    return corners;
}

void Hunter::advanceTo(Vec3 goal, TestPlayer::Seconds limit) {
    // The result window is looked at before each step, so a normal return can also mean that the
    // hunt ended short of the goal.
    for (const double end = Time::time() + limit.count(); !hub().ResultWindow->activeSelf() && advanceStep(goal);) {
        if (hub().CurrentContent != Content::Hunt) throw PlayerIsStuck("the hero fell twice");
        if (Time::time() > end)
            throw PlayerIsStuck(fmt::format("did not get to {}, {} from {}, {}", goal.x, goal.z,
                                            hub().Player->position().x, hub().Player->position().z));
    }
}

bool Hunter::advanceStep(Vec3 goal) {
    const PlayerInfo& hero = *hub().playerInfo;
    const Ref<Object> foe = nearestFoe();
    const Vec3 way = flattened((foe ? foe->position() : goal) - hero.position());
    const bool inMelee = foe && hero.object().has<Warrior>();
    // Melee reach is measured to the foe's edge: a collider radius of 1.5 gives 3.5. Other heroes
    // close in to 80% of their range.
    const float reach = inMelee ? kSwordReach + foe->get<SphereCollider>()->radius : hero.Range * 0.8f;
    if (length(way) > (foe ? reach : kArrived)) {
        steer(way, 0.2s);
    } else if (foe) {
        // A warrior strikes the way he faces.
        if (inMelee && angleBetween(hero.transform().forward(), way) > kWidestAim) steer(way, 0.05s);
        if (hero.BarHP->fill() < 0.6f && hero.Potion_30 >= hero.PotionCool) player_.press("potion");
        // Every fourth blow is a spell, each in turn: blows 0, 4, 8 and 12 press spell1 to spell4,
        // and blow 16 starts again at spell1.
        player_.press(blows_ % 4 == 0 ? fmt::format("spell{}", blows_ / 4 % 4 + 1) : "attack");
        ++blows_;
        player_.wait(0.2s);
    } else {
        return false;
    }
    return true;
}

void Hunter::steer(Vec3 way, TestPlayer::Seconds duration) {
    // Close to the sine of 22.5 degrees, which splits headings into eight directions: (0.6, 0.8)
    // holds right and up, (0.3, 0.95) only up.
    constexpr float kDiagonal = 0.38f;
    const Vec3 heading = normalized(way);
    List<std::string> keys;
    if (std::abs(heading.x) > kDiagonal) keys.push_back(heading.x > 0 ? "right" : "left");
    if (std::abs(heading.z) > kDiagonal) keys.push_back(heading.z > 0 ? "up" : "down");
    for (const std::string& key : keys) player_.holdKey(key);
    player_.wait(duration);
    for (const std::string& key : keys) player_.releaseKey(key);
}

}  // namespace hw
