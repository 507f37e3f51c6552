#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace hw {

/// Remembers one life of a Tracked thing, and can tell safely whether that life is over.
struct Lifetime {
    const std::uint32_t* cell = nullptr;
    std::uint32_t generation = 0;

    bool lasts() const { return cell && *cell == generation; }
};

/// The base of everything that a Ref can hold. Main thread only.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Lifetime lifetime() const { return {cell_, *cell_}; }

private:
    std::uint32_t* cell_;
};

[[noreturn]] void throwEmptyRef(const std::type_info& pointerType);

/// A handle to an object, a component or one of a component's interfaces, which reads as empty once
/// its target is destroyed. Using an empty one ends the running callback with a logged error.
/// T may be only forward-declared.
template <class T>
class Ref {
    static void accept(T*);

public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = decltype(accept(std::declval<U*>()))>
    Ref(U* target) : target_(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Tracked, U>) {
            lifetime_ = static_cast<const Tracked*>(target)->lifetime();
        } else {
            lifetime_ = dynamic_cast<const Tracked&>(*target).lifetime();
        }
    }
    template <class U, class = decltype(accept(std::declval<U*>()))>
    Ref(U& target) : Ref(&target) {}
    template <class U, class = decltype(accept(std::declval<U*>()))>
    Ref(const Ref<U>& other) : target_(other.get()), lifetime_(other.lifetime()) {}
    Ref(T* target, Lifetime lifetime) : target_(target), lifetime_(lifetime) {}

    /// Null when empty.
    T* get() const { return lifetime_.lasts() ? target_ : nullptr; }
    explicit operator bool() const { return lifetime_.lasts(); }
    T* operator->() const {
        if (!lifetime_.lasts()) throwEmptyRef(typeid(Ref));
        return target_;
    }
    T& operator*() const { return *operator->(); }
    Lifetime lifetime() const { return lifetime_; }

    /// The same target as another class or interface; empty if it is not one.
    template <class U>
    Ref<U> as() const {
        U* cast = dynamic_cast<U*>(get());
        return cast ? Ref<U>(cast, lifetime_) : Ref<U>();
    }

    /// Equal when both hold the same living target, or both are empty.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return *this ? other && lifetime_.cell == other.lifetime().cell : !other;
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    Lifetime lifetime_;
};

}  // namespace hw
