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

void WorkerPool::post(const std::string& key, std::function<void()> job, bool urgent) {
    {
        const std::scoped_lock lock(mutex_);
        Line& line = urgent ? urgent_ : others_;
        auto& jobs = line.waiting[key];
        if (jobs.empty()) line.turns.push_back(key);
        jobs.push_back(std::move(job));
    }
    ready_.notify_one();
}

std::function<void()> WorkerPool::Line::next() {
    const std::string key = std::move(turns.front());
    turns.pop_front();
    const auto jobs = waiting.find(key);
    std::function<void()> job = std::move(jobs->second.front());
    jobs->second.pop_front();
    if (jobs->second.empty()) {
        waiting.erase(jobs);
    } else {
        turns.push_back(key);
    }
    return job;
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !urgent_.turns.empty() || !others_.turns.empty(); });
            if (stopping_) return;
            job = (urgent_.turns.empty() ? others_ : urgent_).next();
        }
        job();
    }
}

}  // namespace hw::server
