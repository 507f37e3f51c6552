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

}  // namespace hw
