#include "server/sessions.hpp"

namespace hw::server {

void Outbox::send(const RemotePtr& remote, std::string message, std::uint32_t topic) {
    entries_.push_back({remote, std::move(message), topic});
}

void Outbox::close(const RemotePtr& remote) {
    entries_.push_back({remote});
}

void Outbox::insert(std::size_t mark, const RemotePtr& remote, std::string message) {
    entries_.insert(entries_.begin() + mark, {remote, std::move(message)});
}

void Outbox::discardSince(std::size_t mark) {
    entries_.resize(mark);
}

void Outbox::deliver() {
    for (Entry& entry : std::exchange(entries_, {})) {
        if (entry.message.empty()) {
            entry.remote->close();
        } else {
            entry.remote->send(std::move(entry.message), entry.topic);
        }
    }
}

void Outbox::hangUp() {
    for (const Entry& entry : std::exchange(entries_, {})) entry.remote->close();
}

Session* Presence::find(const std::string& account) const {
    const auto found = sessions_.find(account);
    return found == sessions_.end() ? nullptr : found->second;
}

std::vector<std::string> Presence::accounts() const {
    std::vector<std::string> all;
    for (const auto& [account, session] : sessions_) all.push_back(account);
    return all;
}

void Presence::push(const Session& session, std::string_view kind, Json::Members body) {
    outbox_.send(session.remote, Json::object({{"push", kind}, {"body", Json::object(std::move(body))}}).dump());
}

void Presence::push(const std::string& account, std::string_view kind, Json::Members body) {
    if (const Session* session = find(account)) push(*session, kind, std::move(body));
}

void Presence::pushScript(const std::string& account, std::string_view code, Json::Members data) {
    push(account, "script", {{"code", code}, {"data", Json::object(std::move(data))}});
}

}  // namespace hw::server
