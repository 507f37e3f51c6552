#include "town/spotlight.hpp"

#include <array>
#include <limits>

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/group.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"

namespace hw {
namespace {

constexpr double kDragSeconds = 2;
constexpr float kRim = 8;
constexpr float kCaptionGap = 56;  // leaves room for the pointing hand
constexpr float kSlideStep = 40;   // between the places tried along the side of the target
constexpr int kSlides = 12;        // on either side of the middle
/// Hiding a window's title or its close button costs this much more than hiding its contents; sliding the words
/// along the target's side costs a little for each unit, so that they stay as near it as they can.
constexpr float kTitleWeight = 40, kSlideWeight = 20;

/// The widget's rectangle on the screen; nothing while it is hidden.
std::optional<Box> placeOf(Object& widget) {
    Rect& rect = Rect::of(widget);
    const auto state = rect.state();
    return state ? std::optional(state->transform.bounds(rect.box())) : std::nullopt;
}

/// The panel that the target lies on: its outermost ancestor under the canvas that is smaller than the screen,
/// such as its window, its card or the HUD's row of buttons.
std::optional<Box> panelOf(Object& target, const Box& screen) {
    constexpr float kMostOfTheScreen = 0.8f;
    std::optional<Box> panel;
    for (Ref<Object> each = target.parent(); each && !each->get<WidgetRoot>(); each = each->parent()) {
        const auto place = placeOf(*each);
        const Vec2 share = place ? place->size() / screen.size() : Vec2(1);
        // A holder of no size, such as the one that offsets a pane, is no panel.
        if (place && share.x * share.y < kMostOfTheScreen && share.x * share.y > 0) panel = place;
    }
    return panel;
}

float overlap(const Box& a, const Box& b) {
    const Vec2 common = glm::max(a.intersection(b).size(), Vec2(0));
    return common.x * common.y;
}

/// What tells the player which window is open and how to leave it: the banners and close buttons shown on the
/// canvases below the guidance.
void collectTitles(Object& object, List<Box>& found) {
    if (object.name == "Banner" || object.name == "Close") {
        if (const auto place = placeOf(object)) found.push_back(*place);
    }
    for (Object* child : object.childList())
        if (Rect::ofShownChild(*child)) collectTitles(*child, found);
}

List<Box> titlesBelow(const Object& guidance) {
    const Ref<Canvas> own = guidance.getInParents<Canvas>();
    List<Box> found;
    for (const Ref<WidgetRoot>& root : world().system<Interface>().shownRoots()) {
        const Ref<Canvas> canvas = root.as<Canvas>();
        if (canvas && own && canvas->order < own->order) collectTitles(canvas->object(), found);
    }
    return found;
}

/// Beside the target where it hides the least, and never the target itself: above or below, whichever leads
/// toward the middle of the screen, then the other way, then to the left or right; each also slid along that
/// side. Titles and close buttons weigh most, then the target's own panel, and a slide a little.
void placeBeside(Rect& caption, const Box& target, const Box& screen, const std::optional<Box>& panel,
                 const List<Box>& titles) {
    constexpr float kOverTarget = 1e6f;  // weighs far more than anything else
    const Vec2 half = caption.size() / 2.f;
    const bool below = target.center().y > screen.center().y;
    const float under = target.min.y - kCaptionGap - half.y, over = target.max.y + kCaptionGap + half.y;
    const float centre = target.center().y;
    const std::array<std::pair<Vec2, Vec2>, 4> sides{{
        {Vec2(target.center().x, below ? under : over), Vec2(1, 0)},
        {Vec2(target.center().x, below ? over : under), Vec2(1, 0)},
        {Vec2(target.min.x - kCaptionGap - half.x, centre), Vec2(0, 1)},
        {Vec2(target.max.x + kCaptionGap + half.x, centre), Vec2(0, 1)},
    }};
    const Box room = screen.grown(-half - kRim);
    Vec2 best{0};
    float leastHidden = std::numeric_limits<float>::infinity();
    for (const auto& [middle, along] : sides) {
        for (int slide = 0; slide <= 2 * kSlides; ++slide) {
            const float offset = static_cast<float>((slide + 1) / 2 * (slide % 2 ? 1 : -1)) * kSlideStep;
            const Box box = Box::around(glm::clamp(middle + along * offset, room.min, room.max), half * 2.f);
            float hidden = overlap(box, target.grown(Vec2(kRim))) * kOverTarget + (panel ? overlap(box, *panel) : 0);
            for (const Box& title : titles) hidden += overlap(box, title.grown(Vec2(kRim))) * kTitleWeight;
            hidden += std::abs(offset) * kSlideWeight;
            if (hidden < leastHidden) {
                leastHidden = hidden;
                best = box.center();
            }
        }
    }
    caption.moveTo(best);
}

}  // namespace

HW_COMPONENT(Spotlight);

void Spotlight::describe(Fields& fields) {
    HW_FIELDS(target, caption, hand, destination, spares);
}

void Spotlight::lateUpdate() {
    const auto place = placeOf(*target), screen = placeOf(*object().parent());
    get<Group>()->alpha = place ? 1 : 0;
    if (!place || !screen) return;
    Rect::of(object()).setSize(place->grown(Vec2(kRim)).size());
    Rect::of(object()).moveTo(place->center());
    if (caption) {
        List<Box> titles = titlesBelow(object());
        for (const Ref<Object>& spared : spares) {
            if (const auto box = spared->activeInTree() ? placeOf(*spared) : std::nullopt) titles.push_back(*box);
        }
        placeBeside(Rect::of(*caption), *place, *screen, panelOf(*target, *screen), titles);
    }
    if (const auto goal = destination ? placeOf(*destination) : std::nullopt) {
        const float phase = static_cast<float>(std::fmod(Time::unscaledTime() / kDragSeconds, 1.0));
        Rect::of(*hand).moveTo(glm::mix(place->at({1, 0}), goal->at({1, 0}), glm::smoothstep(0.2f, 0.8f, phase)));
    }
}

}  // namespace hw
