/*
 * Gives a group of PlayerInfo methods empty bodies, so calling them returns at once and leaves the
 * hero unchanged, while PgetDamage ignores its arguments and returns a default DamageInfo.
 */
#include "heroes/player_info.hpp"

namespace hw {

// TODO(#8)
void PlayerInfo::CharacterInit() {}
void PlayerInfo::MoveStop() {}
void PlayerInfo::PlayMode() {}
void PlayerInfo::DefenceMode() {}
void PlayerInfo::ButtonTarget() {}
void PlayerInfo::ClickTarget(Ref<Object>) {}
void PlayerInfo::PotionPlay() {}

DamageInfo PlayerInfo::PgetDamage(SpellProperty, DeathKind, float) {
    return {};
}  // TODO(#8)
void PlayerInfo::ComboStackPlus() {}            // TODO(#8)
void PlayerInfo::AreaAttack(Ref<Transform>) {}  // TODO(#8)
void PlayerInfo::Vamp(float) {}                 // TODO(#8)
void PlayerInfo::SumEXP(int) {}

}  // namespace hw
