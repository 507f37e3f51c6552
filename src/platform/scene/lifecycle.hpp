#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// Gives components their callbacks, from wake to destruction.
class Lifecycle : public System {
public:
    /// Wakes, enables or disables the component to match its object and its own switch.
    void refresh(Component& component);
    void destroyLater(Ref<Object> object, double time);
    void destroyLater(Ref<Component> component);
    /// Only for use outside every callback.
    void destroyNow(Object& object);

    void run(Phase phase) override;

private:
    /// The live components that have one kind of per-frame callback.
    struct Roster {
        std::uint8_t bit;
        const char* callbackName;
        void (Component::*callback)();
        std::vector<Ref<Component>> members;

        void add(Component& component);
        void callAll();
    };
    struct DoomedObject {
        Ref<Object> object;
        double time;
    };

    void retire(const List<Ref<Component>>& components);
    void runStarts();
    void runDestruction();

    Roster fixedUpdates_{1, "fixedUpdate", &Component::fixedUpdate};
    Roster updates_{2, "update", &Component::update};
    Roster lateUpdates_{4, "lateUpdate", &Component::lateUpdate};
    std::vector<Ref<Component>> starting_;
    std::vector<DoomedObject> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
};

}  // namespace hw
