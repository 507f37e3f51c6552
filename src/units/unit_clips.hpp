#pragma once

/// The clip numbers of every unit with a clip-index animator.
namespace hw::UnitClip {

inline constexpr int kIdle = 0;
inline constexpr int kRun = 1;
inline constexpr int kAttack = 2;
inline constexpr int kDeath = 3;

}  // namespace hw::UnitClip
