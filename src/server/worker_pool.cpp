#include "server/worker_pool.hpp"

#include <algorithm>

namespace hw::server {

WorkerPool::WorkerPool(int threads, const std::vector<int>& turns) {
    for (int line = 0; line < 3; ++line) stride_[line] = 1.0 / std::max(turns.at(line), 1);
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

void WorkerPool::post(const std::string& network, const std::string& key, std::function<void()> job, Line line,
                      std::function<void()> dropped) {
    {
        const std::scoped_lock lock(mutex_);
        const int index = static_cast<int>(line);
        Queue& queue = lines_[index];
        if (queue.turns.empty()) served_[index] = std::max(served_[index], servedSoFar_);
        Network& waiting = queue.waiting[network];
        if (waiting.turns.empty()) queue.turns.push_back(network);
        auto& jobs = waiting.waiting[key];
        if (jobs.empty()) waiting.turns.push_back(key);
        jobs.push_back({++tickets_, std::move(job), std::move(dropped)});
    }
    ready_.notify_one();
}

bool WorkerPool::dropOldest(std::initializer_list<Line> lines) {
    std::function<void()> dropped;
    {
        const std::scoped_lock lock(mutex_);
        Queue* oldestQueue = nullptr;
        const std::string *oldestNetwork = nullptr, *oldestKey = nullptr;
        std::uint64_t oldest = UINT64_MAX;
        for (const Line line : lines) {
            Queue& queue = lines_[static_cast<int>(line)];
            // The first job of each key is its oldest.
            for (const auto& [network, waiting] : queue.waiting) {
                for (const auto& [key, jobs] : waiting.waiting) {
                    if (jobs.front().ticket < oldest) {
                        oldest = jobs.front().ticket;
                        oldestQueue = &queue;
                        oldestNetwork = &network;
                        oldestKey = &key;
                    }
                }
            }
        }
        if (!oldestQueue) return false;
        const std::string network = *oldestNetwork, key = *oldestKey;
        auto& jobs = oldestQueue->waiting.at(network).waiting.at(key);
        dropped = std::move(jobs.front().dropped);
        jobs.pop_front();
        if (jobs.empty()) oldestQueue->forget(network, key);
    }
    if (dropped) dropped();
    return true;
}

WorkerPool::Job WorkerPool::Queue::next() {
    const std::string network = std::move(turns.front());
    turns.pop_front();
    const auto found = waiting.find(network);
    Network& within = found->second;
    const std::string key = std::move(within.turns.front());
    within.turns.pop_front();
    const auto jobs = within.waiting.find(key);
    Job job = std::move(jobs->second.front());
    jobs->second.pop_front();
    if (jobs->second.empty()) {
        within.waiting.erase(jobs);
    } else {
        within.turns.push_back(key);
    }
    if (within.turns.empty()) {
        waiting.erase(found);
    } else {
        turns.push_back(network);
    }
    return job;
}

void WorkerPool::Queue::forget(const std::string& network, const std::string& key) {
    Network& within = waiting.at(network);
    within.waiting.erase(key);
    std::erase(within.turns, key);
    if (!within.turns.empty()) return;
    waiting.erase(network);
    std::erase(turns, network);
}

WorkerPool::Queue* WorkerPool::nextLine() {
    int next = -1;
    for (int line = 0; line < 3; ++line) {
        // Ties go to the earlier line.
        if (!lines_[line].turns.empty() && (next < 0 || served_[line] < served_[next])) next = line;
    }
    if (next < 0) return nullptr;
    servedSoFar_ = served_[next];
    served_[next] += stride_[next];
    return &lines_[next];
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            const auto ready = [this] {
                return std::ranges::any_of(lines_, [](const Queue& queue) { return !queue.turns.empty(); });
            };
            ready_.wait(lock, [&] { return stopping_ || ready(); });
            if (stopping_) return;
            job = nextLine()->next().run;
        }
        job();
    }
}

}  // namespace hw::server
