#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/scene/object.hpp"

namespace hw {

class LinkFinder;

/// The state of reading one value: where it is, for error messages, and what its links start from.
class Loader {
public:
    /// Reads authored data strictly; `place` is the file and object. Without `links` only templates can be linked.
    explicit Loader(std::function<std::string()> place, Object* self = nullptr, const LinkFinder* links = nullptr);
    /// Reads a message or a stored record: unknown keys and values of the wrong kind are passed over.
    Loader() = default;

    /// Names the key or index being read while it lives.
    class Step {
    public:
        Step(Loader& loader, std::string_view key);
        Step(Loader& loader, int index);
        ~Step();

    private:
        Loader& loader_;
    };

    bool isStrict() const { return place_ != nullptr; }
    /// Throws a DataError that names the place; when lenient it returns instead.
    void fail(std::string_view problem) const;
    /// Fails with "expected <what>" unless `holds`, which it returns.
    bool expect(bool holds, std::string_view what, const Json& found) const;

    /// Follows a link; null gives an empty Ref.
    Ref<Object> object(const Json& link) const;
    ComponentMatch component(const Json& link, const ComponentQuery& query, const std::type_info& type) const;
    /// One link for each child, for a list authored as "Slots/*".
    Json childLinks(const Json& link) const;
    /// The world's one record of that name, made and filled on first use.
    std::shared_ptr<void> asset(const Json& name, const std::type_info& type, std::shared_ptr<void> (*make)(),
                                void (*fill)(void*, const Json&, Loader&)) const;

private:
    struct Key {
        std::string_view name;
        int index;
    };

    std::function<std::string()> place_;
    Object* self_ = nullptr;
    const LinkFinder* links_ = nullptr;
    std::vector<Key> keys_;
};

/// Maps the objects and components of an original to those of its copy.
class Relinker {
public:
    void add(const Tracked& original, Tracked& copy) { copies_[original.lifetime().cell] = &copy; }
    /// Null when the target lies outside the original.
    Tracked* copyOf(Lifetime target) const;

private:
    std::unordered_map<const void*, Tracked*> copies_;
};

}  // namespace hw
