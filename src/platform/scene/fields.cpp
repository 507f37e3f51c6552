#include "platform/scene/fields.hpp"

#include "platform/base/log.hpp"

namespace hw {
namespace {

template <class Vector>
void loadVector(Vector& value, const Json& json, Loader& loader) {
    constexpr int kSize = Vector::length();
    if (json.isNumber()) {
        value = Vector(json.asFloat());
    } else if (json.isArray() && json.size() == kSize) {
        for (int i = 0; i < kSize; ++i) loadValue(value[i], json[i], loader);
    } else {
        loader.expect(false, fmt::format("{} numbers", kSize), json);
    }
}

bool isWhole(const Json& json) {
    return json.isNumber() && json.asDouble() == std::trunc(json.asDouble());
}

/// The argument of a binding: a number, true, false, 'quoted text', a link or bare text.
Argument parseArgument(const std::string& text, const Loader& loader) {
    if (text.empty()) return {};
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') return {text.substr(1, text.size() - 2)};
    if (std::optional<Json> literal = Json::tryParse(text)) return {std::move(*literal)};
    const bool isLink = std::string_view("#@./").find(text.front()) != std::string_view::npos;
    return {text, isLink ? loader.object(text) : nullptr};
}

}  // namespace

void Fields::load(const Json& json, Loader& loader, std::string_view ignoredKey) const {
    if (!loader.expect(json.isObject(), "an object", json)) return;
    for (const auto& [key, value] : json.members()) {
        if (key == ignoredKey) continue;
        const Loader::Step step(loader, key);
        if (const auto entry = std::ranges::find(entries_, key, &Entry::name); entry != entries_.end()) {
            entry->codec->load(entry->value, value, loader);
        } else {
            loader.fail("no such field");
        }
    }
}

void Fields::relink(const Relinker& relinker) const {
    for (const Entry& entry : entries_) entry.codec->relink(entry.value, relinker);
}

Json Fields::save(std::string_view typeName) const {
    Json record = Json::object({{"type", typeName}});
    for (const Entry& entry : entries_) {
        Json value = entry.codec->save(entry.value);
        if (!value.isNull()) record.set(entry.name, std::move(value));
    }
    return record;
}

Operation findOperation(Object& object, std::string_view name) {
    if (name.empty()) return {};
    Fields search(name);
    search.operation("setActive", &object, &Object::setActive);
    for (int i = 0; !search.foundOperation().call && i < object.components().count(); ++i)
        object.components()[i]->describe(search);
    return search.foundOperation();
}

void Binding::invoke(const Json& eventValue) const {
    if (!target) return;
    const bool found = target->call(operation, argument.value.isNull() ? Argument{eventValue} : argument);
    if (!found) Log::error("\"{}\" has no operation {}", target->path(), operation);
}

void relink(Binding& binding, const Relinker& relinker) {
    relink(binding.target, relinker);
    relink(binding.argument.object, relinker);
}

void loadValue(bool& value, const Json& json, Loader& loader) {
    if (loader.expect(json.isBool(), "true or false", json)) value = json.asBool();
}

void loadValue(int& value, const Json& json, Loader& loader) {
    if (loader.expect(isWhole(json), "a whole number", json)) value = json.asInt();
}

void loadValue(std::int64_t& value, const Json& json, Loader& loader) {
    if (loader.expect(isWhole(json), "a whole number", json)) value = json.asInt64();
}

void loadValue(float& value, const Json& json, Loader& loader) {
    if (loader.expect(json.isNumber(), "a number", json)) value = json.asFloat();
}

void loadValue(double& value, const Json& json, Loader& loader) {
    if (loader.expect(json.isNumber(), "a number", json)) value = json.asDouble();
}

void loadValue(std::string& value, const Json& json, Loader& loader) {
    if (loader.expect(json.isString(), "a text", json)) value = json.asString();
}

void loadValue(Json& value, const Json& json, Loader&) {
    value = json;
}
void loadValue(Vec2& value, const Json& json, Loader& loader) {
    loadVector(value, json, loader);
}
void loadValue(Vec3& value, const Json& json, Loader& loader) {
    loadVector(value, json, loader);
}
void loadValue(Vec4& value, const Json& json, Loader& loader) {
    loadVector(value, json, loader);
}

void loadValue(Quat& value, const Json& json, Loader& loader) {
    Vec3 degrees(0);
    loadVector(degrees, json, loader);
    value = fromEuler(degrees);
}

void loadValue(Color& value, const Json& json, Loader& loader) {
    const std::optional<Color> color = Color::parse(json.asString());
    if (loader.expect(color.has_value(), "a colour, \"#rrggbb\" or \"#rrggbbaa\"", json)) value = *color;
}

void loadValue(Curve& value, const Json& json, Loader& loader) {
    if (json.isNumber()) {
        value.keys = {{0, json.asFloat()}};
    } else {
        loadValue(value.keys, json, loader);
        loader.expect(std::ranges::is_sorted(value.keys, {}, [](Vec2 key) { return key.x; }), "keys by rising time",
                      json);
    }
}

void loadValue(Binding& value, const Json& json, Loader& loader) {
    const std::string& text = json.asString();
    const std::size_t open = text.find('(');
    const bool wellFormed = !text.empty() && (open == std::string::npos || text.back() == ')');
    if (!loader.isStrict() || !loader.expect(wellFormed, "a call such as \"#Hub.Open(3)\"", json)) return;

    const std::string callee = text.substr(0, open);
    const std::size_t dot = callee.rfind('.');
    value.target = loader.object(dot == std::string::npos || dot == 0 ? "." : callee.substr(0, dot));
    value.operation = callee.substr(dot + 1);
    value.argument =
        open == std::string::npos ? Argument{} : parseArgument(text.substr(open + 1, text.size() - open - 2), loader);

    const Operation operation = findOperation(*value.target, value.operation);
    if (!operation.call) loader.fail(fmt::format("\"{}\" has no operation {}", value.target->path(), value.operation));
    operation.check(value.argument, loader);
}

void loadValue(EventBase& value, const Json& json, Loader& loader) {
    loadValue(value.bindings, json.isString() ? Json::array({json}) : json, loader);
}

int loadEnumValue(int current, const EnumTable& table, const Json& json, Loader& loader) {
    if (const std::optional<int> named = table.valueOf(json.asString())) return *named;
    if (isWhole(json) && table.has(json.asInt())) return json.asInt();
    std::string names;
    for (const EnumTable::Entry& entry : table.entries) names += " " + entry.name;
    loader.expect(false, "one of" + names, json);
    return current;
}

}  // namespace hw
