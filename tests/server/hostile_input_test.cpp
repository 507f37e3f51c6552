// Whatever a peer sends, the server refuses that one message and goes on serving everyone else.

#include <csignal>

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/strings.hpp"
#include "server/server_test.hpp"
#include "support/in_process_server.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

/// A musical note that composition spells as three characters: 4 bytes become 12.
const std::string kGrowingNote = "\U0001D161";

TEST(HostileInput, AChatLineThatComposesPastAPacketIsRefusedAndTheHuntGoesOn) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    ServerProcess process(home.path());
    TlsConnector connector(process.address(), home.file("known_servers"));
    TestClient ann(connector, {.userName = "Ann"});
    TestClient bob(connector, {.userName = "Bob"});
    ann.joinMatch(match_code::kHunt, "ROOM1Poor");
    bob.joinMatch(match_code::kHunt, "ROOM1Poor");

    // 11.2 KB as sent, 33.6 KB composed: more than one relay packet may hold.
    bob.sendToPeers(op::kChat, {"Bob", repeated(kGrowingNote, 2800)});
    bob.sendToPeers(op::kChat, {"Bob", "still here"});
    std::vector<RelayPacket> lines;
    ASSERT_TRUE(ann.pollUntil([&] {
        for (RelayPacket& line : ann.takePackets(op::kChat)) lines.push_back(std::move(line));
        return !lines.empty();
    })) << process.kill();
    EXPECT_EQ(lines.at(0).data.getString(2), "still here") << "the line too long to pass on is dropped";
    EXPECT_TRUE(bob.relay.ready()) << "a line refused is no reason to cut its sender";
    EXPECT_EQ(ann.event("getVersion")["Status"], Json(0));
    EXPECT_EQ(TestClient(connector, {.userName = "Cy"}).event("getVersion")["Status"], Json(0));
}

TEST(HostileInput, AMessageThatFailsIsRefusedAloneAndALinkWhoseMessagesKeepFailingIsClosed) {
    ErrorWatch errors;
    InProcessServer server;
    const StandInPtr ann = server.logIn("Ann"), bob = server.logIn("Bob"), cy = server.logIn("Cy");
    const StandInPtr annSeat = server.seatInHunt(ann, "ROOM1Poor"), bobSeat = server.seatInHunt(bob, "ROOM1Poor");
    const StandInPtr cySeat = server.seatInHunt(cy, "ROOM1Poor");
    const auto fault = [] { throw std::runtime_error("a fault"); };

    // Bob's line reaches Ann, and fails on its way to Cy.
    bobSeat->fault = [charges = 0]() mutable {
        if (++charges % 2 == 0) throw std::runtime_error("a fault");
    };
    for (int line = 1; line <= 3; ++line) {
        server.sendPacket(bobSeat, {.opCode = op::kChat, .data = {fmt::format("line {}", line)}});
        EXPECT_EQ(bobSeat->closed, line == 3) << line;
    }
    EXPECT_TRUE(InProcessServer::packets(*annSeat, op::kChat).empty()) << "what a failed packet was to send is dropped";
    EXPECT_EQ(
        std::ranges::count(split(errors.take(), '\n'), std::string("Refused relay op 14 from 127.0.0.1: a fault")), 3);
    server.sendPacket(annSeat, {.opCode = op::kChat, .data = {"still here"}});
    EXPECT_EQ(InProcessServer::packets(*cySeat, op::kChat).size(), 1u);

    // With every answer the server tells the link that it has logged in.
    ann->fault = fault;
    const Json failed = Json::object({{"server", "FAILED"}});
    EXPECT_EQ(server.ask(ann, "event", Json::object({{"key", "getVersion"}}))["errors"], failed);
    EXPECT_TRUE(containsText(errors.take(), "Refused event getVersion from 127.0.0.1"));
    ann->fault = nullptr;
    EXPECT_TRUE(server.ask(ann, "event", Json::object({{"key", "getVersion"}}))["errors"].isNull());
    EXPECT_FALSE(ann->closed || annSeat->closed || cy->closed || cySeat->closed);

    // A script that fails counts the same: a record that this version cannot read fails every list of heroes.
    const StandInPtr dee = server.logIn("Dee");
    const Json looks = Json::parse(R"({"type": "CharacterAttriBute", "Job": 1, "Gender": 1})");
    server.ask(
        dee, "event",
        Json::object({{"key", "Playerinfo"},
                      {"attributes",
                       Json::object({{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", "Dee"}})}}));
    server.server.perform([](server::Context& context) { context.db.run("UPDATE records SET json = 'unreadable'"); });
    for (int asked = 1; asked <= 3; ++asked) {
        const Json answer = server.ask(dee, "event", Json::object({{"key", "getPlayerinfo"}}));
        EXPECT_EQ(answer["errors"], asked < 3 ? failed : Json()) << asked;  // the third ends the link instead
        EXPECT_EQ(dee->closed, asked == 3) << asked;
    }
    EXPECT_EQ(std::ranges::count_if(split(errors.take(), '\n'),
                                    [](const std::string& line) {
                                        return line.starts_with("Refused event getPlayerinfo from 127.0.0.1: ");
                                    }),
              3);
}

}  // namespace
}  // namespace hw
