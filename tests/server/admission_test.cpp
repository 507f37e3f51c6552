// The admission table: what the server reads of it, and that the docs show the same.

#include "server/admission.hpp"
#include "platform/base/data_files.hpp"
#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/strings.hpp"
#include "server/embedded_server.hpp"
#include "server/request.hpp"
#include "server/server_test.hpp"
#include "server/sessions.hpp"
#include "support/guesser.hpp"
#include "support/in_process_server.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

constexpr std::string_view kStart = "<!-- The admission table, made from data/server/settings.json: start -->\n";
constexpr std::string_view kEnd = "<!-- The admission table: end -->";

TEST(Admission, TheDocsShowTheTableThatTheServerReads) {
    const std::string made =
        server::describeAdmission(server::AdmissionTable::read(DataFiles::read("server/settings")["admission"]));
    expectInServerDocs(kStart, kEnd, made);
}

TEST(Admission, ALimitOfNothingOrAnUnknownOneStopsTheServerWithItsName) {
    const TemporaryFolder home;
    const std::pair<const char*, const char*> cases[] = {
        {R"({"admission": {"allowances": {"teamChat": {"account": {"perSecond": 0}}}}})",
         "admission.allowances.teamChat.account.perSecond must be more than 0"},
        {R"({"admission": {"allowances": {"profileReads": {"block": {"most": -1}}}}})",
         "admission.allowances.profileReads.block.most must be more than 0"},
        {R"({"admission": {"allowances": {"registrations": {"secondsToWaitForTurn": 0}}}})",
         "admission.allowances.registrations.secondsToWaitForTurn must be more than 0"},
        {R"({"links": {"mostPerAddress": 0}})", "links.mostPerAddress must be more than 0"},
        {R"({"admission": {"networks": {"ipv6Bits": 80}}})",
         "admission.networks.ipv6Bits must be a whole number up to 64"},
        {R"({"links": {"relayBytesPerSecond": 8192}})", "links.relayBytesPerSecond is unknown"},
        {R"({"admission": {"requests": [{"kinds": ["GPI"], "costs": {"requests": 1}}]}})", "names no entry for"},
        {R"({"admission": {"requests": [{"kinds": ["GPI"], "costs": {}}]}})",
         "admission.requests[0].costs names nothing: every kind costs something"},
        {R"({"admission": {"requests": [{"kinds": ["GPI"], "costs": {"friendRequests": 21}}]}})",
         "admission.requests[0].costs.friendRequests is more than the account of friendRequests can hold (20)"},
        {R"({"admission": {"connections": {"connect": {"newConnections": 21}}}})",
         "admission.connections.connect.newConnections is more than the block of newConnections can hold (20)"},
        {R"({"admission": {"allowances": {"pushesToOthers": null},
                           "requests": [{"kinds": ["ping"], "costs": {"requests": 1}}]}})",
         "admission.allowances.pushesToOthers is missing"},
        {R"({"admission": {"limits": {"workers": {"most": 0}}}})", "admission.limits.workers.most must be more than 0"},
        {R"({"admission": {"limits": {"workers": {"most": 2.5}}}})",
         "admission.limits.workers.most must be a whole number"},
        {R"({"admission": {"limits": {"checksWaitng": {"most": 8, "protects": "the queue"}}}})",
         "admission.limits.checksWaitng is unknown"},
        {R"({"admission": {"limits": {"workers": null}}})", "admission.limits.workers is missing"},
        {R"({"partySize": 0})", "partySize must be more than 0"},
        {R"({"matchSize": 2.5})", "matchSize must be a whole number"},
        {R"({"tokenHours": "a week"})", "tokenHours must be a number"},
        {R"({"ratingRows": -10})", "ratingRows must be more than 0"},
        {R"({"admission": {"relay": {"packet": {"teamChat": 1}}}})",
         "admission.relay.packet.teamChat must be an allowance of seat alone"},
    };
    for (const auto& [settings, reason] : cases) {
        ServerProcess process(home.path(), 0, settings);
        EXPECT_EQ(process.address().port, 0) << settings;
        const std::string output = process.kill();
        EXPECT_TRUE(containsText(output, reason)) << output;
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }
}

