#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/base/json.hpp"
#include "platform/net/link.hpp"

namespace hw::server {

/// What the server knows of one link.
struct Session {
    RemotePtr remote;
    std::string address;  ///< the other end's; empty inside the game's own process
    std::string block;    ///< what limits by address count it by: `addressBlock` of `address`
    std::string network;  ///< what limits by network count it by: `addressNetwork` of `address`
    std::string account;  ///< empty until logged in
    bool relaying = false;
    bool ended = false;
    bool fellSilent = false;  ///< its link was closed for its silence
    /// A request is out for slow work, or waits for its turn. Only `SlowWork` holds a session and lets it go on.
    bool waiting = false;
    int heldChecks = 0;            ///< how many of its requests have waited for a password check
    std::deque<std::string> held;  ///< the messages behind that request
    std::size_t heldBytes = 0;
    int failures = 0;  ///< its messages that failed for a fault of the server's, each refused alone
};

/// Everything that the server has to say. It goes out only after the changes behind it are committed.
class Outbox {
public:
    void send(const RemotePtr& remote, std::string message, Sending sending = {});
    void close(const RemotePtr& remote);

    std::size_t mark() const { return entries_.size(); }
    /// Puts the answer to request `id` ahead of all that was queued since `mark`.
    void insert(std::size_t mark, const RemotePtr& remote, std::string message, std::int64_t id);
    /// What is queued from now on is the doing of this job (a request's work and its answer, or the clock's).
    void beginJob(std::uint64_t job) { job_ = job; }
    /// What is queued from now on is of no job: it depends on no change of the database.
    void endJob() { job_ = 0; }
    void discardSince(std::size_t mark);
    /// How many messages that others caused have been queued since `mark`: what a request or a seat made the server
    /// send to other players, which its sender pays for.
    int toOthersSince(std::size_t mark) const;

    /// Of the messages of one topic for one link, only the newest goes.
    void deliver();
    /// For when the changes of these jobs were lost with their transaction: the answer of each becomes
    /// `refusal(id)`, and the rest of what they would have told goes untold, but for the links that they closed.
    void refuse(const std::vector<std::uint64_t>& jobs, const std::function<std::string(std::int64_t id)>& refusal);

private:
    struct Entry {
        RemotePtr remote;
        std::string message;  ///< empty to close
        Sending sending;
        std::uint64_t job = 0;
        std::optional<std::int64_t> answers;  ///< the id of the request that it answers
    };
    std::vector<Entry> entries_;
    std::uint64_t job_ = 0;
};

/// Who is logged in, and the pushes to them. A push to a player who is offline is dropped.
class Presence {
public:
    explicit Presence(Outbox& outbox) : outbox_(outbox) {}

    void add(Session& session) { sessions_[session.account] = &session; }
    void remove(const std::string& account) { sessions_.erase(account); }
    Session* find(const std::string& account) const;
    bool online(const std::string& account) const { return find(account) != nullptr; }
    std::vector<std::string> accounts() const;

    void push(const Session& session, std::string_view kind, Json::Members body, Sending sending = {});
    void push(const std::string& account, std::string_view kind, Json::Members body, Sending sending = {});
    void pushScript(const std::string& account, std::string_view code, Json::Members data = {}, Sending sending = {});

private:
    Outbox& outbox_;
    std::unordered_map<std::string, Session*> sessions_;
};

}  // namespace hw::server
