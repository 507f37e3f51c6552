#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Animator;
class Text;

/// Announces a finished building.
class BuildCompltePopup : public Component {
public:
    void describe(Fields& fields) override;
    /// Both are terms. It is dropped while another announcement shows.
    void PopupShoot(const std::string& title, const std::string& description);
    /// At the end of its animation.
    void disAblePop();

    Ref<Text> Title, Descript;
    Ref<Animator> animator;
    bool Animing = false;
};

}  // namespace hw
