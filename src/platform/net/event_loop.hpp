#pragma once

#include <functional>
#include <memory>

namespace asio {
class io_context;
}

namespace hw {

/// Runs posted jobs, timers and socket work one at a time, on a thread of its own or on the caller's.
class EventLoop {
public:
    EventLoop();
    ~EventLoop();

    /// May be called from any thread.
    void post(std::function<void()> job);
    void every(int milliseconds, std::function<void()> job);
    /// Calls `job` on each SIGINT or SIGTERM.
    void onStopSignal(std::function<void()> job);

    /// Runs on the calling thread until `stop`.
    void run();
    /// Runs on the calling thread until nothing more is ready.
    void runReady();
    void runInBackground();
    /// Ends `run`, or the background thread and waits for it. Jobs that are left stay posted.
    void stop();

    asio::io_context& context();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace hw
