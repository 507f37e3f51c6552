// Two games and a server, each a process of its own, over loopback and at the pace of the wall clock.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/scene/time.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/avatar.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_kingdom.hpp"
#include "realtime/realtime_pvp.hpp"
#include "session_test.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

/// Set in the second game's process, to the server's address.
constexpr const char* kPartnerVariable = "HEARTHWALL_PARTNER_OF";
/// For what depends on the other process, which may be far slower.
constexpr auto kPatience = 180s;

class PacedPlayer : public GamePlayer {
    void step() override {
        const auto next = std::chrono::steady_clock::now() + 1000ms / Time::frameRate();
        GamePlayer::step();
        std::this_thread::sleep_until(next);
    }
};

/// Every test runs twice at once: as Ann, who starts the server and the partner, and in that partner as Bob.
class Together : public testing::Test {
protected:
    void SetUp() override {
        if (isAnn) {
            server.emplace(folder.path());
            const std::string command = fmt::format("{}={} exec /proc/{}/exe --gtest_filter=Together.{}",
                                                    kPartnerVariable, server->address().text(), getpid(),
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
            partner = popen(command.c_str(), "w");
        } else {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
        }
        player.remoteServer = isAnn ? server->address() : Address::parse(std::getenv(kPartnerVariable));
        const AccountSeed account{
            .userName = isAnn ? "Ann" : "Bob", .job = isAnn ? 2 : 3, .gender = isAnn ? 2 : 1, .level = 50};
        {
            TlsConnector connector(*player.remoteServer, folder.file("known_servers"));
            const TestClient seeder(connector, account);
        }
        player.startAs(account);
    }
    void TearDown() override {
        player.quitGame();
        if (partner) {
            EXPECT_EQ(pclose(partner), 0) << "Bob's game has failed";
        }
    }
    void shot(const std::string& name) { player.shot(name + (isAnn ? "-ann" : "-bob")); }
    void walk(const std::string& direction, TestPlayer::Seconds duration) {
        player.holdKey(direction);
        player.wait(duration);
        player.releaseKey(direction);
    }
    Ref<Avatar> meet(const SessionController& controller) {
        player.waitUntil([&] { return !controller.OtherUsers.empty(); }, kPatience, "the other's avatar");
        return controller.OtherUsers[0].avatar;
    }

    const bool isAnn = !std::getenv(kPartnerVariable);
    ErrorWatch errors;
    TemporaryFolder folder;
    std::optional<ServerProcess> server;
    std::FILE* partner = nullptr;
    PacedPlayer player;
};

TEST_F(Together, InTownTheyWalkTalkAndPart) {
    hub().ChangeContent(Content::StoryMode);
    waitForConnection(player);
    const float entrance = hub().Player->position().x;
    const Ref<Avatar> other = meet(*arena().Kingdom_controll);
    if (isAnn) {
        player.waitUntil([&] { return other->position().x > entrance + 3; }, kPatience, "Bob to walk");
        player.click("Hud/ChatButton");
        player.type("ChatWindow/Input", "Well met!");
        player.click("ChatWindow/Send");
        player.click("ChatWindow/Close");
        player.clickInWorld(raised(other->position(), 1.4f));
        player.waitUntil([] { return gateway().simulInfos.has_value(); }, 10s, "Bob's profile");
        player.waitUntil([&] { return !other; }, kPatience, "Bob to leave");
    } else {
        walk("right", 0.5s);
        player.waitUntilShown("SpeechBubbles/Label", kPatience);
        EXPECT_EQ(player.reads("SpeechBubbles/Label"), "Well met!");
        player.wait(1s);
        shot("together-town");
        player.wait(5s);
    }
}

TEST_F(Together, TheySummonAndKillTheBossOfAHunt) {
    enterHunt(player);
    meet(*arena().controll);
    const Ref<NetworkHuntwave> map = arena().controll->networkHuntwave;
    walk(isAnn ? "up" : "right", 0.4s);
    player.wait(1s);
    shot("together-hunt");

    // Neither half of the monsters fills the gauge alone.
    const DamageInfo blow{.Damage = 1e7f, .Who = hub().Player};
    for (int i = isAnn; i < map->Enemys.count() && !arena().BossSommone; i += 2) {
        map->Enemys[i]->NormalHit(blow, false);
        player.wait(0.05s);
    }
    player.waitUntil([] { return arena().BossSommone; }, kPatience, "the boss");
    player.wait(4s);
    shot("together-boss");
    if (!isAnn) map->BOSS[0]->NormalHit({.Damage = 1e9f, .Who = hub().Player}, false);
    player.waitUntilShown("ResultWindow/Victory", kPatience);
}

TEST_F(Together, ADuelHasOneWinnerAndCostsBothATicket) {
    const int tickets = hub().dayilContent.Hand;
    queueForDuel(player);
    player.waitUntilShown("DuelPrompt/Accept", kPatience);
    player.click("DuelPrompt/Accept");
    const Ref<Avatar> other = meet(*arena().Pvp_controll);
    player.wait(8s);

    if (isAnn) {
        const std::string toward = other->position().x > hub().Player->position().x ? "right" : "left";
        for (int i = 0; i < 40 && distance(other->position(), hub().Player->position()) > 10; ++i) walk(toward, 0.2s);
        player.holdKey("attack");
        player.waitUntil([&] { return other->getHP() < 0.9f; }, kPatience, "Bob to be hurt");
        for (const char* spell : {"spell1", "spell2", "spell3"}) {
            player.press(spell);
            player.wait(1.2s);
        }
        // The rest need not take long.
        hub().playerInfo->OriginDamage = hub().playerInfo->playerDetail.Damage *= 20;
    } else {
        player.waitUntil([] { return hub().playerInfo->getHP() < 0.9f; }, kPatience, "Ann's arrows");
        player.press("spell1");
        player.wait(0.6s);
        shot("together-duel");
    }
    player.waitUntilShown("PvpResult", kPatience);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), isAnn ? "Victory" : "Defeat");
    EXPECT_EQ(hub().dayilContent.Hand, tickets - 1);
}

}  // namespace
}  // namespace hw
