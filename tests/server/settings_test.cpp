// The server's settings: read once into their typed form, every entry checked, and the docs showing what is read.

#include "server/settings.hpp"
#include "platform/base/data_files.hpp"
#include "platform/text/strings.hpp"
#include "server/server_test.hpp"
#include "support/in_process_server.hpp"

namespace hw {
namespace {

// expectInServerDocs compares everything between the two markers, character for character. The
// start marker therefore carries its own newline, so that the compared text begins on the next
// line; a newline before the end marker belongs to that text.
constexpr std::string_view kStart = "<!-- The settings, made from data/server/settings.json: start -->\n";
constexpr std::string_view kEnd = "<!-- The settings: end -->";

TEST(Settings, TheDocsShowTheSettingsThatTheServerReads) {
    // The empty object replaces no entry, so the description is made from the settings as they
    // stand in the data, and a change that shows in it fails this test until the docs follow.
    const std::string made = server::describeSettings(server::readSettings(Json::object()));
    expectInServerDocs(kStart, kEnd, made);
}

TEST(Settings, AWrongEntryIsRefusedWithItsPath) {
    // Each case pairs a small replacement with a part of the message that it must bring about.
    // Paths count list entries from 0, so the second "Zero" among three names is characterKeys[2].
    // A null counts as a missing entry, and a near miss such as tokenHour is refused rather than
    // passed over.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"oldestClient": "2"})", "oldestClient must be a number"},
        {R"({"oldestClient": -1})", "oldestClient must be a whole number from 0"},
        {R"({"maintenance": {"running": "yes"}})", "maintenance.running must be true or false"},
        {R"({"maintenance": {"secondsLeft": 1.5}})", "maintenance.secondsLeft must be a whole number"},
        {R"({"maintenance": {"hoursLeft": 2}})", "maintenance.hoursLeft is unknown"},
        {R"({"eventHours": {"gold": 24}})", "eventHours.gold must be a whole number from 0 to 23"},
        {R"({"eventHours": {"experience": null}})", "eventHours.experience is missing"},
        {R"({"eventHours": 3})", "eventHours must be an object"},
        {R"({"characterKeys": []})", "characterKeys must be a list of names"},
        {R"({"characterKeys": ["Zero", ""]})", "characterKeys[1] must be a name"},
        {R"({"characterKeys": ["Zero", "One", "Zero"]})", "characterKeys[2] repeats an earlier name"},
        {R"({"links": {"secondsToGreet": 0}})", "links.secondsToGreet must be more than 0"},
        {R"({"links": {"records": {"most": 10, "perMinute": 1}}})", "links.records.perMinute is unknown"},
        {R"({"friends": {"declinedHours": -2}})", "friends.declinedHours must be more than 0"},
        {R"({"friends": {"most": 60.5}})", "friends.most must be a whole number"},
        {R"({"tokenHours": "a week"})", "tokenHours must be a number"},
        {R"({"tokenLineHours": 1e12})", "tokenLineHours is too long"},
        {R"({"tokenHour": 24})", "tokenHour is unknown"},
        {R"({"databaseLogMegabytes": 0})", "databaseLogMegabytes must be more than 0"},
    };
    for (const auto& [replacement, reason] : cases) {
        try {
            server::Settings::read(Json::parse(replacement));
            // Reached when read took the entry. ADD_FAILURE records that without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << replacement << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(containsText(error.what(), reason)) << replacement << ": " << error.what();
        }
    }
}

TEST(Settings, DurationsAreReadInTheirOwnUnits) {
    // The fractions show that nothing is cut to whole units on the way: 1.5 hours must come out as
    // 90 minutes and 0.2 seconds as 200 milliseconds. Chrono brings both sides of a comparison to
    // a common unit, so the unit in which a setting is held does not matter here.
    const server::Settings read = server::Settings::read(Json::parse(
        R"({"tokenHours": 1.5, "friends": {"declinedHours": 0.25, "noticeSeconds": 0.2},
            "links": {"secondsToGreet": 2.5}, "hostSilenceSeconds": 4, "accountsMegabytes": 0.5})"));
    using namespace std::chrono_literals;
    EXPECT_EQ(read.tokenLifetime, 90min);
    EXPECT_EQ(read.friends.declinedWait, 15min);
    EXPECT_EQ(read.friends.noticeGathering, 200ms);
    EXPECT_EQ(read.toGreet, 2500ms);
    EXPECT_EQ(read.hostSilence, 4s);
    // Half of 1,024 * 1,024 bytes, which is 524,288.
    EXPECT_EQ(read.accountsBytes, 512 * 1024);
}

/// An operator who renames the slots renames the computer's players' too: a rival's first character, like a
/// player's, takes the first key, or the rankings would name characters that no request can find.
TEST(Settings, TheRivalsTakeTheOperatorsCharacterKeys) {
    InProcessServer server(Json::parse(R"({"characterKeys": ["First", "Second"]})"));
    const StandInPtr ann = server.logIn("Ann");
    const Json answer = server.ask(ann, "event", Json::object({{"key", "GETSUNWI"}}));
    const Json& top = answer["body"]["scriptData"]["Rank"]["data"][0];
    ASSERT_TRUE(top.isObject()) << answer.dump();
    EXPECT_EQ(top["Number"], Json("First"));
    // The row's own id and key go back as the request, so the check holds for whichever player
    // stands first.
    const Json rival = server.ask(
        ann, "event",
        Json::object({{"key", "getCharacter"},
                      {"attributes", Json::object({{"ID", top["userId"]}, {"StringNumber", top["Number"]}})}}));
    EXPECT_TRUE(rival["errors"].isNull()) << rival.dump();
}

}  // namespace
}  // namespace hw
