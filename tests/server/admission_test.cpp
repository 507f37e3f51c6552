// The admission table: what the server reads of it, and that the docs show the same.

#include <fstream>
#include <sstream>

#include "platform/base/data_files.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/strings.hpp"
#include "server/admission.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

constexpr std::string_view kStart = "<!-- The admission table, made from data/server/settings.json: start -->\n";
constexpr std::string_view kEnd = "<!-- The admission table: end -->";

TEST(Admission, TheDocsShowTheTableThatTheServerReads) {
    const std::string made =
        server::describeAdmission(server::AdmissionTable::read(DataFiles::read("server/settings")["admission"]));
    std::ifstream file(DataFiles::path("../docs/server.md"));
    std::stringstream docs;
    docs << file.rdbuf();
    const std::string text = docs.str();
    const auto start = text.find(kStart), end = text.find(kEnd);
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << "docs/server.md has lost its markers";
    EXPECT_EQ(text.substr(start + kStart.size(), end - start - kStart.size()), made)
        << "Put this between the markers of docs/server.md:\n"
        << made;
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
        {R"({"tokenHours": "a week"})", "tokenHours is missing"},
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

}  // namespace
}  // namespace hw
