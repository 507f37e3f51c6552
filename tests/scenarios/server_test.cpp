// Two games and a server, each a process of its own, play as `hearthwall --server` does: each game opens its own
// link, pins the server's certificate in its home folder and runs in real time. Ann is a warrior, Bob a gunner.

#include "core/gamemanger.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_pvp.hpp"
#include "realtime/session_test.hpp"
#include "support/game/pair_test.hpp"

namespace hw {
namespace {

class OnAServer : public PairTest {
protected:
    OnAServer() : PairTest(Pace::Real) {}

    void SetUp() override {
        const AccountSeed account{.userName = isAnn ? "Ann" : "Bob", .job = isAnn ? 1 : 3, .level = 50};
        TestClient(player.directLine(), account);
        player.startAs(account);
        player.meetPartner();
    }
};

TEST_F(OnAServer, TwoPlayersDuelFromTheChallengeToTheResult) {
    PlayerInfo& hero = *hub().playerInfo;
    const int tickets = hub().dayilContent.Hand;
    const int rating = hub().uIManager->H_RationgValue;
    if (isAnn) queueForDuel(player);
    player.meetPartner();
    if (!isAnn) queueForDuel(player);
    player.waitUntilShown("DuelPrompt/Accept", 20s);
    player.click("DuelPrompt/Accept");
    EXPECT_FALSE(player.canClick("DuelPrompt/Accept")) << "accepted once";

    const RealtimePVP& duel = *arena().Pvp_controll;
    player.waitUntil([&] { return !duel.OtherUsers.empty(); }, 20s, "the opponent");
    const Ref<PVPEnemy> other = duel.OtherUsers[0].avatar->get<PVPEnemy>();
    EXPECT_EQ(other->Job, isAnn ? 3 : 1);
    player.wait(8s);  // the count-down
    player.shot(isAnn ? "server-duel-ann" : "server-duel-bob");
    player.meetPartner();

    if (isAnn) {
        // Only the ending need not take long.
        hero.playerDetail.Avoidance = 0;
        hero.OriginDamage = hero.playerDetail.Damage *= 100;
        const std::string toward = other->position().x > hero.position().x ? "right" : "left";
        player.holdKey(toward);
        player.waitUntil([&] { return distance(other->position(), hero.position()) < 2; }, 10s, "Ann to close in");
        player.releaseKey(toward);
        player.holdKey("attack");
    }
    player.waitUntilShown("PvpResult", 30s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), term(isAnn ? "Victory" : "Defeat"));
    EXPECT_EQ(hub().dayilContent.Hand, tickets - 1);
    if (isAnn) player.releaseKey("attack");
    player.meetPartner();

    player.click("PvpResult/Yes");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 10s, "the way home");
    const Json stored = player.askServer("getContent", {{"NickName", isAnn ? "Ann" : "Bob"}});
    EXPECT_EQ(stored["ContentList"]["Content"]["Dayil"]["Hand"].asInt(), tickets - 1) << "the ticket's use is saved";
    // The server saw the duel begin between the two, and takes a win's rise and a loss's.
    EXPECT_EQ(player.askServer("getRatingScore", {{"StringNumber", "Zero"}})["HandScore"],
              Json(rating + (isAnn ? 20 : 5)));
    player.meetPartner();
}

}  // namespace
}  // namespace hw
