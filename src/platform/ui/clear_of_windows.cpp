#include "platform/ui/clear_of_windows.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"

namespace hw {
namespace {

constexpr float kStep = 2;         // between the bands that are tried
constexpr float kSpacing = 4;      // between two children, as a column of notices has it
constexpr float kBackdrop = 0.5f;  // of the screen: a control so large is what closes a window, not a button on it
constexpr float kControlWeight = 8;  // a hidden button costs more than a hidden title of the same size

float areaOf(const Box& box) {
    return box.isEmpty() ? 0 : box.size().x * box.size().y;
}

/// What can be seen of the pointer's targets (a control covered by a window is not), and the objects named.
void collectObstacles(Object& object, const List<std::string>& avoids, List<ClearOfWindows::Obstacle>& found) {
    Interface& interface = world().system<Interface>();
    const bool isControl =
        object.has<Control>() || object.has<DragHandler>() || object.has<DropHandler>() || object.has<HoverHandler>();
    if (isControl || avoids.contains(object.name)) {
        Rect& rect = Rect::of(object);
        if (const std::optional<WidgetState> state = rect.state()) {
            const Box box = state->transform.bounds(rect.box());
            const Ref<Object> hit = isControl ? interface.hitTest(box.center()) : nullptr;
            const bool isSeen = !isControl || (hit && (hit->isWithin(object) || object.isWithin(*hit)));
            const Vec2 screen = interface.size();
            if (isSeen && areaOf(box) < screen.x * screen.y * kBackdrop)
                found.push_back({box, isControl ? kControlWeight : 1});
        }
    }
    for (Object* child : object.childList())
        if (Rect::ofShownChild(*child)) collectObstacles(*child, avoids, found);
}

}  // namespace

HW_COMPONENT(ClearOfWindows);

void ClearOfWindows::describe(Fields& fields) {
    HW_FIELDS(overWindows, overWindowsUpright, avoids);
}

void ClearOfWindows::lateUpdate() {
    Interface& interface = world().system<Interface>();
    // Windows open in the middle, and nothing else that stops the pointer lies there.
    const bool windowIsUp = static_cast<bool>(interface.hitTest(interface.size() / 2.f));
    Rect& rect = Rect::of(object());
    if (!own_) own_.emplace(rect.at, rect.portrait);
    float bandHeight = -kSpacing;
    int shown = 0;
    for (Object* child : object().childList()) {
        if (!child->activeSelf()) continue;
        ++shown;
        bandHeight += Rect::of(*child).placement().size.y + kSpacing;
    }
    if (windowIsUp == isOver_ && (!windowIsUp || shown <= shown_)) {
        shown_ = shown;
        return;
    }
    // A band that moves for a new notice moves as little as it can.
    const std::optional<float> currentTop = isOver_ ? std::optional(-rect.placement().position.y) : std::nullopt;
    isOver_ = windowIsUp;
    shown_ = shown;
    rect.at = windowIsUp ? overWindows : own_->first;
    rect.portrait = windowIsUp ? overWindowsUpright : own_->second;
    if (!windowIsUp || shown == 0) return;

    // Only the band's top moves; its anchor and size stay those of the placement given.
    Placement& placement = rect.placement();
    const float top = clearestTop(currentTop.value_or(-placement.position.y), {placement.size.x, bandHeight});
    placement.position = {placement.position.x, -top};
}

float ClearOfWindows::clearestTop(float preferredTop, Vec2 band) const {
    const Vec2 screen = world().system<Interface>().size();
    const List<Obstacle> covered = obstacles();
    float bestTop = preferredTop, bestCost = std::numeric_limits<float>::max();
    for (float top = 0; top + band.y <= screen.y; top += kStep) {
        const Box candidate = Box::around({screen.x / 2, screen.y - top - band.y / 2}, band);
        float cost = 0;
        for (const Obstacle& obstacle : covered) cost += obstacle.weight * areaOf(candidate.intersection(obstacle.box));
        const bool isBetter =
            cost < bestCost || (cost == bestCost && std::abs(top - preferredTop) < std::abs(bestTop - preferredTop));
        if (isBetter) {
            bestCost = cost;
            bestTop = top;
        }
    }
    return bestTop;
}

List<ClearOfWindows::Obstacle> ClearOfWindows::obstacles() const {
    Interface& interface = world().system<Interface>();
    const Ref<Canvas> own = object().getInParents<Canvas>();
    List<Obstacle> found;
    for (const Ref<WidgetRoot>& root : interface.shownRoots()) {
        const Ref<Canvas> canvas = root.as<Canvas>();
        if (!canvas || (own && canvas->order >= own->order)) continue;
        collectObstacles(canvas->object(), avoids, found);
    }
    return found;
}

}  // namespace hw
