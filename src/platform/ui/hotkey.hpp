#pragma once

#include "platform/ui/widget.hpp"

namespace hw {

/// Lets the keys of a control press this widget as a finger would, so not while it is hidden or covered,
/// and shows the first of them on it. The control "back" is Escape.
class Hotkey : public Widget {
public:
    std::string control;
    bool showsHint = true;

    void describe(Fields& fields) override;
    void checkData() override;
    void onEnable() override;
    void onDisable() override;
    void paintOverChildren(Painter& painter, const Box& box) override;
};

/// Draws a key's name on a small key cap.
void paintKeyHint(Painter& painter, std::string_view keys, Vec2 center);

}  // namespace hw
