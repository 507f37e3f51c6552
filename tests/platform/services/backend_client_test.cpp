/*
 * Plays a game client against a server in the same process, covering requests, outages, silent
 * servers, pushes and relay links. Answers arrive while frames run, so a test sends, runs frames
 * or seconds, and then compares the text its callbacks have added to `heard`. BackendInWorld
 * begins with Ann logged in, while BackendAtTheTitle begins without a login and counts the links
 * opened. In both, the server is a base class listed ahead of the world.
 */
#include "platform/services/backend_client.hpp"

#include "platform/services/push_service.hpp"
#include "platform/services/reachability.hpp"
#include "platform/services/relay_client.hpp"
#include "server/mail.hpp"
#include "support/test_server.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

/// A base of its own, because the server must outlive the world.
struct WithServer {
    TestServer server;
};

// Bases are built in the order listed and destroyed in reverse, so WithServer must stay first for
// the world to go before its server.
class BackendInWorld : public WithServer, public WorldTest {
protected:
    BackendInWorld() {
        server.seed({.userName = "Ann"});
        // The frame below brings the answer to the login, so the tests start with a user.
        world().install<BackendClient>(server).send(Ask::authentication("Ann", "open sesame"));
        runFrames();
    }

    /// Notes `name` when the answer comes, or "!name" for an error.
    void send(const Ask& request, std::string name) {
        // The name is captured by value, because the answer comes after this call has returned.
        backend().send(request, &receiver, [this, name](const BackendAnswer& answer) {
            heard += (answer.hasErrors() ? "!" : "") + name + " ";
        });
    }

    // Callbacks are tied to this object and stop when it is gone.
    Tracked receiver;
    std::string heard;
};

TEST_F(BackendInWorld, AnswersComeNextFrameInOrderAndOnlyToTheLiving) {
    // Destroyed after its request is sent but before a frame runs, so "ghost" must never be heard.
    auto mortal = std::make_unique<Tracked>();
    send(Ask::event("getVersion"), "first");
    backend().send(Ask::event("getVersion"), mortal.get(), [this](auto&) { heard += "ghost "; });
    backend().send(Ask::event("getVersion"), &receiver, [this](auto&) { send(Ask::event("getVersion"), "chained"); });
    // The item alone has the length of the longest request, so with its surroundings the request
    // is too long. Its refusal still takes its turn in the order of answers.
    send(Ask::event("setGoods", {{"Item", std::string(kLongestRequest, '0')}}), "huge");
    mortal.reset();
    EXPECT_EQ(heard, "");
    runFrames();
    EXPECT_EQ(heard, "first !huge ");
    EXPECT_EQ(errors.takeRefusals(), "setGoods {\"request\":\"UNKNOWN\"}\n") << "a watcher hears it too";
    runFrames();
    // The chained request was sent from inside an answer, so its own answer needs one more frame.
    EXPECT_EQ(heard, "first !huge chained ");
}

TEST_F(BackendInWorld, AnOutageFailsRequestsButDurableOnesArriveAfterIt) {
    // The plain getVersion below is going to fail during the outage, and this refusal is expected.
    errors.allowRefusal("getVersion", "LOST");
    server.setReachable(false);
    send(Ask::durableEvent("setMission", {{"NickName", "Zero"}, {"DailyMission", "-1"}}), "durable");
    send(Ask::event("getVersion"), "plain");
    runSeconds(3);
    // The plain request has failed by now, while the durable one is neither answered nor refused
    // but kept.
    EXPECT_EQ(heard, "!plain ");
    EXPECT_EQ(reachability().status(), Reachability::Status::Offline);

    // Listening starts before the clock moves, so that a second message about the new day would
    // show up too.
    backend().scriptMessages.listen(&receiver, [this](const ScriptMessage& message) { heard += message.code + " "; });
    server.advance(24 * 60 * 60);
    server.setReachable(true);
    runSeconds(2);
    EXPECT_EQ(heard, "!plain InitMessage durable ") << "the day change was missed, and must be told once";
    EXPECT_EQ(reachability().status(), Reachability::Status::Connected);
}

