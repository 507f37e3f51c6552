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
        {R"({"admission": {"requests": [{"kinds": ["GPI"], "costs": {}}]}})", "names no entry for"},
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
