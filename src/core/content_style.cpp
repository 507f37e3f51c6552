/*
 * Keeps the image's look from awake and rewrites it on each late update, so that leaving the
 * content brings it back; a sprite or colour set on the image elsewhere is overwritten.
 */
#include "core/content_style.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"

namespace hw {

HW_COMPONENT(ContentStyle);

void ContentStyle::describe(Fields& fields) {
    HW_FIELDS(content, sprite, color);
}

void ContentStyle::awake() {
    image_ = get<Image>();
    ownSprite_ = image_->sprite;
    ownColor_ = image_->color;
}

void ContentStyle::lateUpdate() {
    const bool applies = hub().CurrentContent == content;
    image_->sprite = applies && !sprite.empty() ? sprite : ownSprite_;
    image_->color = applies && !color.empty() ? Theme::get().color(color) : ownColor_;
}

}  // namespace hw
