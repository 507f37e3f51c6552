#include "server/server.hpp"

#include "platform/base/log.hpp"

namespace hw::server {

std::optional<Refusal> Server::perform(const std::function<void(Context&)>& job) {
    std::optional<Refusal> refusal;
    try {
        refusal = attempt(job);
    } catch (const std::exception& failure) {
        Log::error("A request failed: {}", failure.what());
        refusal = Refusal{"server", "FAILED"};
    }
    context_.outbox.endJob();
    return refusal;
}

std::optional<Refusal> Server::attempt(const std::function<void(Context&)>& job) {
    scheduleFlush();
    Database& db = context_.db;
    const std::size_t mark = context_.outbox.mark();
    const std::uint64_t number = ++jobs_;
    context_.outbox.beginJob(number);
    const std::int64_t writesBefore = db.writes(), commitsBefore = db.commits(), lossesBefore = db.losses();
    // A job may have saved what came before it, or lost it with a commit that failed.
    const auto settle = [&] {
        if (db.losses() != lossesBefore) {
            refuseUnsaved();
        } else if (db.commits() != commitsBefore) {
            unsaved_.clear();
        }
    };
    const auto undone = [&] {
        context_.outbox.discardSince(mark);
        undo();
        settle();
    };
    try {
        // Immediate, so that a file held busy for a moment is waited for at the start: a read that turns into a
        // write is refused at once, not retried.
        if (!db.inTransaction()) db.run("BEGIN IMMEDIATE");
        db.run("SAVEPOINT job");
        job(context_);
        db.run("RELEASE job");
    } catch (const Refusal& refusal) {
        undone();
        return refusal;
    } catch (...) {
        undone();
        throw;
    }
    settle();
    if (db.writes() > std::max(writesBefore, db.keptWrites())) unsaved_.push_back(number);
    return std::nullopt;
}

void Server::undo() {
    Database& db = context_.db;
    try {
        db.run("ROLLBACK TO job");
        db.run("RELEASE job");
    } catch (const DatabaseError&) {
        // The transaction has gone, as a full disk ends it.
    }
    if (!db.inTransaction()) refuseUnsaved();
}

/// The changes of the jobs since the last commit are lost: their answers, which were to tell of them, say that the
/// server cannot save now, and the link stays, as the player may go on with what needs no saving. What the jobs were
/// to tell others goes untold.
void Server::refuseUnsaved() {
    context_.outbox.refuse(std::exchange(unsaved_, {}), [](std::int64_t id) {
        return encodeAnswer(id, Json(), Refusal{"server", "CANNOT_SAVE"});
    });
}

void Server::scheduleFlush() {
    if (!std::exchange(flushScheduled_, true)) loop_.post([this] { flush(); });
}

void Server::flush() {
    flushScheduled_ = false;
    try {
        context_.db.commit();
        unsaved_.clear();
    } catch (const DatabaseError& failure) {
        Log::error("Saving failed: {}", failure.what());
        refuseUnsaved();
    }
    context_.outbox.deliver();
    try {
        context_.db.shortenLog();
    } catch (const DatabaseError& failure) {
        Log::error("Shortening the log failed: {}", failure.what());
    }
}

}  // namespace hw::server
