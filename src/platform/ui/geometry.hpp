#pragma once

#include "platform/base/math.hpp"

// The interface is measured in units, y up. At least 1280 by 720 of them (720 by 1280 in portrait) fit the screen.
namespace hw {

/// An upright rectangle.
struct Box {
    Vec2 min{0};
    Vec2 max{0};

    static Box around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2.f; }
    /// The point at fractions of the width and the height.
    Vec2 at(Vec2 fraction) const { return min + size() * fraction; }
    bool isEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool contains(const Box& other) const { return contains(other.min) && contains(other.max); }
    Box grown(Vec2 margin) const { return {min - margin, max + margin}; }
    Box intersection(const Box& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
};

/// Moves, turns and scales points of the plane.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0};

    Vec2 operator()(Vec2 p) const { return origin + x * p.x + y * p.y; }
    Affine operator*(const Affine& inner) const {
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, (*this)(inner.origin)};
    }
    float determinant() const { return x.x * y.y - x.y * y.x; }
    /// The point that lands on `p`; zero when everything is scaled to nothing.
    Vec2 inverse(Vec2 p) const {
        const Vec2 d = p - origin;
        return determinant() == 0 ? Vec2{0} : Vec2{d.x * y.y - d.y * y.x, d.y * x.x - d.x * x.y} / determinant();
    }
    /// The upright rectangle around the moved `box`.
    Box bounds(const Box& box) const {
        return Box::around((*this)(box.center()), glm::abs(x) * box.size().x + glm::abs(y) * box.size().y);
    }
};

}  // namespace hw
