#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Announces an achievement.
class AchievementUIPopup : public Component {};

}  // namespace hw
