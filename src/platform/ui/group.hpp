#pragma once

#include "platform/ui/widget.hpp"

namespace hw {

/// Fades, disables or lets the pointer through an object and all below it.
class Group : public Widget {
public:
    float alpha = 1;
    bool interactable = true;
    bool takesPointer = true;

    void describe(Fields& fields) override;
    void affect(WidgetState& state, const Box& box) const override;
};

/// Cuts the children off at the object's rectangle, or at the oval in it.
class Mask : public Widget {
public:
    bool round = false;
    float inset = 0;

    void describe(Fields& fields) override;
    void affectChildren(WidgetState& state, const Box& box) const override;
};

}  // namespace hw
