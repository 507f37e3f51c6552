#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/geometry.hpp"

namespace hw {

class Json;
class Loader;

/// Where a rectangle lies in its parent's.
struct Placement {
    Vec2 anchorMin{0};  ///< The anchors are fractions of the parent; the space between them adds to the size.
    Vec2 anchorMax{1};
    Vec2 pivot{0.5f};
    Vec2 position{0};  ///< Of the pivot from its anchor, y up.
    Vec2 size{0};
    glm::bvec2 fitsContent{false};  ///< Takes the size that its text or its layout needs.

    /// Reads the notation of docs/interface.md, such as "top-left 20 20 200 60"; nothing if it is malformed.
    static std::optional<Placement> parse(std::string_view notation);

    Vec2 sizeIn(Vec2 parentSize) const { return glm::max(parentSize * (anchorMax - anchorMin) + size, 0.f); }
    Vec2 anchorIn(const Box& parent) const { return parent.at(anchorMin + (anchorMax - anchorMin) * pivot); }
    /// Whether it spans the parent on this axis. In a row or column such children share the spare room.
    bool stretches(int axis) const { return anchorMin[axis] == 0 && anchorMax[axis] == 1; }
};

void loadValue(Placement& value, const Json& json, Loader& loader);

/// The point of a rectangle called "top-left", "right", "center" and so on, as fractions of its size.
std::optional<Vec2> anchorNamed(std::string_view name);

}  // namespace hw
