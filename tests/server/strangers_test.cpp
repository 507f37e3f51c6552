// What strangers, alone or by the hundred, try on the shared server: against the real program over TLS on loopback.

#include <atomic>
#include <csignal>
#include <ctime>
#include <fstream>
#include <thread>

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/strings.hpp"
#include "server/server_test.hpp"
#include "support/guesser.hpp"
#include "support/server_process.hpp"
#include "support/stalling_link.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;
using namespace std::chrono_literals;

class Strangers : public testing::Test {
protected:
    /// Starts the server with these settings replaced, and Ann and Bob on it.
    void start(const std::string& settings = "") {
        std::signal(SIGPIPE, SIG_IGN);  // a link that the server has closed is written to once more
        process.emplace(home.path(), 0, settings);
        connector.emplace(process->address(), home.file("known_servers"));
        ann.emplace(*connector, AccountSeed{.userName = "Ann"});
        bob.emplace(*connector, AccountSeed{.userName = "Bob"});
    }
    static void befriend(TestClient& one, TestClient& other) {
        one.event("friendRequest", {{"player_id", other.userId()}});
        other.event("acceptFriendRequest", {{"userId", one.userId()}});
    }
    static Json friends(TestClient& client) { return client.event("getPlayerFriends")["friendsList"]; }
    static std::string errorOf(TestClient& client, std::string key, Json::Members attributes = {}) {
        return client.ask(Ask::event(std::move(key), std::move(attributes))).errorText();
    }

    /// Registers and logs in on a link of its own; the account's id.
    static std::string logIn(StallingLink& link, const std::string& name) {
        link.ask("register", {{"userName", name}, {"password", "open sesame"}, {"displayName", name + "land"}});
        return link.ask("authenticate", {{"userName", name}, {"password", "open sesame"}})["userId"].asString();
    }
    /// Sends what `next` makes, as fast as the server answers, with many requests on their way, until `going` ends.
    static void flood(TestClient& client, const std::atomic<bool>& going, const std::function<Ask(int)>& next) {
        const auto open = std::make_shared<int>(0);
        for (int sent = 0; going;) {
            for (; *open < 64; ++*open) client.session.send(next(sent++), [open](const BackendAnswer&) { --*open; });
            client.pollUntil([&] { return *open < 32 || !going; }, 1);
        }
        client.pollUntil([&] { return *open == 0; }, 10);
    }
    /// The game of the player reads for a second, stops for three, as while a scene loads, and reads for a second.
    static void stallWhile(
        StallingLink& link, const std::function<void()>& during = [] {}) {
        link.readFor(1s);
        std::this_thread::sleep_for(3s);
        during();
        link.readFor(1s);
    }

    /// The processor time that the server has spent so far, on all of its threads.
    std::chrono::nanoseconds processorTime() const {
        clockid_t clock{};
        timespec spent{};
        if (clock_getcpuclockid(process->pid(), &clock) != 0 || clock_gettime(clock, &spent) != 0) return {};
        return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
    }

    /// A line of the server's /proc/PID/status, in kB.
    long memory(std::string_view field) const {
        std::ifstream file(fmt::format("/proc/{}/status", process->pid()));
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with(field)) return std::stol(line.substr(field.size()));
        }
        return 0;
    }

    TemporaryFolder home;
    std::optional<ServerProcess> process;
    std::optional<TlsConnector> connector;
    std::optional<TestClient> ann;
    std::optional<TestClient> bob;
};

TEST_F(Strangers, RegistrationFloodsAndCrowdsOfLoginsShutNoHonestPlayerOut) {
    // Three seconds to log in, and one password worker, so that fifty checks in a row take it some five seconds
    // alone and longer on a busy machine, while a link that has shaken hands has time to be read before its check
    // is held. Few registrations pass, to spare the other tests the work.
    // Bob's fifty logins from elsewhere stand for fifty players', each with its own allowance of checks.
    start(R"({"links": {"secondsToLogIn": 3},
            "admission": {"allowances": {"registrations": {"everyone": {"most": 10, "perSecond": 2}},
                                         "checks": {"account": {"most": 100}}},
                          "limits": {"workers": {"most": 1}}}})");
    constexpr int kFloodingAddresses = 60;
    std::atomic<bool> flooding = true;
    std::vector<std::jthread> flood;
    for (int i = 0; i < kFloodingAddresses; ++i) {
        flood.emplace_back([&, i] {
            for (int round = 0; flooding; ++round) {
                Guesser link(process->address(), fmt::format("127.0.4.{}", i + 1));
                for (int made = 0; flooding; ++made) {
                    const Json answer =
                        link.ask("register", {{"userName", fmt::format("Flood{}.{}.{}", i, round, made)},
                                              {"password", "pw"},
                                              {"displayName", ""}});
                    if (answer["errors"] == Json("closed")) break;
                    if (answer.has("errors")) std::this_thread::sleep_for(10ms);
                }
            }
        });
    }
    std::this_thread::sleep_for(500ms);
    for (int i = 0; i < 3; ++i) {
        TestClient honest(*connector);
        EXPECT_FALSE(honest.ask(Ask::authentication("Ann", "open sesame")).hasErrors()) << i;
    }
    flooding = false;
    flood.clear();

    // Fifty players at once from fifty addresses take longer than their time to log in to check, and all get in.
    constexpr int kCrowd = 50;
    std::atomic<int> inside = 0;
    std::vector<std::jthread> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        crowd.emplace_back([&, i] {
            Guesser player(process->address(), fmt::format("127.0.5.{}", i + 1));
            if (player.tryPassword("Bob", "open sesame").isNull()) ++inside;
        });
    }
    crowd.clear();
    EXPECT_EQ(inside, kCrowd);
}

