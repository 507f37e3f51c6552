/*
 * Wraps an asio context so that jobs, timers and signals run one after another on whichever thread
 * runs the loop. Timers and signal waits fire once in asio, so the `repeat` helpers arm them again
 * each time. `State` owns everything those handlers refer to, and `stop` must end the background
 * thread before it is destroyed, which the destructor sees to.
 */
#include "platform/net/event_loop.hpp"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <list>
#include <thread>

#include "platform/base/log.hpp"

namespace hw {
namespace {

// The handler keeps a reference to the timer, so the timer must stay at its address. The next
// period counts from the moment the handler runs, not from the time it was due.
void repeat(asio::steady_timer& timer, std::chrono::milliseconds period, std::function<void()> job) {
    timer.expires_after(period);
    timer.async_wait([&timer, period, job = std::move(job)](std::error_code error) {
        // A cancelled wait arrives here with an error and ends the repetition.
        if (error) return;
        repeat(timer, period, job);  // first, so that a job that throws still comes again
        job();
    });
}

void repeat(asio::signal_set& signals, std::function<void()> job) {
    signals.async_wait([&signals, job = std::move(job)](std::error_code error, int) {
        if (error) return;
        job();
        // A signal that comes while the job runs is queued by the set and delivered to this new
        // wait.
        repeat(signals, job);
    });
}

}  // namespace

// Members are destroyed in reverse order, so the timers and signal sets go before the context they
// use. They sit in lists because adding to a list moves no element, and the handlers hold
// references to them.
struct EventLoop::State {
    asio::io_context context;
    // Without this guard `run` would return as soon as no work was left.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    std::list<asio::steady_timer> timers;
    std::list<asio::signal_set> signals;
    std::thread thread;
};

EventLoop::EventLoop() : state_(std::make_unique<State>()) {}

EventLoop::~EventLoop() {
    stop();
}

void EventLoop::post(std::function<void()> job) {
    asio::post(state_->context, std::move(job));
}

void EventLoop::every(int milliseconds, std::function<void()> job) {
    repeat(state_->timers.emplace_back(state_->context), std::chrono::milliseconds(milliseconds), std::move(job));
}

void EventLoop::onStopSignal(std::function<void()> job) {
    repeat(state_->signals.emplace_back(state_->context, SIGINT, SIGTERM), std::move(job));
}

/// The net behind each handler's own guard: a job that throws is logged, and the others still run.
void EventLoop::run() {
    for (;;) {
        try {
            // After an exception the context is not stopped, so it can simply be run again; a
            // normal return means that `stop` was called.
            state_->context.run();
            return;
        } catch (const std::exception& failure) {
            Log::error("A job of the event loop failed: {}", failure.what());
        }
    }
}

void EventLoop::runReady() {
    // A stopped context would return from `poll` at once without running anything; `restart`
    // clears that state.
    state_->context.restart();
    state_->context.poll();
}

void EventLoop::runInBackground() {
    state_->thread = std::thread([this] { run(); });
}

void EventLoop::stop() {
    state_->context.stop();
    // There is nothing to join when the loop ran on the caller's thread or was stopped before. A
    // thread cannot join itself, so a background loop must be stopped from another thread.
    if (state_->thread.joinable()) state_->thread.join();
}

asio::io_context& EventLoop::context() {
    return state_->context;
}

}  // namespace hw
