#include "server/context.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include <fmt/format.h>

namespace hw::server {

std::int64_t systemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Context::Context(Options given)
    : options(std::move(given)),
      settings(Settings::read(options.settings)),
      db(options.databaseFile, settings.databaseLogBytes) {}

std::string Context::displayName(const std::string& account) {
    return db.value("SELECT display_name FROM accounts WHERE id = ?", {account}).asString();
}

namespace {

/// What a reader who falls behind may be spared of each notice. A toast may be missed, and of one sender's only the
/// newest counts; a friend's line may be missed, but never merged with the next; what changes the party bar or leads
/// the party into a hunt must reach the reader, in its newest form. Each pair here is one topic, as the second undoes
/// the first.
Sending sendingOf(std::string_view code, const std::string& sender) {
    static const std::map<std::string_view, std::string_view, std::less<>> kShared{
        {"friendDisconnectMessage", "friendOnlineMessage"},
        {"friendRequestDeclined", "friendRequestMessage"},
        {"OnlineOff", "OnlineOn"},
    };
    static const std::set<std::string_view, std::less<>> kPassing{"friendOnlineMessage",   "friendDisconnectMessage",
                                                                  "friendRequestMessage",  "friendAcceptedMessage",
                                                                  "friendRequestDeclined", "PartyDenid"};
    if (code == "friendMessage") return {Sending::Cause::Passing};
    const auto shared = kShared.find(code);
    const std::string topic = fmt::format("{}/{}", shared == kShared.end() ? code : shared->second, sender);
    return {kPassing.contains(code) ? Sending::Cause::Passing : Sending::Cause::Lasting, topic};
}

}  // namespace

void Context::tell(const std::string& account, std::string_view code, const std::string& sender,
                   std::string_view message) {
    if (!presence.online(account)) return;
    // A crowd of strangers that asks again and again would put a toast on the screen for every request.
    if (code == "friendRequestMessage") {
        const std::int64_t at = now();
        Gathered& gathered = gathered_[{account, std::string(code)}];
        if (at < gathered.until) {
            ++gathered.count;
            gathered.newestSender = sender;
            return;
        }
        gathered = {.until = at + settings.friends.noticeGathering.count()};
    }
    presence.pushScript(account, code,
                        {{"displayName", displayName(sender)}, {"message", message}, {"senderId", sender}},
                        sendingOf(code, sender));
}

bool Context::gatheredDue(std::int64_t now) const {
    return std::ranges::any_of(gathered_, [now](const auto& entry) { return entry.second.until <= now; });
}

void Context::tellGathered(std::int64_t now) {
    for (auto entry = gathered_.begin(); entry != gathered_.end();) {
        auto& [key, gathered] = *entry;
        if (gathered.until > now) {
            ++entry;
            continue;
        }
        const auto& [account, code] = key;
        if (gathered.count == 0 || !presence.online(account)) {
            entry = gathered_.erase(entry);
            continue;
        }
        const std::string sender = std::exchange(gathered.newestSender, {});
        presence.pushScript(account, code,
                            {{"displayName", displayName(sender)},
                             {"message", ""},
                             {"senderId", sender},
                             {"count", std::exchange(gathered.count, 0)}},
                            sendingOf(code, sender));
        // What comes meanwhile waits as long again.
        gathered.until = now + settings.friends.noticeGathering.count();
        ++entry;
    }
}

}  // namespace hw::server