TEST_F(Strangers, RegistrationsAreFewFromEachAddressAndFromAllTogether) {
    start(R"({"admission": {"allowances": {"registrations": {"block": {"most": 2, "perHour": 1},
                                                             "everyone": {"most": 6, "perSecond": 0.01}}}}})");
    int made = 0;
    const auto registers = [&](const char* from) {
        return Guesser(process->address(), from)
            .ask("register", {{"userName", fmt::format("New{}", made++)}, {"password", "pw"}, {"displayName", ""}});
    };
    EXPECT_FALSE(registers("127.0.9.1").has("errors"));
    EXPECT_FALSE(registers("127.0.9.1").has("errors"));
    const Json refused = registers("127.0.9.1");
    EXPECT_EQ(refused["errors"], Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    EXPECT_GT(refused["retryAfterSeconds"].asInt(), 60);
    EXPECT_EQ(Guesser(process->address(), "127.0.9.1")
                  .ask("register", {{"userName", "Ann"}, {"password", "pw"}, {"displayName", ""}})["errors"],
              Json::object({{"USERNAME", "TAKEN"}}))
        << "a name that is taken costs nothing";

    // Ann and Bob took two of the six, and 127.0.9.1 two more.
    EXPECT_FALSE(registers("127.0.9.2").has("errors"));
    EXPECT_FALSE(registers("127.0.9.3").has("errors"));
    EXPECT_EQ(registers("127.0.9.4")["errors"], Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    // Logins are held to no such limit.
    EXPECT_TRUE(Guesser(process->address(), "127.0.9.4").tryPassword("Ann", "open sesame").isNull());
}

TEST_F(Strangers, RequestsTakeNoFriendsPlaceAndStrangersCannotPushOneOut) {
    // A declined asker waits 1.8 s here, hours in play.
    start(R"({"friends": {"most": 2, "mostRequests": 2, "declinedHours": 0.0005}})");
    befriend(*ann, *bob);
    TestClient cy(*connector, {.userName = "Cy"});
    cy.event("friendRequest", {{"player_id", ann->userId()}});
    std::vector<std::unique_ptr<TestClient>> strangers;
    for (int i = 0; i < 3; ++i) {
        strangers.push_back(std::make_unique<TestClient>(*connector, AccountSeed{.userName = fmt::format("Eve{}", i)}));
    }
    // The first stranger fills the requests that Ann may have waiting; the others, however often they ask, are refused
    // and push nobody out.
    strangers[0]->event("friendRequest", {{"player_id", ann->userId()}});
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(errorOf(*strangers[i], "friendRequest", {{"player_id", ann->userId()}}), R"({"player":"FULL"})");
        }
    }
    const Json list = friends(*ann);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list["1"]["Id"], Json(cy.userId()));
    EXPECT_EQ(list["1"]["status"], Json("pending"));
    EXPECT_EQ(friends(*strangers[1]).size(), 0);

    // Requests take no friend's place: with one friend and two requests waiting, Ann accepts Cy.
    ann->event("acceptFriendRequest", {{"userId", cy.userId()}});
    TestClient dee(*connector, {.userName = "Dee"});
    EXPECT_EQ(errorOf(*ann, "friendRequest", {{"player_id", dee.userId()}}), R"({"friends":"FULL"})");
    EXPECT_EQ(errorOf(*ann, "acceptFriendRequest", {{"userId", strangers[0]->userId()}}), R"({"friends":"FULL"})");

    // A declined stranger may not ask again for a while, and is told how long.
    ann->event("declineFriendRequest", {{"userId", strangers[0]->userId()}});
    EXPECT_EQ(friends(*ann).size(), 2);
    const auto again = strangers[0]->ask(Ask::event("friendRequest", {{"player_id", ann->userId()}}));
    EXPECT_EQ(again.errorText(), R"({"player":"DECLINED"})");
    EXPECT_EQ(again.retryAfterSeconds, 2);
    // Finding her again tells him the same beforehand, and tells nothing to one she has not declined.
    EXPECT_EQ(strangers[0]->event("findPlayers", {{"displayName", "Annland"}})["retryAfterSeconds"], Json(2));
    EXPECT_TRUE(strangers[1]->event("findPlayers", {{"displayName", "Annland"}})["retryAfterSeconds"].isNull());
    EXPECT_FALSE(strangers[1]->ask(Ask::event("friendRequest", {{"player_id", ann->userId()}})).hasErrors())
        << "the others may";
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(strangers[0]->ask(Ask::event("friendRequest", {{"player_id", ann->userId()}})).hasErrors());

    // One player's own requests have their bound too.
    strangers[2]->event("friendRequest", {{"player_id", bob->userId()}});
    strangers[2]->event("friendRequest", {{"player_id", cy.userId()}});
    EXPECT_EQ(errorOf(*strangers[2], "friendRequest", {{"player_id", dee.userId()}}), R"({"friends":"FULL"})");
}

