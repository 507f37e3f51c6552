#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hw::server {

/// A few threads for slow work, such as hashing passwords, away from the thread that serves saves and the relay.
/// Jobs wait by key (the address block that asked), and the keys take turns, so that one block's many jobs cannot
/// hold up another's. The lines go in order: all of the first before any of the second, and so on.
class WorkerPool {
public:
    enum class Line {
        Known,   ///< a login of an account from one of its own addresses
        Urgent,  ///< any other login, and a player's own change
        Later,   ///< registrations
    };

    explicit WorkerPool(int threads);
    /// Lets the running jobs finish; the waiting ones are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;

    /// `dropped` is called instead of `job` if the job is dropped to make room for a newer one.
    void post(const std::string& key, std::function<void()> job, Line line = Line::Urgent,
              std::function<void()> dropped = {});
    /// Drops the oldest job that waits in one of these lines, and tells it so; false when none waits.
    bool dropOldest(std::initializer_list<Line> lines);

private:
    struct Job {
        std::uint64_t ticket;
        std::function<void()> run;
        std::function<void()> dropped;
    };
    struct Queue {
        std::map<std::string, std::deque<Job>> waiting;
        std::deque<std::string> turns;  ///< each key with waiting jobs, once

        Job next();
        void forget(const std::string& key);
    };

    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    Queue lines_[3];
    std::uint64_t tickets_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace hw::server
