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

/// Whether what stops the pointer at a point hides an object there: it does when it lies on another canvas drawn
/// later (a window, or the shade under one), not when it is the object's own panel or plate, or lies below it.
bool hides(const Ref<Object>& hit, const Object& object) {
    if (!hit) return false;
    const Ref<WidgetRoot> below = hit->getInParents<WidgetRoot>(), own = object.getInParents<WidgetRoot>();
    if (below == own) return false;
    const Ref<Canvas> belowCanvas = below.as<Canvas>(), ownCanvas = own.as<Canvas>();
    return !belowCanvas || !ownCanvas || belowCanvas->order >= ownCanvas->order;
}

float areaOf(const Box& box) {
    return box.isEmpty() ? 0 : box.size().x * box.size().y;
}

bool isSame(const List<ClearOfWindows::Obstacle>& one, const List<ClearOfWindows::Obstacle>& other) {
    return std::ranges::equal(one, other, [](const auto& a, const auto& b) {
        return a.box.min == b.box.min && a.box.max == b.box.max && a.weight == b.weight && a.givesWay == b.givesWay;
    });
}

/// What can be seen of the pointer's targets (a control covered by a window is not), and the objects named, and
/// with `words` the words in sight; nothing of `self`.
void collectObstacles(Object& object, const Object& self, const List<std::string>& avoids,
                      const List<std::string>& edges, List<ClearOfWindows::Obstacle>& found, bool words = true) {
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
            // A control is seen where it takes the pointer; what is only named, where nothing of a canvas drawn
            // later (a window, or the shade under one) lies over it, and always beside it on its own canvas.
            const Ref<Object> hit = interface.hitTest(box.center());
            const bool isSeen =
                isControl ? hit && (hit->isWithin(object) || object.isWithin(*hit))
                          : !hides(hit, object) || object.getInParents<WidgetRoot>() == self.getInParents<WidgetRoot>();
            const Vec2 screen = interface.size();
            if (isSeen && areaOf(box) < screen.x * screen.y * Interface::kBackdropShare)
                found.push_back({box, isControl ? kControlWeight : 1});
        }
    }
    // Words in sight are read too, as a title is: those of the window and of the HUD beside it (the hero's
    // name, the wave), but not what a shade or another window hides.
    const Ref<Text> text = isControl || !words ? nullptr : object.get<Text>();
    if (text && text->isLive() && !avoids.contains(object.name) && !trim(stripTags(text->text())).empty()) {
        Rect& rect = Rect::of(object);
        if (const std::optional<WidgetState> state = rect.state(); state && state->alpha > 0) {
            const TextLayout& layout = text->layout();
            const Box box = rect.box();
            const Vec2 corner = box.min + (box.size() - layout.extent) * text->align;
            const Box ink = state->transform.bounds(Box{corner, corner + layout.extent});
            if (!hides(interface.hitTest(ink.center()), object))
                found.push_back({ink, kWordsWeight, /*givesWay=*/false});
        }
    }
    for (Object* child : object.childList())
        if (Rect::ofShownChild(*child)) collectObstacles(*child, self, avoids, edges, found, words);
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
    // An empty column has nothing to keep clear; the next notice places it again as it arrives.
    if (!windowIsUp && !movesWhole && arrivals_.count() > 0) keepBesideWindows();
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

void ClearOfWindows::keepBesideWindows() {
    Interface& interface = world().system<Interface>();
    Rect& rect = Rect::of(object());
    Placement& placement = rect.placement();
    const Placement& own = interface.isPortrait() && own_->second ? *own_->second : own_->first;
    placement.position.x = own.position.x;
    placement.size.x = own.size.x;
    const std::optional<WidgetState> state = rect.state();
    if (!state) return;
    const Vec2 screen = interface.size();
    const float anchorX = own.anchorIn(Box{{0, 0}, screen}).x;
    const float centreX = anchorX + own.position.x + own.size.x * (0.5f - own.pivot.x);
    const Box laidOut = state->transform.bounds(rect.box());
    const Box column{{centreX - own.size.x / 2, laidOut.min.y}, {centreX + own.size.x / 2, laidOut.max.y}};

    // The windows (by their frames, named in `edges`) and the controls in sight across the column's height.
    bool meetsWindow = false;
    List<std::pair<float, float>> taken;
    const Ref<Canvas> ownCanvas = object().getInParents<Canvas>();
    for (const Ref<WidgetRoot>& root : interface.shownRoots()) {
        const Ref<Canvas> canvas = root.as<Canvas>();
        if (!canvas || (ownCanvas && canvas->order >= ownCanvas->order)) continue;
        List<Obstacle> found;
        // Words never make the column give way, so they are not looked for: each costs a look down the tree.
        collectObstacles(canvas->object(), object(), edges, {}, found, /*words=*/false);
        for (const Obstacle& obstacle : found) {
            const Box& box = obstacle.box;
            if (!obstacle.givesWay || box.max.y <= column.min.y || box.min.y >= column.max.y) continue;
            taken.push_back({box.min.x - kSpacing, box.max.x + kSpacing});
            if (obstacle.weight != kControlWeight && !column.intersection(box).isEmpty()) meetsWindow = true;
        }
    }
    if (!meetsWindow) return;

    // The widest stretch of the row that nothing takes.
    std::ranges::sort(taken);
    float from = 0, bestFrom = 0, bestTo = 0;
    for (const auto& [start, end] : taken) {
        if (start - from > bestTo - bestFrom) std::tie(bestFrom, bestTo) = std::pair{from, start};
        from = std::max(from, end);
    }
    if (screen.x - from > bestTo - bestFrom) std::tie(bestFrom, bestTo) = std::pair{from, screen.x};
    const float width = std::min(own.size.x, bestTo - bestFrom);
    const float centre = std::clamp(centreX, bestFrom + width / 2, bestTo - width / 2);
    placement.size.x = width;
    placement.position.x = centre - anchorX - width * (0.5f - own.pivot.x);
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