TEST_F(Strangers, AListOfMatchesTellsHowManyAreInAndNotWho) {
    start();
    TestClient(*connector, {.userName = "Cy"});  // whose account the stranger logs in to
    ann->joinMatch(match_code::kTown, "Kingdom0");
    bob->joinMatch(match_code::kTown, "Kingdom0");
    Guesser stranger(process->address(), "127.0.6.1");
    ASSERT_TRUE(stranger.tryPassword("Cy", "open sesame").isNull());
    const Json answer =
        stranger.ask("listMatches", {{"shortCode", match_code::kTown}, {"group", "Kingdom0"}, {"maximum", 20}});
    EXPECT_EQ(answer["matches"],
              Json::array({Json::object({{"id", ann->matches.at(0).matchId}, {"name", ""}, {"seats", 2}})}));
    EXPECT_EQ(bob->ask(Ask::findPendingMatches(match_code::kTown, "Kingdom0", 20)).pendingMatches.at(0).seats, 2)
        << "as the game reads it";
}

TEST_F(Strangers, ProfileReadsSpendTheirBytesFromABudget) {
    // Room for a few summaries at once, and one a second.
    start(R"({"admission": {"allowances": {"profileReads": {"account": {"most": 2000, "perSecond": 400}}}}})");
    const Json::Members hers{{"ID", ann->userId()}, {"StringNumber", "Zero"}};
    int read = 0;
    BackendAnswer answer;
    while (read < 100 && !(answer = bob->ask(Ask::event("getCharacter", hers))).hasErrors()) ++read;
    EXPECT_GT(read, 2);
    EXPECT_LT(read, 20);
    EXPECT_EQ(answer.errorText(), R"({"getCharacter":"TOO_MANY"})");
    ASSERT_TRUE(answer.retryAfterSeconds);
    EXPECT_TRUE(bob->ask(Ask::event("GPI", {{"ID", ann->userId()}, {"NickName", "Ann"}})).errorContains("TOO_MANY"))
        << "every profile read spends the same budget";
    EXPECT_FALSE(bob->ask(Ask::event("getVersion")).hasErrors()) << "other requests go on";
    EXPECT_FALSE(ann->ask(Ask::event("getCharacter", hers)).hasErrors()) << "each account has its own";
    std::this_thread::sleep_for(std::chrono::seconds(*answer.retryAfterSeconds));
    EXPECT_FALSE(bob->ask(Ask::event("getCharacter", hers)).hasErrors());
}

TEST_F(Strangers, RegistrationsAreFewFromOneNetworkOfAddresses) {
    start(R"({"admission": {"allowances": {"registrations": {"network": {"most": 3, "perHour": 1}}}}})");
    int made = 0;
    const auto registers = [&](const std::string& from) {
        return Guesser(process->address(), from)
            .ask("register", {{"userName", fmt::format("New{}", made++)}, {"password", "pw"}, {"displayName", ""}});
    };
    // Ann and Bob came from 127.0.0.1, another /24.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(registers(fmt::format("127.0.7.{}", i)).has("errors")) << i;
    const Json refused = registers("127.0.7.4");
    EXPECT_EQ(refused["errors"], Json::object({{"authentication", "TOO_MANY_ATTEMPTS"}}));
    EXPECT_GT(refused["retryAfterSeconds"].asInt(), 60);
    EXPECT_FALSE(registers("127.0.8.1").has("errors")) << "another network";
}

