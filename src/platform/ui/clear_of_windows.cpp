#include "platform/ui/clear_of_windows.hpp"

#include "platform/scene/fields.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr float kStep = 2;           // between the bands that are tried
constexpr float kSpacing = 4;        // between two children, as a column of notices has it
constexpr float kControlWeight = 8;  // a hidden button costs more than a hidden title of the same size
constexpr float kWordsWeight = 1;    // and other words in sight as much as a title, but nobody gives way for them
constexpr float kEdgeReach = 8;      // how near to an edge named in `edges` counts as lying on it

float areaOf(const Box& box) {
    return box.isEmpty() ? 0 : box.size().x * box.size().y;
}

bool isSame(const List<ClearOfWindows::Obstacle>& one, const List<ClearOfWindows::Obstacle>& other) {
    return std::ranges::equal(one, other, [](const auto& a, const auto& b) {
        return a.box.min == b.box.min && a.box.max == b.box.max && a.weight == b.weight && a.givesWay == b.givesWay;
    });
}

/// What can be seen of the pointer's targets (a control covered by a window is not), and the objects named;
/// nothing of `self`.
void collectObstacles(Object& object, const Object& self, const List<std::string>& avoids,
                      const List<std::string>& edges, List<ClearOfWindows::Obstacle>& found) {
    if (&object == &self) return;
    Interface& interface = world().system<Interface>();
    if (edges.contains(object.name)) {
        Rect& rect = Rect::of(object);
        if (const std::optional<WidgetState> state = rect.state()) {
            const Box box = state->transform.bounds(rect.box());
            for (const float y : {box.min.y, box.max.y})
                found.push_back({Box{{box.min.x, y - kEdgeReach}, {box.max.x, y + kEdgeReach}}, 1});
        }
    }
    const bool isControl =
        object.has<Control>() || object.has<DragHandler>() || object.has<DropHandler>() || object.has<HoverHandler>();
    if (isControl || avoids.contains(object.name)) {
        Rect& rect = Rect::of(object);
        if (const std::optional<WidgetState> state = rect.state()) {
            const Box box = state->transform.bounds(rect.box());
            // A control is seen where it takes the pointer; what is only named, where nothing of another canvas
            // (a window, or the shade under one) lies over it, and always beside it on its own canvas.
            const Ref<Object> hit = interface.hitTest(box.center());
            const Ref<WidgetRoot> root = object.getInParents<WidgetRoot>();
            const bool isSeen =
                isControl ? hit && (hit->isWithin(object) || object.isWithin(*hit))
                          : !hit || hit->getInParents<WidgetRoot>() == root || root == self.getInParents<WidgetRoot>();
            const Vec2 screen = interface.size();
            if (isSeen && areaOf(box) < screen.x * screen.y * Interface::kBackdropShare)
                found.push_back({box, isControl ? kControlWeight : 1});
        }
    }
    // Words in sight are read too, as a title is: those of the window and of the HUD beside it (the hero's
    // name, the wave), but not what a shade or another window hides.
    const Ref<Text> text = isControl ? nullptr : object.get<Text>();
    if (text && text->isLive() && !avoids.contains(object.name) && !trim(stripTags(text->text())).empty()) {
        Rect& rect = Rect::of(object);
        if (const std::optional<WidgetState> state = rect.state(); state && state->alpha > 0) {
            const TextLayout& layout = text->layout();
            const Box box = rect.box();
            const Vec2 corner = box.min + (box.size() - layout.extent) * text->align;
            const Box ink = state->transform.bounds(Box{corner, corner + layout.extent});
            // What stops the pointer over it on its own canvas is its panel or plate; on another, a window.
            const Ref<Object> hit = interface.hitTest(ink.center());
            if (!hit || hit->getInParents<WidgetRoot>() == object.getInParents<WidgetRoot>())
                found.push_back({ink, kWordsWeight, /*givesWay=*/false});
        }
    }
    for (Object* child : object.childList())
        if (Rect::ofShownChild(*child)) collectObstacles(*child, self, avoids, edges, found);
}

}  // namespace

HW_COMPONENT(ClearOfWindows);

void ClearOfWindows::describe(Fields& fields) {
    HW_FIELDS(overWindows, overWindowsUpright, avoids, movesWhole, edges);
}

