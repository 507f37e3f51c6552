#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>

#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/event.hpp"
#include "platform/scene/loader.hpp"
#include "platform/scene/record.hpp"

/// Inside `describe(Fields& fields)`: the member functions that bindings, clip events and delayed calls
/// may name. Each takes nothing, or one number, bool, text, enumeration or Ref; one that returns a Routine is run.
#define HW_OPERATIONS(...) HW_FOR_EACH(HW_ONE_OPERATION, __VA_ARGS__)
#define HW_ONE_OPERATION(name) fields.operation(#name, this, &std::remove_pointer_t<decltype(this)>::name);

namespace hw {

/// How one type of field is read, written and copied. A new type joins by overloading `loadValue`,
/// and `relink` if it holds links.
struct Codec {
    void (*load)(void* value, const Json& json, Loader& loader);
    void (*assign)(void* value, const void* original);
    void (*relink)(void* value, const Relinker& relinker);
    Json (*save)(const void* value);
};

/// A member function bound to its component.
struct Operation {
    std::function<void(const Argument&)> call;
    /// Fails through the loader if the argument does not suit.
    void (*check)(const Argument&, Loader&) = nullptr;
};

template <class T>
const Codec& codecOf();

/// Collects what a component or record lists in `describe`. That one list serves loading, copying,
/// calls by name and the wire.
class Fields {
public:
    struct Entry {
        std::string_view name;
        void* value;
        const Codec* codec;
    };

    /// Collects the fields.
    Fields() = default;
    /// Looks only for one operation.
    explicit Fields(std::string_view wantedOperation) : wanted_(wantedOperation) {}

    template <class T>
    void add(std::string_view name, T& value) {
        if (wanted_.empty()) entries_.push_back({name, &value, &codecOf<T>()});
    }
    /// For a field that data writes in a way of its own.
    void add(std::string_view name, void* value, const Codec& codec) {
        if (wanted_.empty()) entries_.push_back({name, value, &codec});
    }
    template <class Self, class Result, class Owner, class... Parameters>
    void operation(std::string_view name, Self* self, Result (Owner::*method)(Parameters...));
    template <class Self, class Result, class Owner, class... Parameters>
    void operation(std::string_view name, Self* self, Result (Owner::*method)(Parameters...) const) {
        if (name == wanted_) bind<Result, std::decay_t<Parameters>...>(self, method);
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Operation& foundOperation() const { return found_; }

    /// Sets the fields that the JSON object names; `ignoredKey` may stand among them.
    void load(const Json& json, Loader& loader, std::string_view ignoredKey = {}) const;
    void relink(const Relinker& relinker) const;
    Json save(std::string_view typeName) const;

private:
    template <class Result, class... Parameters, class Self, class Method>
    void bind(Self* self, Method method);

    std::string_view wanted_;
    std::vector<Entry> entries_;
    Operation found_;
};

template <class T>
concept Described = requires(T& record, Fields& fields) {
    record.describe(fields);
};

template <Described T>
Fields fieldsOf(T& record) {
    Fields fields;
    record.describe(fields);
    return fields;
}

/// The first of the object's components that lists the operation; `call` is empty if none does.
Operation findOperation(Object& object, std::string_view name);

}  // namespace hw

#include "platform/scene/codecs.hpp"

namespace hw {

template <class T>
T argumentAs(const Argument& argument, Loader& loader) {
    T value{};
    if constexpr (std::is_same_v<T, Ref<Object>>) {
        value = argument.object;
    } else if constexpr (kIsRef<T>) {
        if (argument.object) value = argument.object->get<typename T::Target>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        value =
            argument.value.isString() || argument.value.isNull() ? argument.value.asString() : argument.value.dump();
    } else if (!argument.value.isNull()) {
        loadValue(value, argument.value, loader);
    }
    if constexpr (kIsRef<T>) loader.expect(static_cast<bool>(value), "a link to a fitting object", argument.value);
    return value;
}

template <class Self, class Result, class Owner, class... Parameters>
void Fields::operation(std::string_view name, Self* self, Result (Owner::*method)(Parameters...)) {
    if (name == wanted_) bind<Result, std::decay_t<Parameters>...>(self, method);
}

template <class Result, class... Parameters, class Self, class Method>
void Fields::bind(Self* self, Method method) {
    static_assert(sizeof...(Parameters) <= 1, "an operation called by name takes at most one argument");
    found_.call = [self, method]([[maybe_unused]] const Argument& argument) {
        [[maybe_unused]] Loader lenient;
        if constexpr (std::is_same_v<Result, Routine>) {
            self->run((self->*method)(argumentAs<Parameters>(argument, lenient)...));
        } else {
            (self->*method)(argumentAs<Parameters>(argument, lenient)...);
        }
    };
    found_.check = [](const Argument& argument, Loader& loader) {
        if (sizeof...(Parameters) == 0) loader.expect(argument.value.isNull(), "no argument", argument.value);
        (argumentAs<Parameters>(argument, loader), ...);
    };
}

/// A record for the wire: "type" first, then its fields in order. Empty optionals, enumerations and links are left out.
template <class T>
Json toJson(const T& record) {
    return saveValue(record, Saver{});
}

/// Reads a record from the wire; absent keys and values of the wrong kind keep their defaults.
template <class T>
T fromJson(const Json& json) {
    T record{};
    Loader lenient;
    loadValue(record, json, lenient);
    return record;
}

/// Throws DataError.
template <class T>
Asset<T> loadAsset(std::string_view name) {
    Asset<T> asset;
    Loader loader([] { return std::string("loadAsset"); });
    loadValue(asset, name, loader);
    return asset;
}

}  // namespace hw
