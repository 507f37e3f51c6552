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

#include "platform/net/fair_share.hpp"

namespace hw::server {

/// A few threads for slow work, such as hashing passwords, away from the thread that serves saves and the relay.
/// Jobs wait by network and, within it, by key (the address block that asked); the networks take turns, and the
/// keys of one network take its turns in turn, so that neither one block's many jobs nor a crowd of blocks of one
/// network can hold up another's. The lines take weighted turns: while all of them wait, each gets its share of the
/// jobs taken, so that no line, however full, starves another; a line that has waited for nothing banks no turns
/// meanwhile.
class WorkerPool {
public:
    enum class Line {
        Known,   ///< a login of an account from one of its own addresses
        Urgent,  ///< any other login, and a player's own change
        Later,   ///< registrations
    };

    /// `turns` gives each line, in the order above, its share of the jobs while all wait.
    WorkerPool(int threads, const std::vector<int>& turns);
    /// Lets the running jobs finish; the waiting ones are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;

    /// `dropped` is called instead of `job` if the job is dropped to make room for a newer one.
    void post(const std::string& network, const std::string& key, std::function<void()> job, Line line = Line::Urgent,
              std::function<void()> dropped = {});
    /// A key that is a network of its own.
    void post(const std::string& key, std::function<void()> job, Line line = Line::Urgent,
              std::function<void()> dropped = {}) {
        post(key, key, std::move(job), line, std::move(dropped));
    }
    /// Drops the oldest job that waits in one of these lines, and tells it so; false when none waits.
    bool dropOldest(std::initializer_list<Line> lines);

private:
    struct Job {
        std::uint64_t ticket;
        std::function<void()> run;
        std::function<void()> dropped;
    };
    /// The jobs of one line, shared out by network and by key.
    using Queue = FairShare<Job>;

    void work();
    /// The line whose turn it is: of those with jobs waiting, the one that has been served least for its share.
    Queue* nextLine();

    std::mutex mutex_;
    std::condition_variable ready_;
    Queue lines_[3];
    /// How far each line has been served, in jobs divided by its share; the lowest waiting line goes next.
    double served_[3] = {};
    double stride_[3] = {};
    /// How far the last line served had come: a line that starts waiting again starts from here.
    double servedSoFar_ = 0;
    std::uint64_t tickets_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace hw::server
