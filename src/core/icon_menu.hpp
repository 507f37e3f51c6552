#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The HUD's fold-out row of icons, which is its first child.
class IconMenu : public Component {
public:
    bool isOpen() const { return object().child(0)->activeSelf(); }
    void Open() { object().child(0)->setActive(true); }
    void Close() { object().child(0)->setActive(false); }
};

}  // namespace hw
