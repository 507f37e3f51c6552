#pragma once

#include <functional>

#include "platform/scene/guard.hpp"
#include "platform/scene/object.hpp"

namespace hw {

/// A function that is dropped once its receiver is gone: `{this, [this](int n) { ... }}`.
/// A fault in it is logged and goes no further.
template <class... Args>
class Callback {
public:
    Callback() = default;
    template <class Function>
    Callback(const Tracked* receiver, Function function)
        : receiver_(receiver->lifetime()), function_(std::move(function)) {}

    explicit operator bool() const { return receiver_.lasts() && function_; }
    void operator()(Args... args) const {
        if (!*this) return;
        // A copy runs, because the function may replace this callback.
        guarded("a callback", nullptr, [&, function = function_] { function(args...); });
    }

private:
    Lifetime receiver_;
    std::function<void(Args...)> function_;
};

/// An authored call: "#Hub.OpenWindow(Mail)" is a link, an operation and an optional argument.
struct Binding {
    Ref<Object> target;
    std::string operation;
    Argument argument;

    /// A binding without an argument of its own passes `eventValue` on.
    void invoke(const Json& eventValue = {}) const;
};

struct EventBase {
    List<Binding> bindings;
};

/// Something that happens to a widget or another component: it calls the authored bindings and then the
/// listeners added at run time. Authored as one binding or a list of them.
template <class... Args>
class Event : public EventBase {
public:
    template <class Function>
    void listen(const Tracked* receiver, Function function) {
        listeners_.removeIf([](const Callback<Args...>& listener) { return !listener; });
        listeners_.emplace_back(receiver, std::move(function));
    }
    /// Leaves the authored bindings.
    void clearListeners() { listeners_.clear(); }
    bool empty() const { return bindings.empty() && listeners_.empty(); }

    void raise(Args... args) const {
        if (empty()) return;
        const Event snapshot = *this;
        Json value;
        if constexpr (sizeof...(Args) == 1 && std::is_constructible_v<Json, Args...>) value = Json(args...);
        for (const Binding& binding : snapshot.bindings) binding.invoke(value);
        for (const Callback<Args...>& listener : snapshot.listeners_) listener(args...);
    }

private:
    List<Callback<Args...>> listeners_;
};

}  // namespace hw