TEST(Admission, EachPasswordCheckSpendsTheChecksOfItsAccountAndOfItsAddress) {
    server::Admission admission(server::AdmissionTable::read(DataFiles::read("server/settings")["admission"]));
    const auto from = [](const std::string& address) {
        return server::Session{.address = address, .block = address, .network = address};
    };
    // How many checks in a row are let through at one moment, up to 20.
    const auto checksLetThrough = [&](const std::function<server::Session(int)>& session,
                                      const std::function<std::string(int)>& account) {
        for (int i = 0; i < 20; ++i) {
            try {
                admission.spendCheck("authenticate", session(i), account(i), 0);
            } catch (const server::Refusal& refusal) {
                EXPECT_EQ(refusal.word, "TOO_MANY_ATTEMPTS");
                EXPECT_GE(refusal.body["retryAfterSeconds"].asInt(), 1);
                return i;
            }
        }
        return 20;
    };
    // Right or wrong, ten checks of one account at once, from as many addresses, and ten from one address, whatever
    // the accounts; inside the game's own process, as many as it likes.
    EXPECT_EQ(checksLetThrough([&](int i) { return from(fmt::format("10.0.{}.1", i)); }, [](int) { return "Ann"; }),
              10);
    EXPECT_EQ(checksLetThrough([&](int) { return from("10.1.0.1"); }, [](int i) { return fmt::format("Name{}", i); }),
              10);
    EXPECT_EQ(checksLetThrough([](int) { return server::Session{}; }, [](int) { return "Bob"; }), 20);
}

/// How many of these requests in a row are answered before the first refusal, up to `most`, and that refusal.
std::pair<int, BackendAnswer> answeredInARow(TestClient& client, const BackendRequest& request, int most) {
    for (int answered = 0; answered < most; ++answered) {
        BackendAnswer answer = client.ask(request);
        if (answer.errorContains("TOO_MANY")) return {answered, answer};
    }
    return {most, {}};
}

TEST(Admission, ReadsAndSavesPayByTheirBytes) {
    const TemporaryFolder home;
    ServerProcess process(home.path());
    TlsConnector connector(process.address(), home.file("known_servers"));
    TestClient reader(connector, {.userName = "Reader"});
    TestClient writer(connector, {.userName = "Writer"});
    TestClient honest(connector, {.userName = "Honest"});

    // An inventory of 96 KB, the most that a kind holds.
    const Json item = Json::object({{"type", "LightETC"}, {"Pad", std::string(990, 'x')}});
    for (int slot = 0; slot < 96; ++slot)
        reader.event("SetInventory", {{"NickName", fmt::format("ReaderETC{}", slot)}, {"Item", item}});
    const auto readAll = BackendRequest::event("getInventory", {{"NickName", "Reader"}, {"Kinds", "ETC"}});
    // A defence of 40 KB.
    Json::Members defence{{"NickName", "Writer"}};
    for (const char* part : {"Army", "Monster", "Tower", "TowerBatch", "WisdomLevel"})
        defence.emplace_back(part, Json::object({{"type", part}, {"Pad", std::string(8000, 'x')}}));
    const auto writeAll = BackendRequest::event("setDefence", defence);

    // 1 MB of answers at once, then 128 KB a second, long before the 200 requests at once that any kind may make.
    const auto [reads, readRefusal] = answeredInARow(reader, readAll, 200);
    EXPECT_GE(reads, 9);
    EXPECT_LT(reads, 30);
    // 8 MB of saves at once, then 64 MB a day: the next is told to wait for tens of seconds, not one.
    const auto [writes, writeRefusal] = answeredInARow(writer, writeAll, 400);
    EXPECT_LT(writes, 400);
    EXPECT_GT(writeRefusal.retryAfterSeconds.value_or(0), 5) << writes;
    // They pay alone: a player beside them saves and reads as ever.
    EXPECT_FALSE(honest.ask(BackendRequest::event("setGoods", {{"NickName", "Honest"}, {"Item", "12"}})).hasErrors());
    EXPECT_FALSE(
        honest.ask(BackendRequest::event("getInventory", {{"NickName", "Honest"}, {"Kinds", "ETC"}})).hasErrors());
}

