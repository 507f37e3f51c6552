// The workers that check passwords: the lines of checks take weighted turns.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>

#include "server/worker_pool.hpp"

namespace hw::server {
namespace {

using Line = WorkerPool::Line;

/// A pool of one worker, and the order in which it ran the jobs that write down their letters.
class Letters {
public:
    explicit Letters(const std::vector<int>& turns) : pool(1, turns) {}

    /// Keeps the worker busy until `release`, so that what is posted meanwhile runs in the pool's order alone.
    void hold() {
        pool.post("hold", [this] {
            started_.set_value();
            release_.get_future().wait();
        });
        started_.get_future().wait();
    }
    void release() { release_.set_value(); }

    std::function<void()> write(char letter) {
        return [this, letter] {
            const std::scoped_lock lock(mutex_);
            order_ += letter;
            written_.notify_all();
        };
    }
    /// The order, once so many letters have been written.
    std::string waitFor(std::size_t letters) {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [&] { return order_.size() >= letters; });
        return order_;
    }

private:
    std::mutex mutex_;
    std::condition_variable written_;
    std::string order_;
    std::promise<void> started_, release_;

public:
    WorkerPool pool;  // last, so that its jobs end before what they write to
};

TEST(WorkerPool, NoLineOfChecksStarvesAnotherHoweverFullItIs) {
    Letters letters({3, 2, 1});
    // The one worker is held until every line is full.
    letters.hold();
    constexpr int kEach = 12;
    for (int i = 0; i < kEach; ++i) {
        for (const auto& [line, letter] : {std::pair{Line::Known, 'K'}, {Line::Urgent, 'U'}, {Line::Later, 'L'}})
            letters.pool.post(fmt::format("{}{}", letter, i), letters.write(letter), line);
    }
    letters.release();
    const std::string order = "U" + letters.waitFor(3 * kEach);  // the holder's, on the line of other logins
    // While all three wait, each six jobs are three logins from home, two other logins and one registration.
    for (int round = 0; round < 4; ++round) {
        const std::string six = order.substr(round * 6, 6);
        EXPECT_EQ(std::ranges::count(six, 'K'), 3) << order;
        EXPECT_EQ(std::ranges::count(six, 'U'), 2) << order;
        EXPECT_EQ(std::ranges::count(six, 'L'), 1) << order;
    }
}

TEST(WorkerPool, NetworksTakeTurnsAndTheBlocksOfOneNetworkTakeItsTurnsInTurn) {
    Letters letters({1, 1, 1});
    letters.hold();
    const auto post = [&](const char* network, std::string block, char letter) {
        letters.pool.post(network, block, letters.write(letter));
    };
    // A crowd of six blocks of one network, two checks each, first; then one block of the crowd's network with two
    // of its own, and a player's network.
    for (int i = 0; i < 12; ++i) post("crowd", fmt::format("{}", i % 6), 'c');
    post("crowd", "home", 'h');
    post("crowd", "home", 'h');
    post("player", "home", 'p');
    post("player", "home", 'p');
    letters.release();
    const std::string order = letters.waitFor(16);
    EXPECT_EQ(order.substr(0, 4), "cpcp");
    // Within the crowd's network, its seventh block has its turn after the six others have had one.
    EXPECT_EQ(order.find('h'), 8u) << order;
}

TEST(WorkerPool, ALineThatWaitedForNothingBanksNoTurns) {
    Letters letters({1, 1, 1});
    // Logins from home alone, while nothing else waits.
    for (int i = 0; i < 8; ++i) letters.pool.post(fmt::format("K{}", i), letters.write('K'), Line::Known);
    letters.waitFor(8);

    letters.hold();
    for (int i = 0; i < 4; ++i) {
        for (const auto& [line, letter] : {std::pair{Line::Known, 'K'}, {Line::Urgent, 'U'}})
            letters.pool.post(fmt::format("{}{}", letter, i), letters.write(letter), line);
    }
    letters.release();
    const std::string order = letters.waitFor(16);
    // The other logins had their turn in between, not eight in a row for the time they were idle.
    EXPECT_EQ(order.substr(8), "KUKUKUKU") << order;
}

}  // namespace
}  // namespace hw::server
