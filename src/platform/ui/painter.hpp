#pragma once

#include <optional>

#include "platform/base/enums.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/theme.hpp"

namespace hw {

class Texture;
struct TextLayout;

/// The way in which a picture appears as its fill rises. The round ones start at the top.
HW_ENUM(FillMethod, Right, Left, Up, Down, Clockwise, Anticlockwise);

struct Fill {
    FillMethod method = FillMethod::Right;
    float amount = 1;
};

/// What a widget inherits from the tree above it.
struct PaintState {
    Affine transform;  ///< From the widget's own space to the screen's units.
    float detail = 1;  ///< The scale without passing effects: what glyphs and sprites are made for.
    Box clip;
    std::optional<Box> roundClip;  ///< The oval in this box clips too.
    float alpha = 1;
    float brightness = 1;  ///< Up to 2.
    bool greyed = false;
};

/// What widgets draw with, in their own space. The renderer implements it.
class Painter {
public:
    virtual void setState(const PaintState& state) = 0;
    virtual void drawSprite(const Sprite& sprite, const Box& box, Color color, Fill fill = {}) = 0;
    virtual void drawTexture(const Texture& texture, const Box& box, Color color) = 0;
    virtual void drawText(const TextLayout& text, Vec2 origin, Color color, float outline) = 0;

protected:
    ~Painter() = default;
};

}  // namespace hw
