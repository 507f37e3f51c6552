/*
 * Works out where each rectangle lies and keeps the objects' local positions in step. Layout runs
 * down the tree: layOut sets the box, lets the widgets arrange the children, and places the others
 * through placeIn, which calls layOut for the next level. state climbs instead to the nearest
 * WidgetRoot and builds the transform, clip and other effects on the way back. laidOutAt_
 * remembers the position that layout last wrote; a local position that differs from it is taken
 * for a move by the game.
 */
#include "platform/ui/rect.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/shorthand.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text_layout.hpp"

namespace hw {

HW_COMPONENT(Rect);
HW_SHORTHAND("rect", Rect, at);
HW_SHORTHAND("portrait", Rect, portrait);
HW_SHORTHAND("free", Rect, free);

void loadValue(Placement& value, const Json& json, Loader& loader) {
    const std::optional<Placement> parsed = json.isString() ? Placement::parse(json.asString()) : std::nullopt;
    if (loader.expect(parsed.has_value(), "a rectangle such as \"top-left 20 20 200 60\"", json)) value = *parsed;
}

void Rect::describe(Fields& fields) {
    HW_FIELDS(at, portrait, shrinks, free);
    fields.add("laidOutAt", laidOutAt_);  // So that a copy does not take its original's place for a move.
}

Rect& Rect::of(Object& object) {
    const Ref<Rect> rect = object.get<Rect>();
    return rect ? *rect : *object.add<Rect>();
}

Rect* Rect::ofShownChild(Object& child) {
    if (!child.activeSelf()) return nullptr;
    Rect& rect = of(child);
    // isRoot_ is set only by this refresh, so it must come before the test.
    rect.refreshParts();
    return rect.isRoot_ ? nullptr : &rect;
}

void Rect::refreshParts() {
    const List<Component*>& components = object().components();
    // forEachWidget comes through here on every walk, so the lists are rebuilt only when the count
    // or the last component differs. back() has an element to return, as this Rect is itself a
    // component of the object.
    if (components.size() == componentCount_ && lastComponent_.get() == components.back()) return;
    componentCount_ = components.size();
    lastComponent_ = components.back();
    widgets_ = object().getAll<Widget>();
    pointerTargets_.clear();
    for (const Ref<PointerTarget>& target : object().getAll<PointerTarget>())
        pointerTargets_.push_back(target.as<Component>());
    isRoot_ = object().has<WidgetRoot>() || object().has<Studio>();
}

Placement& Rect::placement() {
    return portrait && world().system<Interface>().isPortrait() ? *portrait : at;
}

Vec2 Rect::anchoredPosition() {
    // Takes in a move made since the last layout, which the stored placement does not show yet.
    adoptMove();
    return placement().position;
}

void Rect::setAnchoredPosition(Vec2 position) {
    // Marks the present position as known. Otherwise adoptMove would see a difference from an
    // earlier move and overwrite the new offset; the next layout puts the object in place.
    laidOutAt_ = object().localPosition();
    placement().position = position;
}

void Rect::moveTo(Vec2 point) {
    object().setPosition({point, 0});
}

void Rect::adoptMove() {
    const Vec2 local = object().localPosition();
    if (local == laidOutAt_ || !object().parent()) return;
    // Noted before the return below, so that a position which is not adopted now is not taken for
    // a move next time either.
    laidOutAt_ = local;
    // A new widget that was made outside the canvas and then given a parent has not been moved on purpose.
    if (box_.isEmpty() && length(object().position()) < 0.01f) return;
    // Undoes the sum in placeIn: with the anchor at 100 in the parent, a local x of 130 becomes an
    // offset of 30.
    placement().position = local - placement().anchorIn(of(*object().parent()).inner_);
}

Vec2 Rect::measure(float width) {
    Vec2 needed{0};
    forEachWidget([&](Widget& widget) { needed = glm::max(needed, widget.measure(width)); });
    return needed;
}

Vec2 Rect::sizeIn(Vec2 parentSize) {
    const Placement& place = placement();
    Vec2 size = place.sizeIn(parentSize);
    if (place.fitsContent.x) size.x = measure(kUnbounded).x;
    // The width must be settled first, because the height of wrapped text depends on it.
    if (place.fitsContent.y) size.y = measure(size.x).y;
    return size;
}

void Rect::placeIn(const Box& parent) {
    // Must precede the use of place.position, which it may change; otherwise the game's move would
    // be undone below.
    adoptMove();
    const Placement& place = placement();
    const Vec2 size = sizeIn(parent.size());
    if (shrinks && size.x > 0 && size.y > 0) {
        constexpr Vec2 kMargin{28, 44};  // A window's close button and banner reach beyond its frame.
        // A window of 800 by 400 in a parent of 428 by 344 has ratios of 0.5 and 0.75, so it is
        // scaled by 0.5. The clamp keeps it from growing in a larger parent.
        const Vec2 ratio = (parent.size() - kMargin) / size;
        const Vec3 scale{clamp01(std::min(ratio.x, ratio.y))};
        if (scale != object().localScale()) object().setLocalScale(scale);
    }
    laidOutAt_ = place.anchorIn(parent) + place.position;
    if (Vec2{object().localPosition()} != laidOutAt_) object().setLocalPosition({laidOutAt_, 0});
    layOut(size);
}

void Rect::placeAt(const Box& place) {
    // The parent's layout decides here, so unlike placeIn this adopts no move: a position written
    // by the game is replaced.
    laidOutAt_ = place.at(placement().pivot);
    if (Vec2{object().localPosition()} != laidOutAt_) object().setLocalPosition({laidOutAt_, 0});
    layOut(place.size());
}

void Rect::layOut(Vec2 size) {
    const Vec2 pivot = placement().pivot;
    // The pivot is the origin of the rectangle's own space. A size of 200 by 60 with the pivot {0,
    // 1} gives a box from {0, -60} to {200, 0}.
    inner_ = box_ = {-size * pivot, size * (1.f - pivot)};
    bool arranged = false;
    // All widgets frame the children before any arranges them, and free children are placed in
    // inner_ even when a layout took the rest.
    forEachWidget([&](Widget& widget) { widget.frameChildren(inner_); });
    forEachWidget([&](Widget& widget) { arranged |= widget.arrange(inner_); });
    for (Object* child : object().childList())
        if (Rect* rect = ofShownChild(*child); rect && (rect->free || !arranged)) rect->placeIn(inner_);
}

void Rect::enter(WidgetState& state) {
    refreshParts();
    const Vec2 scale = object().localScale();
    if (isRoot_) {
        // A root takes only its scale from the object; its local position and turn are left out.
        state.scaleAbout({0, 0}, scale.x);
    } else {
        const Quat turn = object().localRotation();
        // For a quarter turn z and w are both about 0.707, which gives {0, 1}: right now points
        // up.
        const Vec2 right{1 - 2 * turn.z * turn.z, 2 * turn.z * turn.w};  // Only the turn about z shows.
        state.transform =
            state.transform * Affine{right * scale.x, Vec2{-right.y, right.x} * scale.y, object().localPosition()};
    }
    // The larger axis decides, and a mirrored object with a negative scale keeps a positive
    // detail.
    state.detail *= std::max(std::abs(scale.x), std::abs(scale.y));
    forEachWidget([&](Widget& widget) { widget.affect(state, box_); });
}

std::optional<WidgetState> Rect::state() {
    if (!object().activeInTree()) return std::nullopt;
    std::optional<WidgetState> inherited;
    if (const Ref<WidgetRoot> root = get<WidgetRoot>()) {
        inherited = root->rootState();
    } else if (const Ref<Object> parent = object().parent()) {
        Rect& above = of(*parent);
        inherited = above.state();
        // What a widget does to its children alone is added here, so it does not touch the
        // parent's own state.
        if (inherited) above.forEachWidget([&](Widget& widget) { widget.affectChildren(*inherited, above.box_); });
    }
    if (inherited) enter(*inherited);
    return inherited;
}

bool Rect::stopsPointer() {
    bool stops = false;
    forEachWidget([&](Widget& widget) { stops |= widget.isSolid(); });
    // pointerTargets_ is up to date because forEachWidget has just refreshed the parts.
    return stops || std::ranges::any_of(pointerTargets_,
                                        [](const Ref<Component>& target) { return target && target->enabled(); });
}

}  // namespace hw