TEST_F(Strangers, ARegistrationThatFailsACheckLeavesItsAddressFreeToRegister) {
    // A registration a second for all addresses, so that one right after another waits for its turn.
    start(R"({"admission": {"allowances": {"registrations": {"everyone": {"most": 1, "perSecond": 1},
                                                             "secondsToWaitForTurn": 5}}}})");
    const std::tuple<const char*, Json::Members, Json> failing[] = {
        {"127.0.11.1", {{"userName", "NoPassword"}, {"displayName", ""}}, Json::object({{"password", "REQUIRED"}})},
        {"127.0.11.2",
         {{"userName", "LongPassword"}, {"password", std::string(300, 'p')}, {"displayName", ""}},
         Json::object({{"password", "MALFORMED"}})},
    };
    int made = 0;
    for (const auto& [from, body, refusal] : failing) {
        const auto registers = [&](const char* address) {
            return Guesser(process->address(), address)
                .ask("register", {{"userName", fmt::format("New{}", made++)}, {"password", "pw"}, {"displayName", ""}});
        };
        EXPECT_FALSE(registers("127.0.12.1").has("errors")) << "takes the turn that was there";
        EXPECT_EQ(Guesser(process->address(), from).ask("register", body)["errors"], refusal) << from;
        const Json after = registers(from);
        EXPECT_FALSE(after.has("errors")) << from << " afterwards: " << after.dump();
    }
}

TEST_F(Strangers, OnlyFriendsAndThePartyLearnWhereAPlayerIs) {
    start();
    TestClient cy(*connector, {.userName = "Cy"});
    TestClient dee(*connector, {.userName = "Dee"});
    befriend(*ann, *bob);
    befriend(cy, dee);
    ASSERT_FALSE(ann->ask(Ask::createTeam(ann->userId(), ann->userId(), "Party", true)).hasErrors());
    ASSERT_FALSE(cy.ask(Ask::joinTeam(ann->userId(), "Party")).hasErrors());
    ann->joinMatch(match_code::kTown, "Kingdom0");

    const Json::Members where{{"ID", ann->userId()}};
    for (TestClient* asker : {&*ann, &*bob, &cy}) {
        EXPECT_EQ(asker->event("GetMatchPlayer", where)["WhatMatch"], Json(match_code::kTown)) << asker->nickname;
    }
    EXPECT_EQ(errorOf(dee, "GetMatchPlayer", where), R"({"player":"NOT_FRIEND"})");
}

TEST_F(Strangers, TheLargestSavesStillReachThoseWhoReadThem) {
    start();
    const auto padded = [](Json record, std::size_t size) {
        record.set("Pad", "");
        record.set("Pad", std::string(size - record.dump().size(), 'x'));
        return record;
    };
    const Json item = padded(Json::parse(R"({"type":"LighItemInfo","Name":"Sword","Quality":3})"), 1024);
    // The last slot is emptied, as the game does, so that every slot below it is listed.
    ann->event("SetInventory", {{"NickName", "AnnEQUIP399"}, {"Item", Json::parse(R"({"type":"Emptyitem"})")}});
    int slot = 0;
    for (; slot < 400; ++slot) {
        const auto answer =
            ann->ask(Ask::event("SetInventory", {{"NickName", fmt::format("AnnEQUIP{}", slot)}, {"Item", item}}));
        if (answer.hasErrors()) {
            EXPECT_EQ(answer.errorText(), R"({"Item":"FULL"})");
            break;
        }
    }
    EXPECT_GT(slot, 60) << "room for every slot that the game has";

    constexpr std::size_t kLongestRecord = 8 * 1024, kLongestText = 1024;
    const auto record = [&](const char* type) { return padded(Json::object({{"type", type}}), kLongestRecord); };
    std::string spells = "1:0";
    while (spells.size() + 4 <= kLongestText) spells += "/1:0";
    ann->event("setSpell", {{"NickName", "Ann"},
                            {"SelectSpell", "63/62/61/60"},
                            {"Myspell", spells},
                            {"Characteristic", std::string(kLongestText, '1')}});
    ann->event("setRelics", {{"NickName", "Ann"}, {"MyRelics", std::string(kLongestText, '1')}});
    ann->event("setCostume", {{"NickName", "Ann"}, {"Costume", record("SaveCostume")}});
    ann->event("setPart", {{"NickName", "Ann"}, {"Part", record("PartLevel")}});
    ann->event("setDefence", {{"NickName", "Ann"},
                              {"Army", record("Army")},
                              {"Monster", record("Monster")},
                              {"Tower", record("Tower")},
                              {"TowerBatch", record("TowerBatch")},
                              {"WisdomLevel", record("WisomSave")}});
    ann->event("setContent", {{"NickName", "Ann"},
                              {"Wave", 1},
                              {"Stage", 1},
                              {"PVPDeck", record("BatchSave")},
                              {"RaidDeck", record("BatchSave")},
                              {"Dayil", record("DayilContent")}});

    const Json::Members hers{{"ID", ann->userId()}, {"NickName", "Ann"}};
    EXPECT_EQ(bob->event("GPI", hers)["listnumber"], Json(400));
    EXPECT_EQ(bob->event("DGPI", hers)["listnumber"], Json(400));
    EXPECT_EQ(ann->event("getInventory", {{"NickName", "Ann"}, {"Kinds", "EQUIP"}})["listnumber"], Json(400));
    EXPECT_FALSE(bob->terminatedWith);
    EXPECT_FALSE(ann->ask(Ask::event("getVersion")).hasErrors());
}

