#include "server/worker_pool.hpp"

namespace hw::server {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::post(const std::string& key, std::function<void()> job) {
    {
        const std::scoped_lock lock(mutex_);
        auto& jobs = waiting_[key];
        if (jobs.empty()) turns_.push_back(key);
        jobs.push_back(std::move(job));
    }
    ready_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
            if (stopping_) return;
            const std::string key = std::move(turns_.front());
            turns_.pop_front();
            const auto jobs = waiting_.find(key);
            job = std::move(jobs->second.front());
            jobs->second.pop_front();
            if (jobs->second.empty()) {
                waiting_.erase(jobs);
            } else {
                turns_.push_back(key);
            }
        }
        job();
    }
}

}  // namespace hw::server
