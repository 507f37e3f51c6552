// Logging in, tokens and names, against the real server program over TLS on loopback.

#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/server_test.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

class Logins : public testing::Test {
protected:
    TemporaryFolder home;
    ServerProcess process{home.path()};
    TlsConnector connector{process.address(), home.file("known_servers")};
    TestClient ann{connector, {.userName = "Ann"}};
};

TEST_F(Logins, NamesThatOthersSeeHoldNothingInvisible) {
    const Json looks = Json::parse(R"({"type":"CharacterAttriBute","Job":1,"Gender":1})");
    const auto makeHero = [&](TestClient& client, const std::string& nickname) {
        return client.ask(
            Ask::event("Playerinfo", {{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", nickname}}));
    };
    const auto nameKingdom = [](TestClient& client, const std::string& name) {
        return client.ask(Ask::event("DisplayChanage", {{"SetDisplayName", name}}));
    };

    int made = 0;
    for (const char* name : {"한글왕국", "Ann Lee", "Zoë", "東京", "😀Joy"}) {
        TestClient player(connector);
        const std::string userName = fmt::format("player{}", made++);
        ASSERT_FALSE(player.ask(Ask::registration(userName, "pw", name)).hasErrors()) << name;
        ASSERT_FALSE(player.ask(Ask::authentication(userName, "pw")).hasErrors()) << name;
        EXPECT_EQ(nameKingdom(player, name).scriptData["Result"], Json("Succes")) << name;
        EXPECT_FALSE(makeHero(player, name).hasErrors()) << name;
    }
    for (const char* name : {
             " ",         " Ann",          "Ann ",          "Ann\u00A0", "\u3000Ann",  // white space around it
             "Ann\u200B", "\uFEFFAnn",     "An\u00ADn",     "Ann\u2060", "Ann\u3164",     "\u115FAnn",  // invisible
             "\u202Enna", "Ann\u2066",     "Ann\u200F",                   // bidirectional controls
             "Ann\u0085", "Ann\x7f",       "Ann\x01",       "Ann\u2028",  // controls and separators
             "Ann\uFDD0", "Ann\uFFFF",     "Ann\U0001FFFE",               // noncharacters
             "Ann\uE000", "Ann\U000F0000", "Ann\U00050000", "Ann\u2FE0", "Ann\U000E0041", "Ann\uFE0F", "Ann:1",
         }) {
        EXPECT_TRUE(TestClient(connector).ask(Ask::registration("Someone", "pw", name)).hasErrors()) << name;
        EXPECT_TRUE(nameKingdom(ann, name).hasErrors()) << name;
        EXPECT_TRUE(makeHero(ann, name).hasErrors()) << name;
    }
    EXPECT_EQ(ann.event("getPlayerinfo")["infolistNum"], Json("Zero/"));
}

}  // namespace
}  // namespace hw
