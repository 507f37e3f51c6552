#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string_view>
#include <vector>

// Y is up, z forward and x right. Angles are in degrees.
namespace hw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDegreesToRadians = 0.0174532924f;
inline constexpr float kRadiansToDegrees = 57.29578f;
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kNoRotation{1, 0, 0, 0};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> parse(std::string_view text);
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

/// Truncates toward zero and saturates; NaN gives 0. Use it for every float that becomes an int.
constexpr int toInt(double value) {
    if (value != value) return 0;
    if (value >= 2147483647.0) return 2147483647;
    return value <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(value);
}
/// Halves go to the even neighbour.
inline int roundToInt(float value) {
    return toInt(std::nearbyint(value));
}
/// Sums that stop at the ends of the int range, for stats that grow without bound.
constexpr int saturatedSum(int a, int b) {
    return toInt(static_cast<double>(a) + b);
}
constexpr int saturatedDifference(int a, int b) {
    return toInt(static_cast<double>(a) - b);
}
constexpr int saturatedProduct(int a, int b) {
    return toInt(static_cast<double>(a) * b);
}

constexpr float clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

// Interpolations clamp their factor.
constexpr float lerp(float from, float to, float t) {
    return from + (to - from) * clamp01(t);
}
Vec2 lerp(Vec2 from, Vec2 to, float t);
Vec3 lerp(Vec3 from, Vec3 to, float t);
Color lerp(Color from, Color to, float t);
Quat lerp(Quat from, Quat to, float t);
Quat slerp(Quat from, Quat to, float t);
/// Turns the direction and interpolates the length.
Vec3 slerp(Vec3 from, Vec3 to, float t);
float inverseLerp(float from, float to, float value);
float moveTowards(float from, float to, float step);
Vec3 moveTowards(Vec3 from, Vec3 to, float step);
/// A critically damped spring that arrives in about `smoothTime`.
float smoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
Vec3 smoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime);

constexpr float squaredLength(const Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
constexpr float squaredDistance(const Vec3& a, const Vec3& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}
using glm::cross;
using glm::distance;
using glm::dot;
using glm::length;
/// A vector too short to have a direction gives zero.
Vec3 normalized(Vec3 v);
Vec2 normalized(Vec2 v);
inline Vec3 withY(Vec3 v, float y) {
    return {v.x, y, v.z};
}
inline Vec3 flattened(Vec3 v) {
    return withY(v, 0);
}
inline Vec3 raised(Vec3 v, float height) {
    return withY(v, v.y + height);
}

/// The angle in 0 to 360.
float wrapAngle(float degrees);
float angleBetween(Vec3 a, Vec3 b);
float angleBetween(Quat a, Quat b);
/// The heading of a direction about the vertical axis.
inline float yawOf(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * kRadiansToDegrees;
}

/// Turns about z, then x, then y.
Quat fromEuler(Vec3 degrees);
inline Quat fromEuler(float x, float y, float z) {
    return fromEuler(Vec3{x, y, z});
}
/// Each angle in 0 to 360.
Vec3 toEuler(Quat rotation);
Quat fromYaw(float degrees);
Quat fromAxisAngle(Vec3 axis, float degrees);
/// The rotation whose forward is `direction`; none for a zero direction.
Quat lookRotation(Vec3 direction, Vec3 up = kUp);
Quat rotateTowards(Quat from, Quat to, float maximumDegrees);

/// Smooth noise in 0 to 1.
float perlinNoise(float x, float y);

/// A value over time, straight between its keys and level beyond the ends.
struct Curve {
    std::vector<Vec2> keys;  ///< (time, value), by rising time

    float evaluate(float time) const;
    float duration() const { return keys.empty() ? 0 : keys.back().x; }
};

}  // namespace hw