TEST_F(BackendInWorld, AServerThatHangsIsMissedWhetherAskedOrNotAndFoundWhenItWakes) {
    errors.allowRefusal("getVersion", "LOST");
    runSeconds(20);
    EXPECT_EQ(reachability().status(), Reachability::Status::Connected) << "an idle link is not a silent server";

    server.setFrozen(true);
    send(Ask::event("getVersion"), "asked");
    // After 7 seconds the request is still open. After 9 it has failed and the status has turned
    // to Offline.
    runSeconds(7);
    EXPECT_EQ(heard, "") << "a slow answer is still awaited";
    EXPECT_EQ(reachability().status(), Reachability::Status::Connected);
    runSeconds(2);
    EXPECT_EQ(heard, "!asked ");
    EXPECT_EQ(reachability().status(), Reachability::Status::Offline);

    server.setFrozen(false);
    runSeconds(2);
    EXPECT_EQ(reachability().status(), Reachability::Status::Connected);
    // Frozen with no request waiting, the server is missed later: still Connected after 7 seconds,
    // Offline after 12.
    server.setFrozen(true);
    runSeconds(7);
    EXPECT_EQ(reachability().status(), Reachability::Status::Connected) << "not yet asked";
    runSeconds(5);
    EXPECT_EQ(reachability().status(), Reachability::Status::Offline);

    server.setFrozen(false);
    runSeconds(2);
    send(Ask::event("getVersion"), "again");
    runFrames(2);
    // The request that failed is not answered a second time once the server wakes.
    EXPECT_EQ(heard, "!asked again ");
}

/// Counts the links that the client opens.
struct CountingLine : WithServer, Connector {
    std::unique_ptr<Link> connect() override {
        // Counted before the server is asked, so an attempt that fails counts as well.
        ++links;
        return server.connect();
    }
    int links = 0;
};

class BackendAtTheTitle : public CountingLine, public WorldTest {};

// A game that has nothing to say does not open its link again each time that the server closes it unused.
TEST_F(BackendAtTheTitle, ReopensALinkOnlyWithARequest) {
    std::string heard;
    Tracked receiver;
    // The fixture itself is the connector here, so each link goes through the counter.
    world().install<BackendClient>(*this);
    runSeconds(1);
    EXPECT_EQ(links, 1) << "the first is ready for the first request";
    server.setReachable(false);
    runSeconds(2);
    server.setReachable(true);
    runSeconds(20);
    // Neither the outage nor 20 quiet seconds after it open another link, because nobody is logged
    // in and nothing is waiting to be sent.
    EXPECT_EQ(links, 1);

    server.seed({.userName = "Ann"});
    backend().send(Ask::authentication("Ann", "open sesame"), &receiver,
                   [&](const BackendAnswer& answer) { heard = answer.hasErrors() ? "refused" : "in"; });
    runFrames(2);
    EXPECT_EQ(heard, "in");
    EXPECT_EQ(links, 2);
    server.setReachable(false);
    runSeconds(2);
    server.setReachable(true);
    runSeconds(2);
    // With a login the link is opened again without a request. The exact number is left open,
    // since attempts during the outage count too.
    EXPECT_GT(links, 2) << "a login is kept";
}

TEST_F(BackendInWorld, NewMailLightsTheBadge) {
    pushService().subscribe({}, {&receiver, [this](std::string topic) { heard += topic; }});
    // The mail is written on the server's side, for a character of the user who is logged in, and
    // the client learns of it without asking.
    server.perform([](server::Context& context) {
        sendMail(context, server::Character::withKey(context.db, backend().userId(), "Zero"), {"ETC", "GEM", "5"});
    });
    runFrames(2);
    EXPECT_EQ(heard, "mail");
}

TEST_F(BackendInWorld, ARelayClientLivesAsLongAsItsComponent) {
    const Ref<Object> hub = buildObject("{}");
    const Ref<RelayClient> relay = hub->add<RelayClient>();
    // The handler configures the relay before connecting. The callbacks given to it run after the
    // handler has returned, so they use the test's own variables and not `match`.
    backend().matchFoundMessages.listen(&receiver, [&](const MatchFoundMessage& match) {
        relay->configure(match.accessToken,
                         {.ready = {&receiver, [&](bool) { relay->sendData(op::kChat, Delivery::Reliable, {"hail"}); }},
                          .packet = {&receiver, [&](const RelayPacket& packet) {
                                         heard += packet.data.getString(2).value_or("?");
                                         // Disconnects while a packet is being handled. Bob's
                                         // second message has been sent by then, and it must not
                                         // be delivered.
                                         relay->disconnect();
                                     }}});
        relay->connect();
    });
    TestClient bob(server, {.userName = "Bob"});
    bob.joinMatch(match_code::kTown, "Kingdom0");
    backend().send(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    runFrames(2);
    EXPECT_EQ(bob.takePackets(op::kChat).at(0).sender, relay->peerId());

    bob.sendToPeers(op::kChat, {"Bob", "one"});
    bob.sendToPeers(op::kChat, {"Bob", "two"});
    runFrames();
    EXPECT_EQ(heard, "one");

    // The same component joins again through the same handler, this time to be ended by destroying
    // its object.
    backend().send(Ask::matchmaking(match_code::kTown, "Kingdom0", 0));
    runFrames(2);
    destroy(hub);
    runFrames();
    bob.poll();
    // Bob sees two departures, one from the disconnect and one from the destroyed hub. Each
    // connection had a number of its own.
    EXPECT_EQ(bob.peersLeft, std::vector({2, 3}));
}

}  // namespace
}  // namespace hw
