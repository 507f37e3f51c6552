/*
 * Takes a world's widgets through the frame: the Input phase sends events to the pointer router,
 * the focused field or a hotkey, and the Destruction phase sorts the canvases and lays them out.
 * Painting, hit testing and gathering control boxes are recursive walks from a root, which pass
 * the WidgetState down by value, so that what a widget changes reaches its own subtree and not its
 * siblings. Roots are listed from back to front, anchors before canvases; painting follows that
 * order and hit testing goes against it.
 */
#include "platform/ui/interface.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/hotkey.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

using Kind = InputEvent::Kind;

constexpr float kLongSide = 1280;
constexpr float kShortSide = 720;
constexpr Vec2 kOverhang{24};  // Of shadows and hints beyond their widget.

Vec2 screenPixels() {
    // At least one pixel each way, so that a window without any area does not lead to a division
    // by zero in size().
    return glm::max(Vec2{world().system<Screen>().size()}, 1.f);
}

WidgetState stateForChildren(Rect& rect, WidgetState state) {
    rect.forEachWidget([&](Widget& widget) { widget.affectChildren(state, rect.box()); });
    return state;
}

void paintTree(Painter& painter, Rect& rect, WidgetState state) {
    rect.enter(state);
    // Nothing below can show either once the alpha, the clip or the scale has come to nothing, so
    // the whole branch is skipped.
    if (state.alpha <= 0 || state.clip.isEmpty() || state.transform.determinant() == 0) return;
    // This decides only about the object's own widgets. The children are walked regardless, since
    // they may lie outside their parent's box.
    const bool isInSight = !state.transform.bounds(rect.box()).grown(kOverhang).intersection(state.clip).isEmpty();
    if (isInSight) {
        painter.setState(state);
        rect.forEachWidget([&](Widget& widget) { widget.paint(painter, rect.box()); });
    }
    const WidgetState inherited = stateForChildren(rect, state);
    for (Object* child : rect.object().childList())
        if (Rect* below = Rect::ofShownChild(*child)) paintTree(painter, *below, inherited);
    if (isInSight) {
        // The children have left their own states in the painter. This one is from before
        // affectChildren, so a hint painted here is not cut by the object's own mask.
        painter.setState(state);
        rect.forEachWidget([&](Widget& widget) { widget.paintOverChildren(painter, rect.box()); });
    }
}

Object* hitTree(Rect& rect, WidgetState state, Vec2 point) {
    rect.enter(state);
    // A point outside the clip can hit nothing below. The determinant is checked because inverse()
    // answers zero for a flattened transform, which could seem to lie inside the box.
    if (!state.takesPointer || state.alpha <= 0 || !state.clip.contains(point) || state.transform.determinant() == 0)
        return nullptr;
    const WidgetState inherited = stateForChildren(rect, state);
    const List<Object*>& children = rect.object().childList();
    // Last child first, the reverse of painting, so the one on top wins; the object itself is
    // asked only after all its children.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (Rect* below = Rect::ofShownChild(**child))
            if (Object* hit = hitTree(*below, inherited, point)) return hit;
    return rect.box().contains(state.transform.inverse(point)) && rect.stopsPointer() ? &rect.object() : nullptr;
}

/// What stops the pointer, as `hitTree` finds it, though the pointer is nowhere.
void collectControls(Rect& rect, WidgetState state, float largestArea, List<Box>& found) {
    rect.enter(state);
    if (state.alpha <= 0 || state.clip.isEmpty() || state.transform.determinant() == 0) return;
    if (rect.stopsPointer()) {
        const Box box = state.transform.bounds(rect.box()).intersection(state.clip);
        // A box that is too large is left out alone: the controls inside it are still gathered
        // below.
        if (!box.isEmpty() && box.size().x * box.size().y < largestArea) found.push_back(box);
    }
    const WidgetState inherited = stateForChildren(rect, state);
    for (Object* child : rect.object().childList())
        if (Rect* below = Rect::ofShownChild(*child)) collectControls(*below, inherited, largestArea, found);
}

}  // namespace

Interface::Interface() {
    input();              // It must run before this system in every frame.
    font::advance(U' ');  // Reports a missing font at the start, and once.
    isPortrait_ = screenPixels().y > screenPixels().x;
}

