#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/ref.hpp"

/// Lets data files name the class. Goes in its source file, inside namespace hw.
#define HW_COMPONENT(Class) \
    static const bool registered##Class = ::hw::registerComponent(#Class, ::hw::componentType<class Class>())

namespace hw {

class Component;

/// A class or interface that components are searched by.
struct ComponentQuery {
    std::size_t id;
    void* (*cast)(Component*);
};

struct ComponentMatch {
    void* address = nullptr;
    Lifetime lifetime;
};

/// What the platform knows of one concrete component class.
struct ComponentType {
    const std::type_info& info;
    Component* (*create)();
    bool updates;
    bool lateUpdates;
    bool fixedUpdates;
    /// Where each queried class lies within this one, remembered so that a lookup needs no dynamic cast.
    mutable std::vector<int> offsets;

    /// The component as the queried class, or null.
    void* cast(Component& component, const ComponentQuery& query) const;
};

std::size_t nextComponentQueryId();
bool registerComponent(std::string_view name, const ComponentType& type);
const ComponentType* findComponentType(std::string_view name);

template <class T>
const ComponentQuery& componentQuery() {
    static const ComponentQuery query{nextComponentQueryId(),
                                      [](Component* component) -> void* { return dynamic_cast<T*>(component); }};
    return query;
}

template <class T>
const ComponentType& componentType() {
    // A per-frame callback is only scheduled for classes that override it.
    using Inherited = void (Component::*)();
    static const ComponentType type{typeid(T), []() -> Component* { return new T(); },
                                    !requires {requires std::same_as<decltype(&T::update), Inherited>;
}
, !requires {
    requires std::same_as<decltype(&T::lateUpdate), Inherited>;
}
, !requires {
    requires std::same_as<decltype(&T::fixedUpdate), Inherited>;
}
,
};  // namespace hw
return type;
}

}  // namespace hw
