#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace hw {

/// Names one run of a routine; never reused.
struct RoutineHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a routine waits for. It always takes at least one frame.
struct Wait {
    enum class Kind { Frame, Seconds, RealSeconds };

    Kind kind = Kind::Frame;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) const noexcept {
        routine.promise().outermost->wait = *this;
        routine.promise().outermost->innermost = routine;
    }
    void await_resume() const noexcept {}
};

/// `co_await seconds(0.5f)` counts scaled time.
inline Wait seconds(float duration) {
    return {Wait::Kind::Seconds, duration};
}
inline Wait realSeconds(float duration) {
    return {Wait::Kind::RealSeconds, duration};
}
inline Wait nextFrame() {
    return {};
}

/// Timed work, written as a coroutine and started with `Component::run`. A routine outlives its caller,
/// so it takes its parameters by value and is never a capturing lambda; only Refs and values live across
/// a wait. `co_await other()` runs another routine to its end as a part of this one.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* outermost = this;
        std::coroutine_handle<> innermost;
        std::coroutine_handle<> caller;
        Wait wait;
        std::exception_ptr fault;

        /// Hands control back to the awaiting routine, by way of the scheduler.
        struct Finish {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Frame frame) const noexcept {
                frame.promise().outermost->goOnWith(frame.promise().caller);
            }
            void await_resume() const noexcept {}
        };
        bool goesOnAtOnce = false;
        void goOnWith(std::coroutine_handle<> next) {
            innermost = next;
            goesOnAtOnce = static_cast<bool>(next);
        }

        Routine get_return_object() {
            innermost = Frame::from_promise(*this);
            return Routine(Frame::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Finish final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { outermost->fault = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Frame caller) const noexcept {
        frame_.promise().outermost = caller.promise().outermost;
        frame_.promise().caller = caller;
        caller.promise().outermost->goOnWith(frame_);
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;

    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

}  // namespace hw
