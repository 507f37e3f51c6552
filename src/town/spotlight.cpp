#include "town/spotlight.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/group.hpp"
#include "platform/ui/rect.hpp"

namespace hw {
namespace {

constexpr double kDragSeconds = 2;
constexpr float kRim = 8;
constexpr float kCaptionGap = 56;  // leaves room for the pointing hand

/// The widget's rectangle on the screen; nothing while it is hidden.
std::optional<Box> placeOf(Object& widget) {
    Rect& rect = Rect::of(widget);
    const auto state = rect.state();
    return state ? std::optional(state->transform.bounds(rect.box())) : std::nullopt;
}

/// Above or below the target, whichever leads toward the middle of the screen.
void placeBeside(Rect& caption, const Box& target, const Box& screen) {
    const Vec2 half = caption.size() / 2.f;
    const bool below = target.center().y > screen.center().y;
    const float y = below ? target.min.y - kCaptionGap - half.y : target.max.y + kCaptionGap + half.y;
    const Box room = screen.grown(-half - kRim);
    caption.moveTo(glm::clamp(Vec2(target.center().x, y), room.min, room.max));
}

}  // namespace

HW_COMPONENT(Spotlight);

void Spotlight::describe(Fields& fields) {
    HW_FIELDS(target, caption, hand, destination);
}

void Spotlight::lateUpdate() {
    const auto place = placeOf(*target), screen = placeOf(*object().parent());
    get<Group>()->alpha = place ? 1 : 0;
    if (!place || !screen) return;
    Rect::of(object()).setSize(place->grown(Vec2(kRim)).size());
    Rect::of(object()).moveTo(place->center());
    if (caption) placeBeside(Rect::of(*caption), *place, *screen);
    if (const auto goal = destination ? placeOf(*destination) : std::nullopt) {
        const float phase = static_cast<float>(std::fmod(Time::unscaledTime() / kDragSeconds, 1.0));
        Rect::of(*hand).moveTo(glm::mix(place->at({1, 0}), goal->at({1, 0}), glm::smoothstep(0.2f, 0.8f, phase)));
    }
}

}  // namespace hw
