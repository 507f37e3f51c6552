/*
 * Draws sprites and textures into a widget's box, with the theme supplying what an image leaves
 * unset.
 */
#include "platform/ui/image.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/shorthand.hpp"
#include "platform/visuals/camera.hpp"

namespace hw {

HW_COMPONENT(Image);
HW_COMPONENT(TextureView);
HW_COMPONENT(Studio);
HW_SHORTHAND("sprite", Image, sprite);
HW_SHORTHAND("tint", Image, color);

void Image::describe(Fields& fields) {
    HW_FIELDS(sprite, fillMethod, solid, greyed);
    addThemeColor(fields, "color", color);
    fields.add("fill", fill_);
    HW_OPERATIONS(setFill);
}

void Image::affect(WidgetState& state, const Box&) const {
    // The flag is only ever raised here, so an image that is not greyed keeps what it inherited.
    if (greyed) state.greyed = true;
}

void Image::paint(Painter& painter, const Box& box) {
    if (!sprite.empty() && color.a > 0) painter.drawSprite(sprite, box, color, {fillMethod, fill()});
}

bool Image::isSolid() const {
    // An explicit choice wins, false included, as the test is whether it is set. Otherwise the
    // sprite's style decides, and a sprite without a style counts as not solid.
    if (solid) return *solid;
    const SpriteStyle* style = Theme::get().style(sprite);
    return style && style->solid;
}

void TextureView::describe(Fields& fields) {
    HW_FIELDS(camera);
    addThemeColor(fields, "color", color);
}

void TextureView::paint(Painter& painter, const Box& box) {
    // A camera takes precedence: while one is set, the texture is ignored even if the camera has
    // no target to show.
    const auto shown = camera ? camera->targetTexture() : texture;
    if (shown) painter.drawTexture(*shown, box, color);
}

}  // namespace hw