void ClearOfWindows::lateUpdate() {
    Interface& interface = world().system<Interface>();
    // Windows open in the middle, and nothing else that stops the pointer lies there.
    const bool windowIsUp = static_cast<bool>(interface.hitTest(interface.size() / 2.f));
    Rect& rect = Rect::of(object());
    if (!own_) own_.emplace(rect.at, rect.portrait);
    noteArrivals();
    if (windowIsUp != isOver_) {
        isOver_ = windowIsUp;
        rect.at = windowIsUp ? overWindows : own_->first;
        rect.portrait = windowIsUp ? overWindowsUpright : own_->second;
        lastSeen_.clear();
    }
    if (!windowIsUp || (!movesWhole && arrivals_.count() == 0)) return;

    // Measured every frame, as the window pops in and as its pages change; a band moves only to hide less.
    List<Obstacle> seen = obstacles();
    const bool isSettled = isSame(seen, lastSeen_);
    Placement& placement = rect.placement();
    const Vec2 screen = interface.size();
    // The parent is the whole screen, as for the band's top.
    const float centreX = placement.anchorIn(Box{{0, 0}, screen}).x + placement.position.x +
                          placement.size.x * (0.5f - placement.pivot.x);
    Band band = clearest(-placement.position.y, centreX, {placement.size.x, bandHeight()}, seen);
    // Only once the window stands still, so that its opening motion sends nobody away.
    while (!movesWhole && band.hidesWhatMatters && isSettled && arrivals_.count() > 1) {
        object().childList()[arrivals_[0]]->setActive(false);
        arrivals_.removeAt(0);
        band = clearest(-placement.position.y, centreX, {placement.size.x, bandHeight()}, seen);
    }
    lastSeen_ = std::move(seen);
    // Only the band's top moves; its anchor and size stay those of the placement given.
    if (placement.position.y != -band.top) placement.position = {placement.position.x, -band.top};
}

void ClearOfWindows::noteArrivals() {
    const List<Object*>& children = object().childList();
    arrivals_.removeIf([&](int index) { return !children.hasIndex(index) || !children[index]->activeSelf(); });
    for (int index = 0; index < children.count(); ++index)
        if (children[index]->activeSelf() && !arrivals_.contains(index)) arrivals_.push_back(index);
}

float ClearOfWindows::bandHeight() const {
    if (movesWhole) return Rect::of(object()).placement().size.y;
    float height = -kSpacing;
    for (const int index : arrivals_) height += Rect::of(*object().childList()[index]).placement().size.y + kSpacing;
    return height;
}

ClearOfWindows::Band ClearOfWindows::clearest(float preferredTop, float centreX, Vec2 size,
                                              const List<Obstacle>& covered) const {
    const Vec2 screen = world().system<Interface>().size();
    Band best{preferredTop, std::numeric_limits<float>::max(), true};
    for (float top = 0; top + size.y <= screen.y; top += kStep) {
        const Box candidate = Box::around({centreX, screen.y - top - size.y / 2}, size);
        float cost = 0;
        bool hidesWhatMatters = false;
        for (const Obstacle& obstacle : covered) {
            const float hidden = areaOf(candidate.intersection(obstacle.box));
            cost += obstacle.weight * hidden;
            hidesWhatMatters |= obstacle.givesWay && hidden > 0;
        }
        const bool isBetter =
            cost < best.cost || (cost == best.cost && std::abs(top - preferredTop) < std::abs(best.top - preferredTop));
        if (isBetter) best = {top, cost, hidesWhatMatters};
    }
    return best;
}

List<ClearOfWindows::Obstacle> ClearOfWindows::obstacles() const {
    Interface& interface = world().system<Interface>();
    const Ref<Canvas> own = object().getInParents<Canvas>();
    List<Obstacle> found;
    for (const Ref<WidgetRoot>& root : interface.shownRoots()) {
        const Ref<Canvas> canvas = root.as<Canvas>();
        // Its own canvas too, for what it names in `avoids`: a panel keeps clear of the notices beside it.
        if (!canvas || (own && canvas->order > own->order)) continue;
        collectObstacles(canvas->object(), object(), avoids, edges, found);
    }
    return found;
}

}  // namespace hw
