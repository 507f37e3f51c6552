#pragma once

#include <array>

#include "arena/other_playerinfo.hpp"

namespace hw {

/// The hero's live stats: a computed record whose `HPVALUE` and `MPVALUE` are the current ones.
using PlayerDetailInfo = OtherPlayerinfo;

/// The kinds of crowd control.
HW_ENUM(MEZZ, SLOW, STUN, SCREAM, BLIND, BLOOD, SINKHOLE, DONTMOVE, NOTTING);

/// Which controls are on a hero.
class MezzValue {
public:
    bool& operator[](MEZZ kind) { return flags_[static_cast<std::size_t>(kind)]; }
    bool operator[](MEZZ kind) const { return flags_[static_cast<std::size_t>(kind)]; }

    bool allowsCasting() const { return !(*this)[MEZZ::SCREAM] && !(*this)[MEZZ::STUN]; }
    bool allowsMoving() const { return allowsCasting() && !(*this)[MEZZ::SINKHOLE] && !(*this)[MEZZ::DONTMOVE]; }

private:
    std::array<bool, static_cast<std::size_t>(MEZZ::NOTTING) + 1> flags_{};
};

/// The tiers of 3, 5 and 7 pieces of each equipment set; names both a timer and an icon.
HW_ENUM(setEffect_Timer, ButcherSet1, ButcherSet2, ButcherSet3, StormWind1, StormWind2, StormWind3, MasterOfMana1,
        MasterOfMana2, MasterOfMana3, ExtremeAttack1, ExtremeAttack2, ExtremeAttack3);

struct SetTimer {
    hw::setEffect_Timer setEffect_Timer{};
    float Timer = 0;  ///< seconds left
};

/// What a hero tells its peers to play on its avatar. Codes 0 to 3 are the spell slots.
namespace HeroCue {
inline constexpr int kComboSkill = 4;  ///< the three attack steps follow it
inline constexpr int kIdle = 8;
inline constexpr int kScreamIdle = 9;
inline constexpr int kScreamRun = 10;
inline constexpr int kStun = 11;
inline constexpr int kTumble = 12;
inline constexpr int kBlink = 13;
inline constexpr int kPotion = 14;
inline constexpr int kDeath = 50;
}  // namespace HeroCue

}  // namespace hw
