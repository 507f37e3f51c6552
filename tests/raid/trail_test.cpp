#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "support/game/hunter.hpp"

namespace hw {
namespace {

using ForestTrail = GameTest;

/// The bank beyond the first bridge looks as open as the trail beside it, so the hero must be able to cross it.
TEST_F(ForestTrail, TheBankBeyondTheFirstBridgeCanBeCrossed) {
    player.startAs({.userName = "Ann", .level = 150});
    Hunter(player).enter(0, 0);
    const Ref<Object> hero = hub().Player;
    const struct {
        Vec3 from;
        List<std::string> keys;
    } walks[] = {{{-69, 0, -51}, {"right"}}, {{-68, 0, -52}, {"right"}}, {{-68, 0, -52}, {"right", "up"}}};
    for (const auto& walk : walks) {
        hero->setPosition(walk.from);
        player.wait(0.2s);
        const Vec3 from = hero->position();
        for (const std::string& key : walk.keys) player.holdKey(key);
        player.wait(0.3s);
        for (const std::string& key : walk.keys) player.releaseKey(key);
        EXPECT_GT(hero->position().x - from.x, 1) << walk.from.x << ", " << walk.from.z << " " << walk.keys.count();
    }
}

}  // namespace
}  // namespace hw
