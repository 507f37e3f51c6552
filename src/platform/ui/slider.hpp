#pragma once

#include "platform/ui/button.hpp"

namespace hw {

class Image;

/// Picks a number by the pointer's place along its width.
class Slider : public Control, public DragHandler {
public:
    float minimum = 0;
    float maximum = 1;
    bool wholeNumbers = false;
    Ref<Image> fill;
    Ref<Rect> handle;
    Event<float> onChanged;

    Slider() { sinks_ = false; }
    void describe(Fields& fields) override;
    bool arrange(const Box& inner) override;
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;

    float value() const { return value_; }
    /// Raises `onChanged` if this changes it.
    void setValue(float value);
    void setValueSilently(float value);

private:
    float value_ = 0;
};

}  // namespace hw
