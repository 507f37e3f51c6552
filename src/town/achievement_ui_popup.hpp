#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Animator;
class Text;

/// Announces a claimed achievement.
class AchievementUIPopup : public Component {
public:
    void describe(Fields& fields) override;
    /// `Title` is the achievement's term.
    void SetAchievementValues(const std::string& Title);
    /// At the end of its animation.
    void disAblePop() { object().setActive(false); }

    Ref<Text> popupTitleText, popupDescriptionText;
    Ref<Animator> animator;
};

}  // namespace hw
