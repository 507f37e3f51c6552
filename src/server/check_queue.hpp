#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/net/event_loop.hpp"
#include "server/settings.hpp"
#include "server/worker_pool.hpp"

namespace hw::server {

/// The password checks that wait for the workers, and the one record of how many wait, by line and by address block,
/// from the moment a check is queued until its answer is back on the serving thread. A full queue drops the crowd's
/// oldest check rather than refuse the newcomer.
class CheckQueue {
public:
    using Line = WorkerPool::Line;

    /// Without threads the checks are run by the loop itself, in the order in which they came.
    CheckQueue(EventLoop& loop, const Limits& limits, bool threaded);

    /// Whether a check of this block and line may wait now, once the oldest that must make way for it has been
    /// dropped; false when it must be refused.
    bool makeRoom(const std::string& block, Line line);
    /// Queues `work`, which runs off the serving thread; `done` follows on the serving thread. If the check is dropped
    /// to make room for a newer one, `dropped` follows instead, and `work` never runs.
    void post(const std::string& network, const std::string& block, Line line, std::function<void()> work,
              std::function<void()> done, std::function<void()> dropped);

    /// Lets the running checks finish and drops the waiting ones, whose answers never come.
    void stop() { workers_.reset(); }

private:
    void leave(const std::string& block, Line line);

    EventLoop& loop_;
    const Limits& limits_;
    std::unordered_map<std::string, int> byBlock_;
    int waiting_ = 0;                      ///< logins, changes and registrations
    int registrations_ = 0;                ///< of those
    int known_ = 0;                        ///< logins from known addresses, which are not among `waiting_`
    std::unique_ptr<WorkerPool> workers_;  ///< only in a threaded server
};

}  // namespace hw::server
