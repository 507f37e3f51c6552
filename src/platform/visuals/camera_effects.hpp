#pragma once

#include "platform/scene/component.hpp"

// Each of these changes the picture of the camera on the same object, for as long as it is enabled.
namespace hw {

/// Lets earlier pictures linger.
class MotionBlur : public Component {
public:
    void describe(Fields& fields) override;

    float amount = 0.45f;  ///< The share of the last picture in the new one.
};

/// Pulls red and blue apart toward the edges.
class ColorFringe : public Component {
public:
    void describe(Fields& fields) override;

    float intensity = 1;  ///< At 1, by a hundredth of the way from the middle.
};

/// Darkens all but the middle of the picture.
class Blindness : public Component {
public:
    void describe(Fields& fields) override;

    float clearRadius = 0.22f;  ///< As a share of the screen's shorter side.
};

}  // namespace hw
