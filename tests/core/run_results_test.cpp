#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

using RunResults = GameTest;

/// What a lost run keeps of its gold and gems, as the result window leaves it for the crediting.
TEST_F(RunResults, ALostRunKeepsHalfItsGoldAndGemsOnlyInAHunt) {
    player.startAs({.userName = "Ann", .level = 30});
    ContentManager& results = *hub().contentManager;
    const auto kept = [&](const char* name) {
        const auto found = std::ranges::find(results.saveResource, name, &SaveReward::Name);
        return found == results.saveResource.end() ? -1 : found->Num;
    };
    const struct {
        std::function<void()> lose;
        int gold, gems;
    } cases[] = {
        {[&] { results.ResultHunt(0, 0, 0, true); }, 17, 1},
        {[&] { results.ResultStage(0, 0, 0, 0, true); }, 17, 0},
        {[&] { results.ResultWave(0, 0, 0, 0, false, true); }, 17, 3},
        {[&] { results.ResultHunt(0, 0, 0, false); }, 35, 3},
    };
    for (const auto& [lose, gold, gems] : cases) {
        ShowDamage& run = *hub().DamageCanvas;
        run.ResetReward();
        run.ConfirmResource(Resource::ETC, "GOLD", 35);
        run.ConfirmResource(Resource::ETC, "GEM", 3);
        lose();
        EXPECT_EQ(std::pair(kept("GOLD"), kept("GEM")), std::pair(gold, gems));
    }
}

}  // namespace
}  // namespace hw
