#pragma once

#include "platform/ui/widget.hpp"

namespace hw {

class Camera;

/// A sprite of the theme, an icon, or with the sprite "plain" a rectangle of one colour. Icons keep their
/// proportions, and an empty sprite shows nothing.
class Image : public Widget {
public:
    Sprite sprite;
    Color color;
    FillMethod fillMethod = FillMethod::Right;
    std::optional<bool> solid;  ///< Whether it stops the pointer; unless set, windows and panels do.
    bool greyed = false;        ///< Drawn without its colours, as what is not owned yet.

    void describe(Fields& fields) override;
    void affect(WidgetState& state, const Box& box) const override;
    void paint(Painter& painter, const Box& box) override;
    bool isSolid() const override;

    float fill() const { return clamp01(fill_); }
    void setFill(float amount) { fill_ = clamp01(amount); }

private:
    float fill_ = 1;
};

/// Shows a texture, or what a camera with a target sees: a lit model inside a window.
class TextureView : public Widget {
public:
    Ref<Camera> camera;
    std::shared_ptr<const Texture> texture;
    Color color;

    void describe(Fields& fields) override;
    void paint(Painter& painter, const Box& box) override;
};

/// Keeps layout away from its object and all below it, so that a window can hold the model and the camera
/// that its TextureView shows.
class Studio : public Component {};

}  // namespace hw