TEST_F(Strangers, TextsThatOthersSeeDropWhatDrawsNothing) {
    start();
    befriend(*ann, *bob);
    ASSERT_FALSE(ann->ask(Ask::createTeam(ann->userId(), ann->userId(), "Party", true)).hasErrors());
    ASSERT_FALSE(bob->ask(Ask::joinTeam(ann->userId(), "Party")).hasErrors());
    ann->joinMatch(match_code::kTown, "Kingdom0");
    bob->joinMatch(match_code::kTown, "Kingdom0");
    const std::string hidden = "Hi\u202E \u2066the\u200Bre\u2800\uFFFC\u061C!", shown = "Hi there!";

    ann->event("FriendMessage", {{"Context", hidden}});
    ann->ask(Ask::teamChat(ann->userId(), "Party", hidden));
    ann->event("PartyEvent", {{"Kind", 8}, {"Content", bob->userId() + ";" + hidden}});
    ann->sendToPeers(op::kChat, {hidden, hidden});
    ann->event("Playerinfo", {{"NickName", "Zero"}, {"General", "1/0/0/0/" + hidden}, {"CharacterAttriBute", ""}});
    EXPECT_EQ(errorOf(*ann, "FriendMessage", {{"Context", "\u200B\u202E"}}), R"({"Context":"MALFORMED"})");
    // Within its kilobyte as it comes, and twice as long composed: each letter of Devanagari with its dot is two.
    std::string grown;
    while (grown.size() < 900) grown += "\u0958";
    EXPECT_EQ(errorOf(*ann, "FriendMessage", {{"Context", grown}}), R"({"Context":"MALFORMED"})");
    EXPECT_EQ(errorOf(*ann, "PartyEvent", {{"Kind", 8}, {"Content", bob->userId() + ";" + grown}}),
              R"({"Content":"MALFORMED"})");

    ASSERT_TRUE(bob->pollUntil([&] { return !bob->chat.empty(); }, 5));
    EXPECT_EQ(bob->chat.at(0).text, shown);
    EXPECT_EQ(bob->takePushes("friendMessage").at(0).data["message"], Json(shown));
    EXPECT_EQ(bob->takePushes("DugeonJoin").at(0).data["message"], Json(shown));
    ASSERT_TRUE(bob->pollUntil([&] { return !bob->packets.empty(); }, 5));
    EXPECT_EQ(bob->takePackets(op::kChat).at(0).data, (RelayData{"Annland", shown})) << "under her own name";
    EXPECT_EQ(bob->event("getCharacter", {{"ID", ann->userId()}, {"StringNumber", "Zero"}})["infolist"]["General"],
              Json("1/0/0/0/" + shown));
}

TEST_F(Strangers, TextsKeepTheirJoinersAndLoseTheirPilesOfMarks) {
    start();
    befriend(*ann, *bob);
    const std::string mark = "\u0301", piled = [&] {  // no letter is "x" with an acute
        std::string marks;
        for (int i = 0; i < 499; ++i) marks += mark;
        return marks;
    }();
    // What is sent, and what the friend reads.
    for (const auto& [sent, shown] : {
             std::pair<std::string, std::string>{"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
                                                 "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"},       // Persian
             {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},  // a family
             {"\U0001F469\U0001F3FD\u200D\U0001F4BB", "\U0001F469\U0001F3FD\u200D\U0001F4BB"},  // with a skin tone
             {"\u2764\uFE0F\u200D\U0001F525", "\u2764\u200D\U0001F525"},  // the variation selector goes
             {"\u200Dhi \u200C\u200Dthere\u200D", "hi there"},            // joiners next to nothing
             {"x" + piled + "b", "x" + piled.substr(0, 4 * mark.size()) + "b"},
         }) {
        ann->event("FriendMessage", {{"Context", sent}});
        const auto arrived = [&] { return std::ranges::count(bob->pushes, "friendMessage", &ScriptMessage::code) > 0; };
        ASSERT_TRUE(bob->pollUntil(arrived, 5)) << sent;
        EXPECT_EQ(bob->takePushes("friendMessage").at(0).data["message"], Json(shown)) << sent;
    }
    for (const char* blank : {" ", "\u3000 \u00A0", " \u0301\u0301", "\U0001D159"}) {
        EXPECT_EQ(errorOf(*ann, "FriendMessage", {{"Context", blank}}), R"({"Context":"MALFORMED"})") << blank;
    }
}