/// Whatever becomes of a message, it pays before any other work, and one that names nothing served to its link pays
/// as a request does. A link that goes on asking when told to wait owes for it, and is cut off once it owes as much
/// as it may ask at once.
TEST(Admission, EveryMessagePaysAndOneThatGoesOnAskingWhenToldToWaitIsCutOff) {
    const std::int64_t now = 1'767'600'000'000;  // the clock stands still, so that nothing fills up again
    InProcessServer server(server::Options{.clock = [now] { return now; }, .passwordCost = 4});
    const struct {
        const char* what;
        const char* kind;
        Json body;
        bool loggedIn;
        int atOnce;  ///< what the allowance of requests holds: an account's, or before the login its address's
    } cases[] = {
        {"an unknown kind", "nothing", Json::object(), true, 200},
        {"an unknown event", "event", Json::parse(R"({"key": "nothing"})"), true, 200},
        {"an event without its key", "event", Json::object(), true, 200},
        {"an event that its script refuses", "event", Json::parse(R"({"key": "getInventory"})"), true, 200},
        {"an event before the login", "event", Json::parse(R"({"key": "getVersion"})"), false, 1000},
    };
    for (int i = 0; const auto& [what, kind, body, loggedIn, atOnce] : cases) {
        const std::string address = fmt::format("10.0.{}.1", ++i);
        const StandInPtr link = loggedIn ? server.logIn(fmt::format("Kim{}", i), address) : server.open(address);
        int answered = 0, toldToWait = 0;
        while (!link->closed && answered + toldToWait < 3 * atOnce) {
            const Json errors = server.ask(link, kind, body)["errors"];
            ++(containsText(errors.dump(), "TOO_MANY") ? toldToWait : answered);
        }
        EXPECT_EQ(answered, atOnce) << what;
        EXPECT_EQ(toldToWait, atOnce) << what;
        EXPECT_TRUE(link->closed) << what;
    }
}

TEST(Admission, WhoseLeavingIsToldPaysForItThoughGone) {
    ErrorWatch errors;
    std::int64_t now = 1'767'600'000'000;
    // Five notices at once, and hardly any more.
    EmbeddedServer server({.clock = [&now] { return now; },
                           .threaded = false,
                           .settings = Json::parse(R"({"admission": {"allowances": {"pushesToOthers":
                               {"account": {"most": 5, "perSecond": 0.001}}}}})")});
    std::optional<TestClient> ann(std::in_place, server, AccountSeed{.userName = "Ann"});
    std::vector<std::unique_ptr<TestClient>> friends;
    for (const char* name : {"Bob", "Cy", "Dee"}) {
        friends.push_back(std::make_unique<TestClient>(server, AccountSeed{.userName = name}));
        friends.back()->event("friendRequest", {{"player_id", ann->userId()}});
        ann->event("acceptFriendRequest", {{"userId", friends.back()->userId()}});  // one notice each
    }
    ann.reset();
    now += 11'000;
    friends[0]->poll();  // the server follows its clock, and tells the three that Ann has gone
    ASSERT_EQ(friends[0]->takePushes("friendDisconnectMessage").size(), 1u);

    // Back, she has no notice left to send: she overdrew by her leaving.
    TestClient back(server, AccountSeed{.userName = "Ann"});
    const TestClient eve(server, AccountSeed{.userName = "Eve"});
    EXPECT_TRUE(
        back.ask(BackendRequest::event("friendRequest", {{"player_id", eve.userId()}})).errorContains("TOO_MANY"));
}

TEST(Admission, AResumeThatTellsFriendsPaysForIt) {
    const TemporaryFolder home;
    // Eight notices at once, and hardly any more.
    ServerProcess process(home.path(), 0, R"({"admission": {"allowances": {"pushesToOthers":
        {"account": {"most": 8, "perSecond": 0.001}}}}})");
    TlsConnector connector(process.address(), home.file("known_servers"));
    std::optional<TestClient> ann(std::in_place, connector, AccountSeed{.userName = "Ann"});
    std::vector<std::unique_ptr<TestClient>> friends;
    for (const char* name : {"Bob", "Cy", "Dee"}) {
        friends.push_back(std::make_unique<TestClient>(connector, AccountSeed{.userName = name}));
        friends.back()->event("friendRequest", {{"player_id", ann->userId()}});
        ann->event("acceptFriendRequest", {{"userId", friends.back()->userId()}});  // one notice each
    }
    const TestClient eve(connector, AccountSeed{.userName = "Eve"});
    Json token;
    {
        Guesser own(process.address(), "127.0.0.1");
        token = own.ask("authenticate", {{"userName", "Ann"}, {"password", "open sesame"}})["token"];
        ann.reset();
    }
    // Her friends are told that she has gone, at her cost; then she resumes, and they are told that she is back.
    ASSERT_TRUE(friends[0]->pollUntil([&] { return !friends[0]->takePushes("friendDisconnectMessage").empty(); }));
    Guesser back(process.address(), "127.0.0.1");
    ASSERT_TRUE(back.ask("resume", {{"token", token}})["token"].isString());
    const Json asked =
        back.ask("event", {{"key", "friendRequest"}, {"attributes", Json::object({{"player_id", eve.userId()}})}});
    EXPECT_EQ(asked["errors"], Json::object({{"friendRequest", "TOO_MANY"}})) << asked.dump();
}

}  // namespace
}  // namespace hw
