/*
 * Implements interpolation, damping, angles, rotations, noise and curves on top of GLM. Degenerate
 * input such as a zero vector or equal ends gets a defined result instead of a division by zero.
 * The rotation functions build on one another, and most of them rely on `normalized` returning
 * exactly zero for a vector with no direction.
 */
#include "platform/base/math.hpp"

#include <charconv>
#include <glm/gtc/noise.hpp>

namespace hw {
namespace {

constexpr float kShortest = 1e-5f;

Vec3 anyPerpendicular(Vec3 direction) {
    // Crossing with up would vanish for a nearly vertical direction, so forward takes its place
    // there.
    return normalized(cross(std::abs(direction.y) < 0.99f ? kUp : kForward, direction));
}

// Evaluates the exact motion of a critically damped spring over the step, so a long frame does not
// make it overshoot through instability. `velocity` carries the motion between calls, so each
// damped value needs its own.
template <class T>
T damp(T from, T to, T& velocity, float smoothTime, float deltaTime) {
    // The floor keeps a zero `smoothTime` from dividing by zero.
    const float omega = 2 / std::max(smoothTime, 0.0001f);
    const float decay = std::exp(-omega * deltaTime);
    const T offset = from - to;
    const T drift = (velocity + omega * offset) * deltaTime;
    velocity = (velocity - omega * drift) * decay;
    return to + (offset + drift) * decay;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // The conversion stops at the first character that is not a hex digit, so it must have reached
    // the end.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // Appends full alpha: "#ff8000" becomes ff8000ff, which is 255, 128, 0 and 255.
    if (text.size() == 7) value = value << 8 | 0xff;
    return bytes(value >> 24, value >> 16 & 0xff, value >> 8 & 0xff, value & 0xff);
}

Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * clamp01(t);
}
Vec3 lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * clamp01(t);
}
Color lerp(Color from, Color to, float t) {
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}
Quat lerp(Quat from, Quat to, float t) {
    t = clamp01(t);
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative blends the shorter way round.
    return glm::normalize(from * (1 - t) + to * (dot(from, to) < 0 ? -t : t));
}
Quat slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, clamp01(t)));
}

Vec3 slerp(Vec3 from, Vec3 to, float t) {
    const Vec3 a = normalized(from), b = normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return lerp(from, to, t);
    Vec3 axis = normalized(cross(a, b));
    // Opposite directions have no single plane between them, so any perpendicular axis serves.
    if (axis == Vec3(0)) axis = anyPerpendicular(a);
    // Halfway from (2, 0, 0) to (0, 0, 4) this turns 45 of the 90 degrees and gives a length of 3.
    return fromAxisAngle(axis, angleBetween(a, b) * clamp01(t)) * a * lerp(length(from), length(to), t);
}

float inverseLerp(float from, float to, float value) {
    return from == to ? 0 : clamp01((value - from) / (to - from));
}

float moveTowards(float from, float to, float step) {
    // Snaps to the target within one step: from 0 to 10 by 3 gives 3, but from 9 it gives 10.
    return std::abs(to - from) <= step ? to : from + (to > from ? step : -step);
}

Vec3 moveTowards(Vec3 from, Vec3 to, float step) {
    const float remaining = distance(from, to);
    return remaining <= step || remaining == 0 ? to : from + (to - from) / remaining * step;
}

float smoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    return damp(from, to, velocity, smoothTime, deltaTime);
}
Vec3 smoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
    return damp(from, to, velocity, smoothTime, deltaTime);
}

Vec3 normalized(Vec3 v) {
    const float size = length(v);
    return size > kShortest ? v / size : Vec3(0);
}
Vec2 normalized(Vec2 v) {
    return normalized(Vec3(v, 0));
}

float wrapAngle(float degrees) {
    // `floor` also handles negative angles: -90 becomes 270.
    const float wrapped = degrees - std::floor(degrees / 360) * 360;
    // A tiny negative angle can round up to exactly 360, which becomes 0, as do NaN and
    // infinities.
    return wrapped >= 0 && wrapped < 360 ? wrapped : 0;
}