TEST_F(Strangers, AStrangersFriendRequestsNeitherCutNorFloodAPlayerWhoseGameStopsReading) {
    start();
    StallingLink victim(process->address(), "127.0.6.1");
    const std::string id = logIn(victim, "Victim");
    // Asks and withdraws again and again, which once made the victim's game toast 6,500 times a second.
    std::atomic<bool> going = true;
    std::jthread stranger([&] {
        flood(*bob, going, [&](int sent) {
            return sent % 2 == 0 ? Ask::event("friendRequest", {{"player_id", id}})
                                 : Ask::event("declineFriendRequest", {{"userId", id}});
        });
    });
    stallWhile(victim);
    going = false;
    stranger.join();

    EXPECT_FALSE(victim.ask("ping", {}).has("errors")) << "the victim was cut off";
    int pushes = 0;
    for (const std::string& message : victim.messages()) pushes += Json::parse(message).has("push");
    EXPECT_LT(pushes, 100) << "in five seconds";
}

TEST_F(Strangers, AStrangersMatchmakingNeitherCutsNorFloodsAPlayerWhoseGameStopsReading) {
    start();
    StallingLink victim(process->address(), "127.0.6.1");
    logIn(victim, "Victim");
    victim.ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    ASSERT_TRUE(victim.readUntil([&] { return containsText(victim.messages().back(), "accessToken"); }, 10s));
    StallingLink relay(process->address(), "127.0.6.1");
    relay.send(Json::object({{"relayToken", Json::parse(victim.messages().back())["body"]["accessToken"]}}).dump());
    relay.send(RelayMessage{.packet = {.opCode = op::kHello, .data = {"1:Victim"}, .targets = {kRelayPeer}}}.encode());
    ann->joinMatch(match_code::kTown, "Kingdom0");
    // Each ask gave up the last seat, which never came to the relay, and told every seat twice that it had left.
    std::atomic<bool> going = true;
    std::jthread stranger(
        [&] { flood(*bob, going, [](int) { return Ask::matchmaking(match_code::kTown, "Kingdom0", 0); }); });
    stallWhile(relay);
    going = false;
    stranger.join();

    ann->sendToPeers(op::kChat, {"Ann", "still here"});
    const auto heard = [&](int opCode) {
        return std::ranges::count_if(relay.messages(), [&](const std::string& wire) {
            const auto message = RelayMessage::decode(wire);
            return message && message->signal == RelaySignal::Packet && message->packet.opCode == opCode;
        });
    };
    EXPECT_TRUE(relay.readUntil([&] { return heard(op::kChat) > 0; }, 10s)) << "the victim lost its seat";
    EXPECT_LT(relay.messages().size(), 50u) << "in five seconds";
    EXPECT_EQ(heard(op::kPeerLeft), 0);
}

TEST_F(Strangers, WhoeverMakesTheServerTellOthersPaysForIt) {
    start(R"({"admission": {"allowances": {"pushesToOthers": {"account": {"most": 10, "perSecond": 0.001}}}}})");
    TestClient cy(*connector, {.userName = "Cy"});
    for (TestClient* other : {&*bob, &cy}) befriend(*other, *ann);  // each acceptance tells one: 8 left
    const auto say = [&](TestClient& who) { return who.ask(Ask::event("FriendMessage", {{"Context", "hi"}})); };
    int said = 0;
    while (said < 10 && !say(*ann).hasErrors()) ++said;
    // Two friends each time: 6, 4, 2, 0, and the next may overdraw but leaves nothing for another.
    EXPECT_EQ(said, 5);
    const BackendAnswer refused = say(*ann);
    EXPECT_TRUE(refused.errorContains("TOO_MANY"));
    EXPECT_GT(refused.retryAfterSeconds.value_or(0), 0);
    EXPECT_FALSE(say(*bob).hasErrors()) << "each pays for his own";

    // Coming to a match and leaving it by the relay link tells the others too.
    bob->joinMatch(match_code::kTown, "Kingdom0");
    TestClient eve(*connector, {.userName = "Eve"});
    int visits = 0;
    // Each visit enters by the match that its own matchmaking found: the last one's token works no more, and the new
    // one may come a while after the answer on a busy machine.
    for (;
         visits < 10 && (eve.matches.clear(), !eve.ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0)).hasErrors());
         ++visits) {
        eve.enterMatch();
        eve.relay.disconnect();
        ASSERT_TRUE(bob->pollUntil([&] { return bob->peersLeft.size() > static_cast<std::size_t>(visits); }));
    }
    EXPECT_EQ(visits, 4) << "a join and a leave, told to Bob, each time";
}

