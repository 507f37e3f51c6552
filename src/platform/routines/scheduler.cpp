/*
 * Runs coroutines and named calls for components, one batch in each of two phases of the frame. A
 * routine's first part runs inside start(), and later parts run from stepRoutines() once their
 * wait is over. Stopping and cancelling only mark an entry, and the marked entries are erased
 * after the loops, so running code may stop itself or start more work.
 */
#include "platform/routines/scheduler.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"

namespace hw {
namespace {

/// Absorbs the rounding of a float duration, so that 0.1 s is six frames and not seven.
constexpr double kTolerance = 1e-6;

Operation operationOf(Component& component, std::string_view name) {
    Fields search(name);
    component.describe(search);
    return search.foundOperation();
}

}  // namespace

// A bound task also ends when its owner has been deactivated since the start. The counter shows
// this even if the owner is active again by now.
bool Scheduler::Task::isOver() const {
    if (stopped || !owner) return true;
    return bound && (!owner->object().activeInTree() || owner->object().deactivations() != ownerDeactivations);
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, bool bound) {
    const RoutineHandle handle{++lastId_};
    // Appending to a deque keeps references to its elements valid, so the task stays in place even
    // if its routine starts others. It may already be over when the handle is returned.
    advance(tasks_.emplace_back(Task{handle.id, std::move(routine), owner, bound, owner.object().deactivations()}), 0);
    return handle;
}

void Scheduler::advance(Task& task, double lateness) {
    Routine::promise_type& promise = task.routine.frame_.promise();
    task.lastFrame = Time::frame();
    // Awaiting another routine, or finishing one, only names the next coroutine to resume. Looping
    // here goes on with it in the same frame without nesting resumes on the stack. A fault ends
    // the loop, so the routines that were awaiting the failed one are not resumed.
    do {
        promise.goesOnAtOnce = false;
        promise.innermost.resume();
    } while (promise.goesOnAtOnce && !promise.fault);

    if (promise.fault) guarded("a routine", task.owner.get(), [&] { std::rethrow_exception(promise.fault); });
    // innermost is empty once the outermost routine has finished, since it has no caller to go
    // back to.
    if (promise.fault || !promise.innermost) task.stopped = true;
    task.waitKind = promise.wait.kind;
    // Counts from when the wait was due, so lateness does not add up: due at 1.00 but run at 1.01,
    // a further 0.1 s ends at 1.10, not 1.11.
    const double now = task.waitKind == Wait::Kind::Seconds ? Time::time() - lateness : Time::unscaledTime();
    task.dueTime = now + promise.wait.seconds;
}

Scheduler::Task* Scheduler::find(RoutineHandle handle) {
    if (!handle) return nullptr;
    // Ids only rise and tasks are appended, so the tasks are sorted by id.
    const auto found = std::ranges::lower_bound(tasks_, handle.id, {}, &Task::id);
    return found != tasks_.end() && found->id == handle.id ? &*found : nullptr;
}

void Scheduler::stop(RoutineHandle handle) {
    if (Task* task = find(handle)) task->stopped = true;
}

void Scheduler::stopAll(const Component& owner) {
    for (Task& task : tasks_) task.stopped |= task.owner == &owner;
}

bool Scheduler::isRunning(RoutineHandle handle) {
    const Task* task = find(handle);
    return task && !task->isOver();
}

void Scheduler::stepRoutines() {
    const std::uint64_t frame = Time::frame();
    const double now = Time::time(), unscaledNow = Time::unscaledTime(), frameTime = Time::deltaTime();
    // The count is taken first, so tasks started during this loop are left for a later frame.
    for (std::size_t i = 0, count = tasks_.size(); i < count; ++i) {
        Task& task = tasks_[i];
        if (task.lastFrame == frame) continue;
        const bool scaled = task.waitKind == Wait::Kind::Seconds;
        const double lateness = (scaled ? now : unscaledNow) - task.dueTime;
        if ((task.waitKind != Wait::Kind::Frame && lateness < -kTolerance) || task.isOver()) continue;
        // At most one frame of lateness is made up.
        advance(task, scaled ? std::clamp(lateness, 0.0, frameTime) : 0);
    }
    std::erase_if(tasks_, [](const Task& task) { return task.isOver(); });
}

bool Scheduler::DelayedCall::matches(const Component& component, std::string_view name) const {
    // An empty name matches all calls of the component.
    return owner == &component && (name.empty() || name == operation);
}

void Scheduler::callLater(Component& owner, std::string_view operation, float delay) {
    // The frame is noted so that even a delay of 0 waits for a later frame.
    calls_.push_back({owner, std::string(operation), Time::time() + delay, Time::frame()});
}

void Scheduler::cancelCalls(const Component& owner, std::string_view operation) {
    for (DelayedCall& call : calls_) {
        if (call.matches(owner, operation)) call.owner = {};
    }
}

bool Scheduler::hasCall(const Component& owner, std::string_view operation) const {
    return std::ranges::any_of(calls_, [&](const DelayedCall& call) { return call.matches(owner, operation); });
}

void Scheduler::makeDelayedCalls() {
    for (std::size_t i = 0, count = calls_.size(); i < count; ++i) {
        if (!calls_[i].owner || calls_[i].frame == Time::frame() || calls_[i].dueTime > Time::time() + kTolerance)
            continue;
        // Taken out before it is made: the operation may add calls, which can move the vector's
        // storage, and hasCall() must not find the call that is being made.
        const DelayedCall call = std::exchange(calls_[i], {});
        guarded(call.operation, call.owner.get(), [&] {
            const Operation operation = operationOf(*call.owner, call.operation);
            if (!operation.call) throw std::logic_error("no such operation is listed");
            operation.call({});
        });
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return !call.owner; });
}

void Scheduler::run(Phase phase) {
    if (phase == Phase::Routines) stepRoutines();
    if (phase == Phase::DelayedCalls) makeDelayedCalls();
}

}  // namespace hw
