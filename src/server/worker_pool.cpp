/*
 * Posted jobs go into one of three queues; each thread takes one job at a time under the mutex and
 * runs it unlocked, so a slow job blocks neither posting nor the other threads. The next queue is
 * the waiting one with the lowest served count, which then rises by its stride. The mutex guards
 * queues, counts and the stop flag, so nextLine() needs it held.
 */
#include "server/worker_pool.hpp"

#include <algorithm>

namespace hw::server {

WorkerPool::WorkerPool(int threads, const std::vector<int>& turns) {
    // Set before the threads start, since they read it; the floor of 1 avoids dividing by 0.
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
        // A line left idle at 2 while the pool reached 6 restarts at 6; one already at 7 stays
        // there, so running empty does not wipe out a turn just used.
        if (queue.empty()) served_[index] = std::max(served_[index], servedSoFar_);
        queue.add(network, key, {++tickets_, std::move(job), std::move(dropped)});
    }
    ready_.notify_one();
}

bool WorkerPool::dropOldest(std::initializer_list<Line> lines) {
    std::function<void()> dropped;
    {
        const std::scoped_lock lock(mutex_);
        Queue* oldestQueue = nullptr;
        // Each line keeps its jobs in the order in which they came.
        for (const Line line : lines) {
            Queue& queue = lines_[static_cast<int>(line)];
            if (!queue.empty() && (!oldestQueue || queue.begin()->item.ticket < oldestQueue->begin()->item.ticket))
                oldestQueue = &queue;
        }
        if (!oldestQueue) return false;
        dropped = std::move(oldestQueue->begin()->item.dropped);
        oldestQueue->erase(oldestQueue->begin());
    }
    // Called after the lock is released, so it may itself post.
    if (dropped) dropped();
    return true;
}

WorkerPool::Queue* WorkerPool::nextLine() {
    int next = -1;
    for (int line = 0; line < 3; ++line) {
        // Ties go to the earlier line.
        if (!lines_[line].empty() && (next < 0 || served_[line] < served_[next])) next = line;
    }
    if (next < 0) return nullptr;
    servedSoFar_ = served_[next];
    // Shares of 4, 2 and 1 give strides of 0.25, 0.5 and 1: after seven jobs, split 4, 2 and 1,
    // all three lines stand level at 1.
    served_[next] += stride_[next];
    return &lines_[next];
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            const auto ready = [this] {
                return std::ranges::any_of(lines_, [](const Queue& queue) { return !queue.empty(); });
            };
            ready_.wait(lock, [&] { return stopping_ || ready(); });
            // Stopping comes before waiting jobs, which are then not run.
            if (stopping_) return;
            job = nextLine()->takeInTurn().run;
        }
        job();
    }
}

}  // namespace hw::server