TEST_F(Strangers, AReaderIsNeverCutForWhatOthersSendIt) {
    // A friend who writes and a peer who sends as fast as they like, many megabytes while the victim reads nothing;
    // and requests enough for the writer's friend messages, each refused past its own allowance, and for the pings
    // with which the victim fills what it may leave unsent, rather than links cut for asking too often.
    constexpr std::size_t kMostUnsentBytes = 256 * 1024;
    start(flatOut(fmt::format(R"({{"links": {{"mostUnsentBytes": {}}},
        "admission": {{"allowances": {{"relayPackets": {{"seat": {{"most": 2e6, "perSecond": 1e6}}}},
                                       "relayBytes": {{"seat": {{"most": 2e9, "perSecond": 1e9}}}}}}}}}})",
                              kMostUnsentBytes)));
    StallingLink victim(process->address(), "127.0.6.1");
    const std::string id = logIn(victim, "Victim");
    bob->event("friendRequest", {{"player_id", id}});
    EXPECT_FALSE(victim.ask(Ask::event("acceptFriendRequest", {{"userId", bob->userId()}})).has("errors"));
    victim.ask(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    ASSERT_TRUE(victim.readUntil([&] { return containsText(victim.messages().back(), "accessToken"); }, 10s));
    StallingLink relay(process->address(), "127.0.6.1");
    relay.send(Json::object({{"relayToken", Json::parse(victim.messages().back())["body"]["accessToken"]}}).dump());
    relay.send(RelayMessage{.packet = {.opCode = op::kHello, .data = {"1:Victim"}, .targets = {kRelayPeer}}}.encode());
    for (TestClient* peer : {&*bob, &*ann}) peer->joinMatch(match_code::kTown, "Kingdom0");
    ASSERT_TRUE(relay.readUntil([&] { return relay.messages().size() >= 5; }, 10s));  // welcome, joins, rosters
    TestClient cy(*connector, {.userName = "Cy"});                // whose password check takes memory of its own
    [[maybe_unused]] const long memoryBefore = memory("VmRSS:");  // unread under the address sanitizer
    std::ofstream(fmt::format("/proc/{}/clear_refs", process->pid())) << "5";  // and the peak forgotten

    // Until the peer's packets are twice what the system and the server may hold for the victim's relay link: by
    // then its way is full, however slowly a busy machine lets the writer go.
    std::ifstream systemLimits("/proc/sys/net/ipv4/tcp_wmem");
    std::size_t smallest = 0, usual = 0, largest = 4 << 20;
    systemLimits >> smallest >> usual >> largest;
    constexpr std::size_t kPacket = 30000;
    const int packets = static_cast<int>(2 * (largest + kMostUnsentBytes) / kPacket + 1);
    std::atomic<bool> going = true;
    std::atomic<int> sentPackets = 0;
    std::jthread writer([&] {
        const std::string line(1000, 'x');
        flood(*bob, going, [&](int sent) {
            if (sent % 8 == 0) {
                bob->relay.send({.opCode = op::kChat, .bytes = std::vector<std::uint8_t>(kPacket)});
                ++sentPackets;
            }
            return Ask::event("FriendMessage", {{"Context", line}});
        });
    });
    while (sentPackets < packets) std::this_thread::sleep_for(10ms);
    going = false;
    writer.join();
    // Still loading. Small packets fill what may wait of theirs to the brim; yet who comes and who leaves must reach
    // the victim all the same, and its own answers, which count towards its cut, find room beside it all.
    for (int i = 0; i < 2000; ++i) bob->relay.send({.opCode = op::kChat, .bytes = {1}});
    // Of the rosters that his hellos send, only the newest may wait.
    for (int i = 0; i < 300; ++i) bob->sendToRelay(op::kHello, {fmt::format("{}:Bob", *bob->relay.peerId())});
    // Answered after the hellos, so that all of them have been handled before the victim reads again.
    bob->sendToRelay(op::kClock, {std::int64_t{1}});
    ASSERT_TRUE(bob->pollUntil([&] { return !bob->takePackets(op::kClock).empty(); }));
    cy.joinMatch(match_code::kTown, "Kingdom0");
    ann->ask(Ask::cancelMatchmaking(match_code::kTown));
    for (int i = 0; i < 4000; ++i) victim.send(R"({"id":0,"kind":"ping","body":{}})");
    std::this_thread::sleep_for(500ms);
#ifndef __SANITIZE_ADDRESS__  // which holds on to freed memory
    EXPECT_LT(memory("VmHWM:") - memoryBefore, 8 * 1024) << "kB at the peak, for some 20 MB sent to the victim";
#endif

    // The game reads again; what was dropped meanwhile is gone, and what comes now arrives.
    victim.readFor(1s);
    relay.readFor(1s);
    bob->event("FriendMessage", {{"Context", "still here"}});
    bob->sendToPeers(op::kChat, {"Bob", "still here"});
    const auto heard = [](StallingLink& link) {
        return link.readUntil([&] { return containsText(link.messages().back(), "still here"); }, 20s);
    };
    EXPECT_TRUE(heard(victim)) << "the victim was cut off";
    EXPECT_TRUE(heard(relay)) << "the victim lost its seat";
    // Answered, though perhaps refused: on a slow machine its pings may still be spending its allowance of requests.
    EXPECT_NE(victim.ask("ping", {})["errors"], Json("closed")) << "the victim was cut off";
    const auto departures = std::ranges::count_if(relay.messages(), [](const std::string& wire) {
        const auto message = RelayMessage::decode(wire);
        return message && message->signal == RelaySignal::PeerLeft && message->packet.sender == 3;
    });
    EXPECT_EQ(departures, 1) << "Ann's";
    std::vector<std::string> rosters;
    for (const std::string& wire : relay.messages()) {
        const auto message = RelayMessage::decode(wire);
        if (message && message->packet.opCode == op::kHello) rosters.push_back(*message->packet.data.getString(1));
    }
    EXPECT_LT(rosters.size(), 20u);
    EXPECT_TRUE(containsText(rosters.back(), ":Cy")) << "the newest roster";
}

