#include "platform/scene/component.hpp"

#include "platform/routines/scheduler.hpp"
#include "platform/scene/lifecycle.hpp"

namespace hw {
namespace {

Scheduler& scheduler() {
    return world().system<Scheduler>();
}

}  // namespace

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    world().system<Lifecycle>().refresh(*this);
}

RoutineHandle Component::run(Routine routine) {
    return scheduler().start(*this, std::move(routine), false);
}
RoutineHandle Component::runBound(Routine routine) {
    return scheduler().start(*this, std::move(routine), true);
}
void Component::stop(RoutineHandle handle) {
    scheduler().stop(handle);
}
bool Component::isRunning(RoutineHandle handle) {
    return scheduler().isRunning(handle);
}
void Component::stopAllRoutines() {
    scheduler().stopAll(*this);
}

void Component::restart(RoutineHandle& handle, Routine routine) {
    stop(handle);
    handle = run(std::move(routine));
}

void Component::invokeLater(std::string_view operation, float delay) {
    scheduler().callLater(*this, operation, delay);
}
void Component::cancelInvoke(std::string_view operation) {
    scheduler().cancelCalls(*this, operation);
}
bool Component::isInvoking(std::string_view operation) const {
    return scheduler().hasCall(*this, operation);
}

}  // namespace hw
