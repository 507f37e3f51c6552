/*
 * Moves components through waking, enabling, starting, per-frame updates and destruction, with
 * flags on each component recording how far it has come. refresh compares those flags with the
 * object's activity and queues a newly live component for its start and its rosters; run then
 * works through the queue that belongs to the phase. Callbacks go through guarded, so one that
 * throws a standard exception is logged and the rest still run.
 */
#include "platform/scene/lifecycle.hpp"

#include "platform/scene/clock.hpp"
#include "platform/scene/guard.hpp"

namespace hw {

void Lifecycle::Roster::add(Component& component) {
    // A component switched off and on again between two calls is still in the list, and a second
    // entry would update it twice.
    if (component.listedIn_ & bit) return;
    component.listedIn_ |= bit;
    members.emplace_back(component);
}

void Lifecycle::Roster::callAll() {
    std::erase_if(members, [this](const Ref<Component>& member) {
        if (member && !member->live_) member->listedIn_ &= static_cast<std::uint8_t>(~bit);
        return !member || !member->live_;
    });
    // The count is taken first, so members added by a callback wait for the next call.
    for (std::size_t i = 0, count = members.size(); i < count; ++i) {
        Component* member = members[i].get();
        // An earlier callback may have disabled this member, and no update may come before its
        // start.
        if (member->live_ && member->started_) guarded(callbackName, member, [&] { (member->*callback)(); });
    }
}

void Lifecycle::refresh(Component& component) {
    if (!component.woken_ && !component.dying_ && component.object().activeInTree()) {
        // Set before the call, so a refresh from within awake cannot wake it again. A component
        // that is switched off still wakes once its object is active.
        component.woken_ = true;
        guarded("awake", &component, [&] { component.awake(); });
    }
    const bool live = component.enabled_ && !component.dying_ && component.object().activeInTree();
    if (live == component.live_) return;
    component.live_ = live;
    if (!live) return guarded("onDisable", &component, [&] { component.onDisable(); });

    if (!component.started_) starting_.emplace_back(component);
    if (component.type_->fixedUpdates) fixedUpdates_.add(component);
    if (component.type_->updates) updates_.add(component);
    if (component.type_->lateUpdates) lateUpdates_.add(component);
    guarded("onEnable", &component, [&] { component.onEnable(); });
}

void Lifecycle::runStarts() {
    // A start may bring more components to life; they start in this same pass.
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* component = starting_[i].get();
        // A component enabled twice before this phase is queued twice; started_ lets only one
        // entry through.
        if (!component || !component->live_ || component->started_) continue;
        component->started_ = true;
        guarded("start", component, [&] { component->start(); });
    }
    starting_.clear();
}

void Lifecycle::destroyLater(Ref<Object> object, double time) {
    doomedObjects_.push_back({object, time});
}
void Lifecycle::destroyLater(Ref<Component> component) {
    doomedComponents_.push_back(component);
}

void Lifecycle::retire(const List<Ref<Component>>& components) {
    for (const Ref<Component>& component : components) {
        // All are disabled before the first onDestroy, and dying_ keeps refresh from waking or
        // enabling them again.
        component->dying_ = true;
        refresh(*component);
    }
    for (const Ref<Component>& component : components) {
        if (std::exchange(component->woken_, false))
            guarded("onDestroy", component.get(), [&] { component->onDestroy(); });
    }
}

void Lifecycle::destroyNow(Object& object) {
    // Callbacks may add to the dying tree, so look again until nothing in it is awake.
    for (;;) {
        List<Ref<Component>> awake = object.getAllInChildren<Component>();
        awake.removeIf([](const Ref<Component>& component) { return !component->woken_; });
        if (awake.empty()) break;
        retire(awake);
    }
    if (object.parent_) object.parent_->children_.remove(&object);
    delete &object;
}

void Lifecycle::runDestruction() {
    const double now = world().system<Clock>().time;
    for (std::size_t i = 0; i < doomedObjects_.size(); ++i) {
        // A copy, since callbacks in destroyNow may grow the list and move its entries.
        const DoomedObject doomed = doomedObjects_[i];
        if (doomed.object && doomed.time <= now) destroyNow(*doomed.object);
    }
    std::erase_if(doomedObjects_, [](const DoomedObject& doomed) { return !doomed.object; });

    // Components doomed by these callbacks go into the emptied list and wait for the next pass.
    for (const Ref<Component>& component : std::exchange(doomedComponents_, {})) {
        if (!component) continue;
        retire({component});
        component->object().components_.remove(component.get());
        delete component.get();
    }
}

void Lifecycle::run(Phase phase) {
    switch (phase) {
        case Phase::Starts: return runStarts();
        case Phase::FixedSteps: return world().system<Clock>().runFixedSteps([this] { fixedUpdates_.callAll(); });
        case Phase::Updates: return updates_.callAll();
        case Phase::LateUpdates: return lateUpdates_.callAll();
        case Phase::Destruction: return runDestruction();
        default: return;
    }
}

void destroy(Ref<Object> object) {
    destroy(object, 0);
}

void destroy(Ref<Object> object, float delay) {
    // With the clock at 10 and a delay of 2, the object goes in the first destruction phase at 12
    // or later.
    if (object) world().system<Lifecycle>().destroyLater(object, world().system<Clock>().time + delay);
}

void destroyComponent(Ref<Component> component) {
    world().system<Lifecycle>().destroyLater(component);
}

}  // namespace hw
