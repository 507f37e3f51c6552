#include "server/server.hpp"

#include "platform/base/log.hpp"

namespace hw::server {

std::optional<Refusal> Server::perform(const std::function<void(Context&)>& job) {
    try {
        return attempt(job);
    } catch (const std::exception& failure) {
        Log::error("A request failed: {}", failure.what());
        return Refusal{"server", "FAILED"};
    }
}

std::optional<Refusal> Server::attempt(const std::function<void(Context&)>& job) {
    scheduleFlush();
    Database& db = context_.db;
    const std::size_t mark = context_.outbox.mark();
    const auto undone = [&] {
        context_.outbox.discardSince(mark);
        undo();
    };
    try {
        // Immediate, so that a file held busy for a moment is waited for at the start: a read that turns into a
        // write is refused at once, not retried.
        if (!db.inTransaction()) db.run("BEGIN IMMEDIATE");
        db.run("SAVEPOINT job");
        job(context_);
        db.run("RELEASE job");
        return std::nullopt;
    } catch (const Refusal& refusal) {
        undone();
        return refusal;
    } catch (...) {
        undone();
        throw;
    }
}

void Server::undo() {
    try {
        context_.db.run("ROLLBACK TO job");
        context_.db.run("RELEASE job");
    } catch (const DatabaseError&) {
        // A full disk ends the whole transaction, and with it the changes behind the waiting answers.
        context_.outbox.hangUp();
    }
}

void Server::scheduleFlush() {
    if (!std::exchange(flushScheduled_, true)) loop_.post([this] { flush(); });
}

void Server::flush() {
    flushScheduled_ = false;
    try {
        context_.db.commit();
        context_.outbox.deliver();
        context_.db.shortenLog();
    } catch (const DatabaseError& failure) {
        Log::error("Saving failed: {}", failure.what());
        context_.outbox.hangUp();
    }
}

}  // namespace hw::server
