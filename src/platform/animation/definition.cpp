/*
 * Gives checked access to JSON data and resolves named definitions. Each Definition carries its
 * place, extended with every step inward, so that fail() can say where the problem lies. The typed
 * readers return a fallback when a value is not given but throw when it has the wrong type.
 * Catalogue loads the entries of a folder once, and lineage() follows their "base" links.
 */
#include "platform/animation/definition.hpp"

#include <fmt/format.h>

#include "platform/base/data_files.hpp"
#include "platform/scene/loader.hpp"

namespace hw {

void Definition::fail(std::string_view problem) const {
    // Always throws, so callers need no return after it.
    throw DataError(fmt::format("{}: {}", place_, problem));
}

void Definition::allow(std::initializer_list<std::string_view> fields) const {
    if (!json_->isObject()) fail("expected an object");
    for (const auto& [key, value] : json_->members()) {
        // Refusing unknown names brings misspelt fields to light instead of ignoring them.
        if (std::ranges::find(fields, key) == fields.end()) fail(fmt::format("unknown field \"{}\"", key));
    }
}

Definition Definition::operator[](std::string_view key) const {
    return {(*json_)[key], fmt::format("{}/{}", place_, key)};
}

std::vector<Definition> Definition::items() const {
    if (!given()) return {};
    // A single value counts as a list of one, so "a" and ["a"] read alike.
    if (!json_->isArray()) return {*this};
    std::vector<Definition> result;
    for (const Json& item : json_->items()) result.emplace_back(item, fmt::format("{}/{}", place_, result.size()));
    return result;
}

std::vector<std::pair<std::string, Definition>> Definition::members() const {
    if (given() && !json_->isObject()) fail("expected an object");
    std::vector<std::pair<std::string, Definition>> result;
    for (const auto& [key, value] : json_->members()) result.emplace_back(key, Definition(value, place_ + "/" + key));
    return result;
}

bool Definition::flag(bool fallback) const {
    if (given() && !json_->isBool()) fail("expected true or false");
    return json_->asBool(fallback);
}

float Definition::number(float fallback) const {
    if (given() && !json_->isNumber()) fail("expected a number");
    return json_->asFloat(fallback);
}

std::string Definition::text(std::string_view fallback) const {
    if (!given()) return std::string(fallback);
    if (!json_->isString()) fail("expected a text");
    return json_->asString();
}

std::vector<std::string> Definition::texts() const {
    std::vector<std::string> result;
    for (const Definition& item : items()) result.push_back(item.text());
    return result;
}

std::vector<float> Definition::numbers(int least, int most) const {
    const auto& values = json_->items();
    // Both bounds are inclusive, and one element that is not a number refuses the whole list.
    if (std::ssize(values) < least || std::ssize(values) > most || !std::ranges::all_of(values, &Json::isNumber)) {
        fail(least == most ? fmt::format("expected {} numbers", least)
                           : fmt::format("expected {} to {} numbers", least, most));
    }
    std::vector<float> result;
    for (const Json& value : values) result.push_back(value.asFloat());
    return result;
}

Vec2 Definition::vec2(Vec2 fallback) const {
    if (!given()) return fallback;
    if (json_->isNumber()) return Vec2(number());
    const auto values = numbers(2, 2);
    return {values[0], values[1]};
}

Vec3 Definition::vec3(Vec3 fallback) const {
    if (!given()) return fallback;
    // One number fills all components: 2 gives (2, 2, 2).
    if (json_->isNumber()) return Vec3(number());
    const auto values = numbers(3, 3);
    return {values[0], values[1], values[2]};
}

void readField(const Json& json, Loader& loader, const std::function<void(const Definition&)>& read) {
    try {
        // Places inside the field start from "here", as in "here/states". Only a DataError is
        // handed to the loader; other exceptions pass through.
        read(Definition(json, "here"));
    } catch (const DataError& error) {
        loader.fail(error.what());
    }
}

Catalogue::Catalogue(std::string folder) : folder_(std::move(folder)) {
    for (const std::string& file : DataFiles::list(folder_)) {
        for (auto& entry : Definition(DataFiles::read(file), file + ".json: ").members())
            entries_.insert(std::move(entry));
    }
}

Definition Catalogue::find(std::string_view name, const Definition& user) const {
    const auto [first, end] = entries_.equal_range(name);
    if (first == end) user.fail(fmt::format("there is no \"{}\" in {}/", name, folder_));
    // A name defined twice is reported only when somebody looks it up, with both places in the
    // message.
    if (std::next(first) != end) first->second.fail("also defined at " + std::next(first)->second.place());
    return first->second;
}

std::vector<std::string> Catalogue::names() const {
    std::vector<std::string> result;
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}

std::vector<Definition> Catalogue::lineage(const Definition& definition) const {
    constexpr std::size_t kDeepest = 32;
    std::vector<Definition> chain;
    // Walks from the definition to its bases, inserting each at the front. If c has base b and b
    // has base a, the result is a, b, c, so readers that go forwards let later entries override
    // earlier ones.
    for (Definition link = definition; link.given(); link = link["base"]) {
        if (link.json().isString()) link = find(link.text(), link);
        // A cycle would never end, so a 33rd link is taken for one. A longer chain without a cycle
        // is refused as well.
        if (chain.size() == kDeepest) definition.fail("its bases form a cycle");
        chain.insert(chain.begin(), link);
    }
    return chain;
}

}  // namespace hw
