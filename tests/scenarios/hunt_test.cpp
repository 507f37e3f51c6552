#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/sound/sound_stage.hpp"
#include "platform/ui/image.hpp"
#include "raid/network_huntwave.hpp"
#include "support/game/hunter.hpp"

namespace hw {
namespace {

struct Outing {
    const char* name;
    int area, level;
    Job job;
    int heroLevel;
};

class SoloHunt : public GameTest, public testing::WithParamInterface<Outing> {};

TEST_P(SoloHunt, TheTrailLeadsToTheBossAndItsDeathWins) {
    const Outing outing = GetParam();
    player.startAs({.userName = "Ann", .job = static_cast<int>(outing.job), .level = outing.heroLevel});
    const int tickets = hub().dayilContent.Hunt;
    const int gold = hub().getGold();
    Hunter hunter(player);
    hunter.enter(outing.area, outing.level);
    EXPECT_EQ(soundStage().music(), huntwave().Music);

    const List<Vec3> trail = Hunter::trail();
    for (int camp = 0; camp < trail.count(); ++camp) {
        for (int i = 0; i < 22 && hunter.advanceStep(trail[camp]); ++i) continue;
        player.shot(fmt::format("hunt-{}-{}", outing.name, camp));
        hunter.advanceTo(trail[camp], 240s);
    }

    player.waitUntil([] { return hub().ResultWindow->activeSelf(); }, 15s, "the result");
    player.wait(4s);
    player.shot(fmt::format("hunt-{}-result", outing.name));
    EXPECT_TRUE(hub().contentManager->WinWindow->activeInTree());
    EXPECT_GT(hub().getGold(), gold);
    EXPECT_EQ(hub().dayilContent.Hunt, tickets - 1);
    // The first box tells of the ticket, not of a time, and shows the ticket.
    EXPECT_EQ(player.reads("ResultWindow/Sums/Time/Text"), "Ticket used\n");
    EXPECT_EQ(player.find("ResultWindow/Sums/Time/Icon")->get<Image>()->sprite, "ticket_hunt");
    EXPECT_EQ(player.flaws(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryArea, SoloHunt,
                         testing::Values(Outing{"Forest", 0, 0, Job::Warrior, 70},
                                         Outing{"Desert", 1, 2, Job::Archer, 90},
                                         Outing{"Snow", 2, 0, Job::Gunner, 110},
                                         Outing{"Lair", 2, 3, Job::Wizard, 140}),
                         [](const auto& test) { return std::string(test.param.name); });

using HuntDefeat = GameTest;

TEST_F(HuntDefeat, TheFirstDeathRevivesInPlaceAndTheSecondEndsTheHunt) {
    player.startAs({.userName = "Ann", .level = 30});
    Hunter(player).enter(0, 0);
    const Vec3 place = hub().Player->position();
    const auto fall = [this] {
        player.waitUntil([] {
            DamageInfo blow;
            blow.Damage = 1e9f;
            hub().playerInfo->NormalHit(blow, false);
            return hub().playerInfo->isDeath;
        });
    };

    fall();
    player.waitUntil([] { return !hub().playerInfo->isDeath; }, 10s, "the revival");
    EXPECT_EQ(hub().CurrentContent, Content::Hunt);
    EXPECT_LT(distance(hub().Player->position(), place), 1);

    fall();
    player.waitToSee("Returning to the castle in 5 seconds.");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 10s, "the way home");
    player.waitUntil([] { return !hub().networkHunt; }, 10s, "the hunt's unloading");
    player.wait(5s);
    EXPECT_FALSE(hub().playerInfo->isDeath);
}

}  // namespace
}  // namespace hw
