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
/// hold up another's.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    /// Lets the running jobs finish; the waiting ones are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;

    void post(const std::string& key, std::function<void()> job);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::map<std::string, std::deque<std::function<void()>>> waiting_;
    std::deque<std::string> turns_;  ///< each key with waiting jobs, once
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace hw::server