void Interface::noteRefusal(std::string why) {
    ++refusalCount_;
    lastRefusal_ = std::move(why);
}

float Interface::pixelsPerUnit() const {
    const Vec2 pixels = screenPixels();
    // The tighter side decides. 1920 by 1080 gives 1.5 either way; 1600 by 1200 gives the smaller
    // of 1.25 and 1.67, so the screen is 1280 by 960 units. Comparing long with long and short
    // with short makes portrait work alike.
    return std::min(std::max(pixels.x, pixels.y) / kLongSide, std::min(pixels.x, pixels.y) / kShortSide);
}

Vec2 Interface::size() const {
    return screenPixels() / pixelsPerUnit();
}

void Interface::run(Phase phase) {
    if (phase == Phase::Input) {
        coveredPointers_.clear();
        for (const InputEvent& event : input().events()) handle(event);
        router_.refreshHovers();
    } else if (phase == Phase::Destruction) {
        layOut();
    }
}

void Interface::layOut() {
    isPortrait_ = screenPixels().y > screenPixels().x;
    // The boxes gathered earlier belong to the old layout, so the next call of controlBoxes
    // gathers them anew.
    hasControlBoxes_ = false;
    // Among equals the one made later is on top, however often each was hidden and shown.
    std::ranges::sort(canvases_, {},
                      [](const Ref<Canvas>& canvas) { return std::pair(canvas->order, canvas->object().serial()); });
    for (const Ref<Canvas>& canvas : canvases_) canvas->layOut();
}

// Anchors are many and mostly out of sight, so they are laid out only when someone looks.
List<Ref<WidgetRoot>> Interface::anchorsInSight(bool onlyTappable) {
    std::vector<std::pair<float, WorldAnchor*>> byDistance;
    for (const Ref<WorldAnchor>& anchor : anchors_) {
        if (onlyTappable && !anchor->tappable) continue;
        if (const std::optional<Vec3> point = anchor->screenPoint()) byDistance.emplace_back(point->z, anchor.get());
    }
    // The farthest comes first and is painted first, so nearer anchors cover it. Anchors at the
    // same distance keep their order in the list.
    std::ranges::stable_sort(byDistance, std::greater{}, [](const auto& entry) { return entry.first; });
    List<Ref<WidgetRoot>> roots;
    for (const auto& [distance, anchor] : byDistance) {
        anchor->layOut();
        roots.push_back(anchor);
    }
    return roots;
}

List<Ref<WidgetRoot>> Interface::shownRoots() {
    layOut();
    List<Ref<WidgetRoot>> roots = anchorsInSight(false);
    roots.insert(roots.end(), canvases_.begin(), canvases_.end());
    return roots;
}

const List<Box>& Interface::controlBoxes() {
    if (std::exchange(hasControlBoxes_, true)) return controlBoxes_;
    controlBoxes_.clear();
    // The area limit follows the screen: at 1280 by 720 units it is 460800, so a panel of 800 by
    // 500 is listed and one of 900 by 600 is not.
    const Vec2 screen = size();
    for (const Ref<Canvas>& canvas : canvases_)
        if (const std::optional<WidgetState> state = canvas->rootState())
            collectControls(canvas->rect(), *state, screen.x * screen.y * kBackdropShare, controlBoxes_);
    return controlBoxes_;
}

void Interface::paint(Painter& painter) {
    float darkness = world().system<ScreenFader>().darkness();
    // Draws the darkness at most once, as the exchange sets it to zero: before the first canvas
    // ordered above the fader, or after all roots if there is none.
    const auto paintFader = [&] {
        if (darkness <= 0) return;
        painter.setState({.clip = {{0, 0}, size()}});
        painter.drawSprite(kPlainSprite, {{0, 0}, size()}, {0, 0, 0, std::exchange(darkness, 0)});
    };
    for (const Ref<WidgetRoot>& root : shownRoots()) {
        if (const Ref<Canvas> canvas = root.as<Canvas>(); canvas && canvas->order > ScreenFader::kOrder) paintFader();
        if (const std::optional<WidgetState> state = root->rootState()) paintTree(painter, root->rect(), *state);
    }
    paintFader();
}

