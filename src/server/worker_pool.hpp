#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hw::server {

/// A few threads for slow work, such as hashing passwords, away from the thread that serves saves and the relay.
/// Jobs wait by key (the address that asked), and the keys take turns, so that one address's many jobs cannot
/// hold up another's. Urgent jobs all go before the others.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    /// Lets the running jobs finish; the waiting ones are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;

    void post(const std::string& key, std::function<void()> job, bool urgent = false);

private:
    struct Line {
        std::map<std::string, std::deque<std::function<void()>>> waiting;
        std::deque<std::string> turns;  ///< each key with waiting jobs, once

        std::function<void()> next();
    };

    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    Line urgent_;
    Line others_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace hw::server
