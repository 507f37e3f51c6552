#include "server/check_queue.hpp"

#include <algorithm>
#include <thread>

namespace hw::server {

CheckQueue::CheckQueue(EventLoop& loop, const Limits& limits, bool threaded) : loop_(loop), limits_(limits) {
    if (!threaded) return;
    // One core is left to the serving thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    workers_ = std::make_unique<WorkerPool>(std::clamp(cores - 1, 1, limits.workers), limits.workerTurns);
}

/// Registrations make way first: the check that has waited longest is the likeliest to outlast its client's
/// patience, and a crowd that keeps the queue full would otherwise refuse every newcomer.
bool CheckQueue::makeRoom(const std::string& block, Line line) {
    if (const auto found = byBlock_.find(block);
        found != byBlock_.end() && found->second >= limits_.checksWaitingOfABlock)
        return false;
    // The logins from known addresses have a share of their own, where the oldest makes way in the same manner: a
    // crowd of accounts, each within its allowance of checks, can keep it full, but not keep a player out of it.
    if (line == Line::Known) {
        if (known_ < limits_.knownLoginsWaiting) return true;
        return workers_ && workers_->dropOldest({Line::Known});
    }
    const bool registrationsFull = line == Line::Later && registrations_ >= limits_.registrationsWaiting;
    if (waiting_ < limits_.checksWaiting && !registrationsFull) return true;
    if (!workers_) return false;
    if (line == Line::Later) return workers_->dropOldest({Line::Later});
    return workers_->dropOldest({Line::Later}) || workers_->dropOldest({Line::Urgent});
}

void CheckQueue::post(const std::string& network, const std::string& block, Line line, std::function<void()> work,
                      std::function<void()> done, std::function<void()> dropped) {
    ++byBlock_[block];
    ++(line == Line::Known ? known_ : waiting_);
    if (line == Line::Later) ++registrations_;
    auto job = [this, block, line, work = std::move(work), done = std::move(done)] {
        work();
        loop_.post([this, block, line, done] {
            leave(block, line);
            done();
        });
    };
    // On the serving thread, from `makeRoom`; the refusal waits for its own turn.
    auto drop = [this, block, line, dropped = std::move(dropped)] {
        leave(block, line);
        loop_.post(dropped);
    };
    if (workers_) return workers_->post(network, block, std::move(job), line, std::move(drop));
    loop_.post(std::move(job));
}

void CheckQueue::leave(const std::string& block, Line line) {
    if (--byBlock_[block] == 0) byBlock_.erase(block);
    --(line == Line::Known ? known_ : waiting_);
    if (line == Line::Later) --registrations_;
}

}  // namespace hw::server