Ref<Object> Interface::hitTest(Vec2 point) {
    // Only tappable anchors take part, and they are laid out here; the canvases are tested as they
    // were last laid out and sorted.
    List<Ref<WidgetRoot>> roots = anchorsInSight(true);
    roots.insert(roots.end(), canvases_.begin(), canvases_.end());
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        if (const std::optional<WidgetState> state = (*root)->rootState())
            if (Object* hit = hitTree((*root)->rect(), *state, point)) return hit;
    return {};
}

std::optional<Vec2> Interface::reachableCenter(Rect& rect) {
    const std::optional<WidgetState> state = rect.state();
    if (!state) return std::nullopt;
    const Vec2 center = state->transform(rect.box().center());
    const Ref<Object> hit = hitTest(center);
    // A hit on something inside the object counts as well, such as a solid image on a button.
    return hit && hit->isWithin(rect.object()) ? std::optional(center) : std::nullopt;
}

bool Interface::isPointerOver() const {
    return isPointerOver(input().primary().id);
}

bool Interface::isPointerOver(int pointer) const {
    // The second test covers a pointer that was over a widget earlier in this frame though the
    // router no longer finds one under it.
    return router_.hit(pointer) || coveredPointers_.contains(pointer);
}

void Interface::handle(const InputEvent& event) {
    switch (event.kind) {
        case Kind::Wheel: router_.turnWheel(event.pointer, event.position.y); break;
        // Goes through even while a field has the focus, so that a key which was pressing a widget
        // before is still let go.
        case Kind::KeyUp: releaseKey(event.text); break;
        case Kind::KeyDown:
        case Kind::Text:
        case Kind::Composition:
            if (focused_) {
                // The focused field takes every key, so no hotkey fires while the player types.
                focused_->handle(event);
            } else if (event.kind == Kind::KeyDown && input().keyPressed(event.text)) {
                pressKey(event.text);
            }
            break;
        default: handlePointer(event);
    }
}

void Interface::handlePointer(const InputEvent& event) {
    const Vec2 position = event.position / pixelsPerUnit();
    // Must come before the hit is read, so that the hit belongs to this event's position and not
    // to the last one.
    if (event.kind != Kind::Leave) router_.move(event.pointer, position);
    // A tap that closes a window must not reach the field behind it.
    const Ref<Object> hit = router_.hit(event.pointer);
    if (hit && event.kind != Kind::Move) coveredPointers_.push_back(event.pointer);

    if (event.kind == Kind::Press) {
        // A press outside the field ends its editing before the router gets the press, so
        // onEndEdit has been raised by then. A press on the field or on something in it keeps the
        // focus.
        if (focused_ && !(hit && hit->isWithin(focused_->object()))) focused_->endEditing();
        router_.press(event.pointer, position);
    }
    if (event.kind == Kind::Release) router_.release(event.pointer);
    // A finger is gone once it lifts, while the mouse stays and can go on hovering.
    if (event.kind == Kind::Leave || (event.kind == Kind::Release && event.pointer != kMouse))
        router_.remove(event.pointer);
}

void Interface::pressKey(const std::string& key) {
    // A key that already holds a widget does not press a second time until it is released.
    if (keyPointers_.contains(key)) return;
    // The widget shown last comes first, so Escape closes the newest of two windows side by side.
    for (auto entry = hotkeys_.rbegin(); entry != hotkeys_.rend(); ++entry) {
        Hotkey& hotkey = **entry;
        if (!std::ranges::count(input().keysOf(hotkey.control), key)) continue;
        const std::optional<Vec2> center = reachableCenter(hotkey.rect());
        // A hidden or covered widget does not use up the key: the search goes on to the next
        // hotkey.
        if (!center) continue;
        input().consumeKey(key);
        // Each press gets an id of its own, counting down from -2, so that several held keys act
        // as separate pointers.
        keyPointers_[key] = nextKeyPointer_--;
        return router_.press(keyPointers_[key], *center);
    }
}

void Interface::releaseKey(const std::string& key) {
    // Keys that press nothing yield an empty handle and are passed over. The entry is taken out
    // before the release, so the key is free again by the time the router acts.
    if (const auto held = keyPointers_.extract(key)) {
        router_.release(held.mapped());
        router_.remove(held.mapped());
    }
}

}  // namespace hw