/// "a" and pairs of marks of two classes that composition puts in order, the one before the other: each mark of a
/// run is moved past all that came before it, so the time to compose a run grows with the square of its length.
std::string pilesOfMarks(int pairs) {
    std::string text = "a";
    for (int i = 0; i < pairs; ++i) text += "\u0301\u0334";
    return text;
}

TEST_F(Strangers, TextsCostTheServerWorkInProportionToTheirLength) {
    // Chat lines as long as a packet may be, without waiting for the seat's allowance.
    start(R"({"admission": {"allowances": {"relayBytes": {"seat": {"most": 1048576, "perSecond": 1048576}}}}})");
    ann->joinMatch(match_code::kTown, "Kingdom0");
    bob->joinMatch(match_code::kTown, "Kingdom0");
    const auto refused = [](TestClient& client, const Ask& request) {
        EXPECT_TRUE(client.ask(request).errorContains("MALFORMED")) << request.kind;
    };
    const auto chat = [&](const std::string& text) {
        ann->sendToPeers(op::kChat, {text});
        EXPECT_TRUE(bob->pollUntil([&] { return !bob->takePackets(op::kChat).empty(); }, 10));
    };
    struct Text {
        const char* where;
        std::function<void(const std::string&)> send;
        std::string piled;
        std::string plain;  // as long, with its marks each after a letter of its own
    };
    const std::string plainRequest(60'001, 'a');
    std::string plainChat;
    while (plainChat.size() < 30'000) plainChat += "a\u0301\u0334";
    const Text texts[] = {
        {"a kingdom name",
         [&](const std::string& name) {
             refused(*ann, Ask::event("DisplayChanage", {{"SetDisplayName", name}}));
         },
         pilesOfMarks(15'000), plainRequest},
        {"a team's id", [&](const std::string& id) { refused(*ann, Ask::createTeam(id, "Ann's", "World", false)); },
         pilesOfMarks(15'000), plainRequest},
        {"a chat line of the relay", chat, pilesOfMarks(7'500), plainChat},
    };
    for (const Text& text : texts) {
        std::chrono::nanoseconds piled{}, plain{};
        for (int round = 0; round < 4; ++round) {
            const auto before = processorTime();
            text.send(text.piled);
            const auto between = processorTime();
            text.send(text.plain);
            piled += between - before;
            plain += processorTime() - between;
        }
        EXPECT_LT(piled, 3 * plain) << text.where << ": " << piled.count() / 1e6 << " ms with piles of marks, "
                                    << plain.count() / 1e6 << " ms without";
    }
}

}  // namespace
}  // namespace hw
