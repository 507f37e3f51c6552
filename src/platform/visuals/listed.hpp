#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/world.hpp"

namespace hw {

/// Base of a component class T that the picture is made from: keeps the list of those that are live.
template <class T>
class Listed : public Component {
public:
    /// In the order in which they were enabled.
    static const List<T*>& live() { return world().system<Roll>().members; }

    void onEnable() override { world().system<Roll>().members.push_back(static_cast<T*>(this)); }
    void onDisable() override { world().system<Roll>().members.remove(static_cast<T*>(this)); }

private:
    struct Roll : System {
        List<T*> members;
    };
};

}  // namespace hw
