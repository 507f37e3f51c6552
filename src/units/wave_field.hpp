#pragma once

#include "platform/scene/object.hpp"

/// The landmarks of the Wave field, which enemies cross towards -x.
namespace hw::WaveField {

inline constexpr float kNearLane = 13.3f;
inline constexpr float kFarLane = 32.5f;
inline constexpr float kLaneEntry = 122.52f;
inline constexpr float kCastleLine = 27;
inline const Vec3 kBossSpawn{125, 0, 20};
/// Out of sight, where units wait between lives.
inline const Vec3 kParking{140, 0, -70};
/// The heading of a unit that has gathered before the gate.
inline constexpr float kGatheredYaw = -105;
/// How near to its gather point a unit walks.
inline constexpr float kGatherDistance = 2;

Ref<Object> castle();
/// Whether an enemy on foot can get at this defender: the archers stand on the wall.
bool isWithinReach(const Object& defender);
Vec3 randomGatherPoint(float height);
Vec3 randomSiegeSpawn(float height);

/// A step's factor, refreshed every 0.1 s: units that move by the frame hurry in double-speed play.
class Pace {
public:
    /// Call once a frame.
    void advance();
    float factor() const { return factor_; }

private:
    float timer_ = 0;
    float factor_ = 1;
};

}  // namespace hw::WaveField
