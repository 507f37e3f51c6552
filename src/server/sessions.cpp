/*
 * Queues what the server has to say in `entries_`, each entry stamped with the job under way,
 * until `deliver` hands it to the links. Until then a job's share can be cut off from its mark on
 * with `discardSince`, or, once its changes are lost, rewritten by `refuse`, so both must run
 * before the delivery. Presence finds the session of an account and turns a push into one JSON
 * message in that same queue, so a push is discarded or refused along with the job that made it.
 */
#include "server/sessions.hpp"

#include <algorithm>
#include <set>

namespace hw::server {

void Outbox::send(const RemotePtr& remote, std::string message, Sending sending) {
    entries_.push_back({remote, std::move(message), std::move(sending), job_});
}

// Queued rather than done at once: messages queued for the link before it are handed over first,
// and a job that is discarded closes nothing.
void Outbox::close(const RemotePtr& remote) {
    entries_.push_back({.remote = remote, .job = job_});
}

// Entries from `mark` on move back by one, so a mark taken after this one no longer stands before
// the same entry.
void Outbox::insert(std::size_t mark, const RemotePtr& remote, std::string message, std::int64_t id) {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(mark),
                    {.remote = remote, .message = std::move(message), .job = job_, .answers = id});
}

void Outbox::discardSince(std::size_t mark) {
    entries_.resize(mark);
}

int Outbox::toOthersSince(std::size_t mark) const {
    return static_cast<int>(std::count_if(
        entries_.begin() + static_cast<std::ptrdiff_t>(mark), entries_.end(),
        [](const Entry& entry) { return entry.sending.cause != Sending::Cause::Reader && !entry.message.empty(); }));
}

void Outbox::deliver() {
    // Empties the queue first, so that whatever is queued while the links are served waits for the
    // next delivery.
    std::vector<Entry> entries = std::exchange(entries_, {});
    std::set<std::pair<const Remote*, std::string_view>> newer;
    std::vector<bool> overtaken(entries.size());
    // Goes from newest to oldest, so the first entry met of a link and topic is the one to keep:
    // of A1, B1, A2 for one link, B1 and A2 go. Entries without a topic are never overtaken.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const Entry& entry = entries[i];
        overtaken[i] = !entry.sending.topic.empty() && !newer.emplace(entry.remote.get(), entry.sending.topic).second;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (entry.message.empty()) {
            entry.remote->close();
        } else if (!overtaken[i]) {
            entry.remote->send(std::move(entry.message), entry.sending);
        }
    }
}

void Outbox::refuse(const std::vector<std::uint64_t>& jobs, const std::function<std::string(std::int64_t)>& refusal) {
    const auto lost = [&jobs](const Entry& entry) {
        return std::ranges::count(jobs, entry.job) > 0 && !entry.message.empty();
    };
    for (Entry& entry : entries_) {
        if (!lost(entry) || !entry.answers) continue;
        entry.message = refusal(*entry.answers);
        entry.sending = {};
        // Takes the answer out of the lost jobs, so that the erase below spares it.
        entry.job = 0;
    }
    std::erase_if(entries_, lost);
}

Session* Presence::find(const std::string& account) const {
    const auto found = sessions_.find(account);
    return found == sessions_.end() ? nullptr : found->second;
}

// A copy, in no set order, so sessions may come and go while a caller walks through it.
std::vector<std::string> Presence::accounts() const {
    std::vector<std::string> all;
    for (const auto& [account, session] : sessions_) all.push_back(account);
    return all;
}

void Presence::push(const Session& session, std::string_view kind, Json::Members body, Sending sending) {
    outbox_.send(session.remote, Json::object({{"push", kind}, {"body", Json::object(std::move(body))}}).dump(),
                 std::move(sending));
}

void Presence::push(const std::string& account, std::string_view kind, Json::Members body, Sending sending) {
    if (const Session* session = find(account)) push(*session, kind, std::move(body), std::move(sending));
}

void Presence::pushScript(const std::string& account, std::string_view code, Json::Members data, Sending sending) {
    push(account, "script", {{"code", code}, {"data", Json::object(std::move(data))}}, std::move(sending));
}

}  // namespace hw::server
