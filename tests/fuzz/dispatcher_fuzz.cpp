// Any bytes as what a peer sends to a server in this process, driven through its links as the transport drives it:
// raw messages on any link, a request of every kind that the admission table names, a relay packet of every op code.
// An input's first byte chooses which of these it is, and its second the link, the kind or the op code.
// Nothing may crash it, trip the sanitizers or log an error, which means a fault of the server's. The inputs meet one
// server with two players seated in a hunt, who come back when an input has cut them off; the server is made afresh
// now and then, so that what the inputs leave behind stays small.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "platform/base/data_files.hpp"
#include "platform/base/log.hpp"
#include "platform/net/relay_ops.hpp"
#include "support/in_process_server.hpp"

namespace {

using namespace hw;

constexpr int kOps[] = {op::kMove,        op::kStop,        op::kDamage,       op::kBossGauge,      op::kBossTarget,
                        op::kBossDamage,  op::kHealth,      op::kBossSkill,    op::kSpellAnimation, op::kUnitHealth,
                        op::kUnitTarget,  op::kChat,        op::kBossPose,     op::kBossAttack,     op::kBossHeal,
                        op::kFacing,      op::kMultiTarget, op::kSingleTarget, op::kSummonTarget,   op::kBossFill,
                        op::kStartPrompt, op::kClock,       op::kHuntState,    op::kMatchEnd,       op::kHello,
                        op::kDuelAccept,  op::kDuelReady,   op::kNewHost,      op::kPeerLeft};

/// Every request kind and event key, as the admission table names them all.
const std::vector<std::string>& kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        for (const Json& group : DataFiles::read("server/settings")["admission"]["requests"].items()) {
            for (const Json& kind : group["kinds"].items()) found.push_back(kind.asString());
        }
        return found;
    }();
    return names;
}

/// The input's own attributes when it is a JSON object, else some that most scripts read, holding its text.
Json attributesOf(std::string_view payload) {
    if (auto parsed = Json::tryParse(payload, 12); parsed && parsed->isObject()) return *parsed;
    const std::string text(payload);
    return Json::object({{"NickName", "Peer"},
                         {"userName", text},
                         {"password", text},
                         {"text", text},
                         {"key", text},
                         {"id", text},
                         {"type", text},
                         {"Item", text}});
}

/// So many inputs meet one server at most.
constexpr int kInputsPerServer = 500;

struct Hunt {
    InProcessServer server;
    StandInPtr stranger, ann, bob, annSeat, bobSeat;
    int inputs = 0;

    /// Opens again each link that an input has closed: the players log in again and take new seats.
    void repair() {
        if (!stranger || stranger->closed) stranger = server.open("192.0.2.7");
        for (auto [player, seat, name] : {std::tuple{&ann, &annSeat, "Ann"}, std::tuple{&bob, &bobSeat, "Bob"}}) {
            if (!*player || (*player)->closed) *player = server.logIn(name);
            if (!*seat || (*seat)->closed) *seat = server.seatInHunt(*player, "ROOM1Poor");
        }
    }
};

std::optional<Hunt> hunt;

/// An error logged is a fault found: the guard that refused the message has kept it from ending the server.
const Log::Listener faults([](Log::Level level, std::string_view line) {
    if (level != Log::Level::Error) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::abort();
});

}  // namespace

/// What one input leaves behind is the next one's server, so libFuzzer is told not to look for leaks after each.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    static std::vector<char*> given;
    static std::string noLeaks = "-detect_leaks=0";
    given.assign(*arguments, *arguments + *count);
    given.insert(given.begin() + 1, noLeaks.data());
    given.push_back(nullptr);
    *count = static_cast<int>(given.size()) - 1;
    *arguments = given.data();
    Log::setPrintedLevel(Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0] % 4, choice = data[1];
    const std::string_view payload(reinterpret_cast<const char*>(data) + 2, size - 2);
    try {
        if (!hunt || ++hunt->inputs > kInputsPerServer) throw std::runtime_error("a fresh server");
        hunt->repair();
    } catch (const std::runtime_error&) {
        // An input changed the password, say, or used up the logins that its address may try.
        hunt.reset();
        hunt.emplace();
        hunt->repair();
    }
    for (const StandInPtr& link : {hunt->stranger, hunt->ann, hunt->bob, hunt->annSeat, hunt->bobSeat})
        link->sent.clear();
    InProcessServer& server = hunt->server;
    switch (mode) {
        case 0: {
            const StandInPtr links[] = {hunt->stranger, hunt->ann, hunt->bob, hunt->annSeat, hunt->bobSeat};
            server.send(links[choice % std::size(links)], std::string(payload));
            break;
        }
        case 1: {
            // The kind is named before a zero byte, or else chosen.
            std::string kind = kinds()[choice % kinds().size()];
            std::string_view body = payload;
            if (const std::size_t end = payload.find('\0'); end != std::string_view::npos) {
                kind = payload.substr(0, end);
                body = payload.substr(end + 1);
            }
            const Json attributes = attributesOf(body);
            server.ask(hunt->ann, kind, attributes);
            server.ask(hunt->ann, "event", Json::object({{"key", kind}, {"attributes", attributes}}));
            server.ask(hunt->stranger, kind, attributes);
            break;
        }
        case 2: {
            RelayPacket packet{.opCode = kOps[choice % std::size(kOps)]};
            if (const auto decoded = RelayMessage::decode(payload.substr(std::min<std::size_t>(1, payload.size())))) {
                packet.data = decoded->packet.data;
                packet.bytes = decoded->packet.bytes;
                packet.targets = decoded->packet.targets;
            } else {
                packet.data = {std::string(payload), static_cast<int>(payload.size()), -1};
            }
            if (!payload.empty() && payload[0] & 1) packet.targets = {kRelayPeer};
            server.sendPacket(choice & 0x80 ? hunt->bobSeat : hunt->annSeat, packet);
            break;
        }
        default: {
            // Several messages in a row on one player's link, as parts between bytes 0xff.
            std::size_t start = 0;
            for (std::size_t end; start <= payload.size(); start = end + 1) {
                end = std::min(payload.find('\xff', start), payload.size());
                server.send(choice & 1 ? hunt->ann : hunt->annSeat, std::string(payload.substr(start, end - start)));
            }
        }
    }
    return 0;
}
