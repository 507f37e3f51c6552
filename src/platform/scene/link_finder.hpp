#pragma once

#include <string_view>
#include <unordered_map>

#include "platform/scene/object.hpp"

namespace hw {

/// Follows the links of one scene or template while it is being built: "Child/Sub", "Child/[2]", "..", ".",
/// "/FromTheTop" and "#NearestOfThatName/Sub".
class LinkFinder {
public:
    explicit LinkFinder(Object& root);

    /// Throws DataError, which says only what is wrong with the link.
    Object& follow(Object& from, std::string_view link) const;

private:
    void index(Object& object);
    Object* parentOf(Object& object) const;
    Object& nearest(Object& from, std::string_view name) const;

    Object& root_;
    std::unordered_multimap<std::string_view, Object*> byName_;
};

}  // namespace hw
