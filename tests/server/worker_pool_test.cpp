// The workers that check passwords: the lines of checks take weighted turns.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <latch>
#include <mutex>

#include "server/worker_pool.hpp"

namespace hw::server {
namespace {

using Line = WorkerPool::Line;

TEST(WorkerPool, NoLineOfChecksStarvesAnotherHoweverFullItIs) {
    WorkerPool pool(1, {3, 2, 1});
    // The one worker is held until every line is full, so that the order is the pool's alone.
    std::promise<void> started, release;
    pool.post("first", [&] {
        started.set_value();
        release.get_future().wait();
    });
    started.get_future().wait();

    constexpr int kEach = 12;
    std::mutex mutex;
    std::string order = "U";  // the first job's, on the line of other logins
    std::latch done(3 * kEach);
    for (int i = 0; i < kEach; ++i) {
        for (const auto& [line, letter] : {std::pair{Line::Known, 'K'}, {Line::Urgent, 'U'}, {Line::Later, 'L'}}) {
            pool.post(
                fmt::format("{}{}", letter, i),
                [&, letter = letter] {
                    const std::scoped_lock lock(mutex);
                    order += letter;
                    done.count_down();
                },
                line);
        }
    }
    release.set_value();
    done.wait();
    // While all three wait, each six jobs are three logins from home, two other logins and one registration.
    for (int round = 0; round < 4; ++round) {
        const std::string six = order.substr(round * 6, 6);
        EXPECT_EQ(std::ranges::count(six, 'K'), 3) << order;
        EXPECT_EQ(std::ranges::count(six, 'U'), 2) << order;
        EXPECT_EQ(std::ranges::count(six, 'L'), 1) << order;
    }
}

TEST(WorkerPool, NetworksTakeTurnsAndTheBlocksOfOneNetworkTakeItsTurnsInTurn) {
    WorkerPool pool(1, {1, 1, 1});
    std::promise<void> started, release;
    pool.post("first", [&] {
        started.set_value();
        release.get_future().wait();
    });
    started.get_future().wait();

    std::mutex mutex;
    std::string order;
    std::latch done(16);
    const auto post = [&](const char* network, std::string block, char letter) {
        pool.post(network, block, [&, letter] {
            const std::scoped_lock lock(mutex);
            order += letter;
            done.count_down();
        });
    };
    // A crowd of six blocks of one network, two checks each, first; then one block of the crowd's network with two
    // of its own, and a player's network.
    for (int i = 0; i < 12; ++i) post("crowd", fmt::format("{}", i % 6), 'c');
    post("crowd", "home", 'h');
    post("crowd", "home", 'h');
    post("player", "home", 'p');
    post("player", "home", 'p');
    release.set_value();
    done.wait();
    EXPECT_EQ(order.substr(0, 4), "cpcp");
    // Within the crowd's network, its seventh block has its turn after the six others have had one.
    EXPECT_EQ(order.find('h'), 8u) << order;
}

TEST(WorkerPool, ALineThatWaitedForNothingBanksNoTurns) {
    WorkerPool pool(1, {1, 1, 1});
    std::mutex mutex;
    std::string order;
    std::latch first(8);
    // Logins from home alone, while nothing else waits.
    for (int i = 0; i < 8; ++i) {
        pool.post(
            fmt::format("K{}", i),
            [&] {
                const std::scoped_lock lock(mutex);
                order += 'K';
                first.count_down();
            },
            Line::Known);
    }
    first.wait();

    std::promise<void> started, release;
    pool.post("hold", [&] {
        started.set_value();
        release.get_future().wait();
    });
    started.get_future().wait();
    std::latch done(8);
    for (int i = 0; i < 4; ++i) {
        for (const auto& [line, letter] : {std::pair{Line::Known, 'K'}, {Line::Urgent, 'U'}}) {
            pool.post(
                fmt::format("{}{}", letter, i),
                [&, letter = letter] {
                    const std::scoped_lock lock(mutex);
                    order += letter;
                    done.count_down();
                },
                line);
        }
    }
    release.set_value();
    done.wait();
    // The other logins had their turn in between, not eight in a row for the time they were idle.
    EXPECT_EQ(order.substr(8), "KUKUKUKU") << order;
}

}  // namespace
}  // namespace hw::server
