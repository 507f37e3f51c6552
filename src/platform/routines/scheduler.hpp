#pragma once

#include <deque>
#include <string>

#include "platform/scene/component.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// Steps the routines and makes the delayed calls, each in the order in which they were started.
/// Game code reaches it through Component.
class Scheduler : public System {
public:
    RoutineHandle start(Component& owner, Routine routine, bool bound);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle);

    void callLater(Component& owner, std::string_view operation, float delay);
    void cancelCalls(const Component& owner, std::string_view operation);
    bool hasCall(const Component& owner, std::string_view operation) const;

    void run(Phase phase) override;

private:
    struct Task {
        std::uint64_t id;
        Routine routine;
        Ref<Component> owner;
        bool bound;
        std::uint32_t ownerDeactivations;
        bool stopped = false;
        Wait::Kind waitKind = Wait::Kind::Frame;
        double dueTime = 0;
        std::uint64_t lastFrame = 0;

        bool isOver() const;
    };
    struct DelayedCall {
        Ref<Component> owner;  ///< empty once made or cancelled
        std::string operation;
        double dueTime;
        std::uint64_t frame;

        bool matches(const Component& component, std::string_view name) const;
    };

    Task* find(RoutineHandle handle);
    static void advance(Task& task, double lateness);
    void stepRoutines();
    void makeDelayedCalls();

    std::deque<Task> tasks_;  ///< by rising id; a deque, since a running routine may start more
    std::vector<DelayedCall> calls_;
    std::uint64_t lastId_ = 0;
};

}  // namespace hw
