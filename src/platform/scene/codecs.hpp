#pragma once

// How each type of field is loaded, relinked in a copy and saved. Included by fields.hpp only.

namespace hw {

/// Makes the `saveValue` overloads find one another whatever their order.
struct Saver {};

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

// Loading

void loadValue(bool& value, const Json& json, Loader& loader);
void loadValue(int& value, const Json& json, Loader& loader);
void loadValue(std::int64_t& value, const Json& json, Loader& loader);
void loadValue(float& value, const Json& json, Loader& loader);
void loadValue(double& value, const Json& json, Loader& loader);
void loadValue(std::string& value, const Json& json, Loader& loader);
void loadValue(Json& value, const Json& json, Loader& loader);
/// Vectors are arrays, or one number for all their parts.
void loadValue(Vec2& value, const Json& json, Loader& loader);
void loadValue(Vec3& value, const Json& json, Loader& loader);
void loadValue(Vec4& value, const Json& json, Loader& loader);
/// Euler angles.
void loadValue(Quat& value, const Json& json, Loader& loader);
/// "#rrggbb" or "#rrggbbaa".
void loadValue(Color& value, const Json& json, Loader& loader);
/// [[time, value], ...], or one number for a level curve.
void loadValue(Curve& value, const Json& json, Loader& loader);
void loadValue(Binding& value, const Json& json, Loader& loader);
void loadValue(EventBase& value, const Json& json, Loader& loader);
int loadEnumValue(int current, const EnumTable& table, const Json& json, Loader& loader);

template <NamedEnum E>
void loadValue(E& value, const Json& json, Loader& loader) {
    value = static_cast<E>(loadEnumValue(toInt(value), enumTable<E>(), json, loader));
}

template <class T>
void loadValue(Ref<T>& value, const Json& json, Loader& loader) {
    if constexpr (std::is_same_v<T, Object>) {
        value = loader.object(json);
    } else {
        const ComponentMatch match = loader.component(json, componentQuery<T>(), typeid(T));
        value = {static_cast<T*>(match.address), match.lifetime};
    }
}

template <class T>
void loadValue(Asset<T>& value, const Json& json, Loader& loader) {
    const auto make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    value = Asset<T>(std::static_pointer_cast<T>(loader.asset(json, typeid(T), make, codecOf<T>().load)));
}

template <Described T>
void loadValue(T& record, const Json& json, Loader& loader) {
    fieldsOf(record).load(json, loader);
}

template <class T>
void loadValue(std::optional<T>& value, const Json& json, Loader& loader) {
    if (json.isNull()) {
        value.reset();
    } else {
        loadValue(value.emplace(), json, loader);
    }
}

template <class T>
void loadValue(std::vector<T>& values, const Json& json, Loader& loader) {
    if (kIsRef<T> && json.asString().find('*') != std::string::npos)
        return loadValue(values, loader.childLinks(json), loader);
    if (!loader.expect(json.isArray(), "a list", json)) return;
    values.clear();
    for (int i = 0; i < json.size(); ++i) {
        const Loader::Step step(loader, i);
        T value{};
        loadValue(value, json[i], loader);
        values.push_back(std::move(value));
    }
}

template <class T, std::size_t N>
void loadValue(std::array<T, N>& values, const Json& json, Loader& loader) {
    std::vector<T> loaded;
    loadValue(loaded, json, loader);
    if (loader.expect(loaded.size() == N, "a list of " + std::to_string(N), json))
        std::ranges::move(loaded, values.begin());
}

template <class Key, class T, class Less>
void loadValue(std::map<Key, T, Less>& values, const Json& json, Loader& loader) {
    if (!loader.expect(json.isObject(), "an object", json)) return;
    values.clear();
    for (const auto& [name, member] : json.members()) {
        const Loader::Step step(loader, name);
        Key key{};
        loadValue(key, std::is_integral_v<Key> ? Json::tryParse(name).value_or(name) : Json(name), loader);
        loadValue(values[key], member, loader);
    }
}

// Relinking

void relink(Binding& binding, const Relinker& relinker);

template <class T>
void relink(T& value, [[maybe_unused]] const Relinker& relinker) {
    if constexpr (kIsRef<T>) {
        if (Tracked* copy = relinker.copyOf(value.lifetime()))
            value = {dynamic_cast<typename T::Target*>(copy), copy->lifetime()};
    } else if constexpr (std::is_base_of_v<EventBase, T>) {
        value.clearListeners();
        relink(value.bindings, relinker);
    } else if constexpr (Described<T>) {
        fieldsOf(value).relink(relinker);
    } else if constexpr (requires { value.has_value(); }) {
        if (value) relink(*value, relinker);
    } else if constexpr (requires { typename T::mapped_type; }) {
        for (auto& entry : value) relink(entry.second, relinker);
    } else if constexpr (requires { value.begin(); }) {
        if constexpr (std::is_class_v<typename T::value_type>) {
            for (auto& item : value) relink(item, relinker);
        }
    }
}

// Saving; null means that the value does not travel.

template <class T>
Json saveValue(const T& value, [[maybe_unused]] Saver saver) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (requires { T::kTypeName; }) {
        return fieldsOf(const_cast<T&>(value)).save(T::kTypeName);
    } else if constexpr (requires { value.has_value(); }) {
        return value ? saveValue(*value, saver) : Json();
    } else if constexpr (requires { value.front(); }) {
        Json items = Json::array();
        for (const typename T::value_type& item : value) items.push(saveValue(item, saver));
        return items;
    } else {
        return {};
    }
}

template <class T>
const Codec& codecOf() {
    static constexpr Codec codec{
        [](void* value, const Json& json, Loader& loader) { loadValue(*static_cast<T*>(value), json, loader); },
        [](void* value, const void* original) { *static_cast<T*>(value) = *static_cast<const T*>(original); },
        [](void* value, const Relinker& relinker) { relink(*static_cast<T*>(value), relinker); },
        [](const void* value) { return saveValue(*static_cast<const T*>(value), Saver{}); },
    };
    return codec;
}

}  // namespace hw
