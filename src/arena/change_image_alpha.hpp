#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// A curtain: the image on its object is dropped at once and fades away. The operations are named for what
/// happens to the picture behind it.
class ChangeImageAlpha : public Component {
public:
    void describe(Fields& fields) override;

    /// Fades the image away, and then hides its object.
    void FadeIn();
    /// Shows it in opaque black.
    void FadeOut();

private:
    Routine FadeImage();

    RoutineHandle Fade;
};

}  // namespace hw