float angleBetween(Vec3 a, Vec3 b) {
    // Needs no unit vectors and stays accurate near 0 and 180 degrees, where an arccosine would
    // not.
    return std::atan2(length(cross(a, b)), dot(a, b)) * kRadiansToDegrees;
}
float angleBetween(Quat a, Quat b) {
    // The dot product is the cosine of half the angle. `abs` treats a quaternion and its negative
    // as one, and the clamp keeps rounding from leaving the range of `acos`.
    return 2 * std::acos(clamp01(std::abs(dot(a, b)))) * kRadiansToDegrees;
}

Quat fromEuler(Vec3 degrees) {
    if (degrees.x == 0 && degrees.z == 0) return fromYaw(degrees.y);
    return fromYaw(degrees.y) * fromAxisAngle(kRight, degrees.x) * fromAxisAngle(kForward, degrees.z);
}

Vec3 toEuler(Quat rotation) {
    const Vec3 right = rotation * kRight, up = rotation * kUp, forward = rotation * kForward;
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, level);
    // Looking straight up or down, yaw and roll are one turn; it is reported as yaw.
    const bool vertical = level < 1e-4f;
    const float yaw = vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z);
    const float roll = vertical ? 0 : std::atan2(right.y, up.y);
    const auto tidy = [](float radians) {
        // Without the cutoff, a rounding error just below zero would be reported as nearly 360.
        return std::abs(radians) < 1e-6f ? 0 : wrapAngle(radians * kRadiansToDegrees);
    };
    return {tidy(pitch), tidy(yaw), tidy(roll)};
}

Quat fromYaw(float degrees) {
    const float half = degrees * kDegreesToRadians / 2;
    // The components are given as w, x, y, z.
    return {std::cos(half), 0, std::sin(half), 0};
}

Quat fromAxisAngle(Vec3 axis, float degrees) {
    axis = normalized(axis);
    return axis == Vec3(0) ? kNoRotation : glm::angleAxis(degrees * kDegreesToRadians, axis);
}

Quat lookRotation(Vec3 direction, Vec3 up) {
    const Vec3 forward = normalized(direction);
    if (forward == Vec3(0)) return kNoRotation;
    Vec3 right = normalized(cross(up, forward));
    // Reached when `up` and the direction are parallel. A vertical direction takes the fixed right
    // axis; any other gets some perpendicular.
    if (right == Vec3(0)) right = std::abs(forward.y) > 0.99f ? kRight : anyPerpendicular(forward);
    // The columns are where the x, y and z axes end up, so they must stay in this order.
    return glm::normalize(glm::quat_cast(glm::mat3(right, cross(forward, right), forward)));
}

Quat rotateTowards(Quat from, Quat to, float maximumDegrees) {
    const float angle = angleBetween(from, to);
    // Goes the allowed share of the way: 30 of 90 degrees is a factor of 1/3.
    return angle <= maximumDegrees || angle == 0 ? to : slerp(from, to, maximumDegrees / angle);
}

float perlinNoise(float x, float y) {
    return clamp01(glm::perlin(Vec2(x, y)) * 0.5f + 0.5f);
}

float Curve::evaluate(float time) const {
    if (keys.empty()) return 0;
    // Finds the first key strictly later than `time`, so where two keys share a time the second
    // one counts from that moment on.
    const auto after = std::ranges::find_if(keys, [time](Vec2 key) { return key.x > time; });
    if (after == keys.begin()) return after->y;
    const Vec2 before = *(after - 1);
    // With keys (0, 0) and (2, 10), time 0.5 is a quarter of the way and gives 2.5.
    return after == keys.end() ? before.y : lerp(before.y, after->y, inverseLerp(before.x, after->x, time));
}

}  // namespace hw
