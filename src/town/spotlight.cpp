#include "town/spotlight.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/group.hpp"
#include "platform/ui/rect.hpp"

namespace hw {
namespace {

constexpr float kRim = 8;
constexpr float kCaptionGap = 56;  // leaves room for the pointing hand

/// The widget's rectangle on the screen; nothing while it is hidden.
std::optional<Box> placeOf(Object& widget) {
    Rect& rect = Rect::of(widget);
    const auto state = rect.state();
    return state ? std::optional(state->transform.bounds(rect.box())) : std::nullopt;
}

}  // namespace

HW_COMPONENT(Spotlight);

void Spotlight::describe(Fields& fields) {
    HW_FIELDS(target, caption);
}

void Spotlight::lateUpdate() {
    const auto place = placeOf(*target), screen = placeOf(*object().parent());
    get<Group>()->alpha = place ? 1 : 0;
    if (!place || !screen) return;
    Rect::of(object()).setSize(place->grown(Vec2(kRim)).size());
    Rect::of(object()).moveTo(place->center());

    const Vec2 half = Rect::of(*caption).size() / 2.f;
    const bool below = place->center().y > screen->center().y;
    const float y = below ? place->min.y - kCaptionGap - half.y : place->max.y + kCaptionGap + half.y;
    const Box room = screen->grown(-half - kRim);
    Rect::of(*caption).moveTo(glm::clamp(Vec2(place->center().x, y), room.min, room.max));
}

}  // namespace hw
