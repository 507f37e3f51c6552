/*
 * Keeps a scroll offset between 0 and range_, both measured along the axis that `horizontal`
 * picks. frameChildren() measures the content, sets range_ and shifts the children's box by the
 * offset. Drags, the wheel and reveal() change the offset directly, while setScrollPosition()
 * leaves a wish that the next frameChildren() resolves. update() turns the dragged distance into a
 * velocity and lets the content glide on after release.
 */
#include "platform/ui/scroll_list.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text_layout.hpp"

namespace hw {

HW_COMPONENT(ScrollList);

namespace {

constexpr float kWheelStep = 64;
constexpr float kGlideDecay = 4;  // Per second.
constexpr float kRestingSpeed = 10;
constexpr float kEdge = 3;  // Keeps the content off the frame.
constexpr float kBarWidth = 6;
constexpr float kBarGrip = 16;
constexpr float kShortestThumb = 28;

}  // namespace

void ScrollList::describe(Fields& fields) {
    HW_FIELDS(horizontal);
    HW_OPERATIONS(scrollBy, setScrollPosition);
}

void ScrollList::update() {
    const float elapsed = Time::unscaledDeltaTime();
    if (grip_ == Grip::Content) {
        // Takes the distance that onDrag() gathered since the last update and moves the velocity
        // halfway to its speed: from rest, 12 units in 0.02 s are 600 per second and give 300.
        velocity_ = lerp(velocity_, std::exchange(dragged_, 0) / elapsed, 0.5f);
    } else if (std::abs(velocity_) > kRestingSpeed) {
        offset_ = std::clamp(offset_ + velocity_ * elapsed, 0.f, range_);
        velocity_ *= 1 - kGlideDecay * elapsed;
    }
}

void ScrollList::onDisable() {
    grip_ = Grip::None;
    velocity_ = 0;
}

float ScrollList::contentLength(Vec2 view) {
    // A Layout on the same object measures the content as a whole; without one the longest shown
    // child decides, not the sum of the children.
    if (object().has<Layout>()) return rect().measure(horizontal ? kUnbounded : view.x)[axis()];
    float longest = 0;
    for (Object* child : object().childList()) {
        Rect* item = Rect::ofShownChild(*child);
        if (item) longest = std::max(longest, item->sizeIn(view)[axis()]);
    }
    return longest;
}

void ScrollList::frameChildren(Box& inner) {
    range_ = std::max(0.f, contentLength(inner.size()) - inner.size()[axis()]);
    // Resolved here because range_ has just been measured. Position 1 is the top, so a vertical
    // wish of 0.25 with a range of 400 becomes an offset of 300.
    if (wantedPosition_) offset_ = range_ * (horizontal ? *wantedPosition_ : 1 - *wantedPosition_);
    wantedPosition_.reset();
    offset_ = std::clamp(offset_, 0.f, range_);
    // The box grows to the length of the content and shifts by the offset. Vertically, a view from
    // 0 to 100 with range 300 and offset 50 becomes -250 to 150.
    if (horizontal) {
        inner.min.x -= offset_;
        inner.max.x += range_ - offset_;
    } else {
        inner.max.y += offset_;
        inner.min.y -= range_ - offset_;
    }
}

void ScrollList::affectChildren(WidgetState& state, const Box& box) const {
    Vec2 edge{0};
    edge[axis()] = range_ > 0 ? kEdge : 0;
    state.clip = state.clip.intersection(state.transform.bounds(box.grown(-edge)));
}

// The thumb takes the view's share of the content: a lane of 200 with range 600 gives 200 * 200 /
// 800 = 50, and at offset 300 it starts at 75. range_ must be above 0, since the start is divided
// by it; both callers check that first.
Box ScrollList::thumb(const Box& box) const {
    const Box lane = box.grown(Vec2{-kEdge});
    const float view = lane.size()[axis()];
    const float length = std::max(kShortestThumb, view * view / (view + range_));
    const float start = (view - length) * offset_ / range_;
    if (horizontal) return {lane.min + Vec2{start, 0}, lane.min + Vec2{start + length, kBarWidth}};
    return {lane.max - Vec2{kBarWidth, start + length}, lane.max - Vec2{0, start}};
}

void ScrollList::paintOverChildren(Painter& painter, const Box& box) {
    if (range_ >= 1)
        painter.drawSprite("rounded", thumb(box), Theme::get().color("gold").withAlpha(grip_ == Grip::None ? 0.6f : 1));
}

void ScrollList::onBeginDrag(const PointerEvent& event) {
    const std::optional<WidgetState> state = rect().state();
    if (!state || range_ <= 0) return;
    const Vec2 point = state->transform.inverse(event.pressPosition);
    // Measured in the list's own space from the edge that carries the bar: the bottom when
    // horizontal, the right side otherwise.
    const float fromBarEdge = horizontal ? point.y - rect().box().min.y : rect().box().max.x - point.x;
    grip_ = fromBarEdge < kBarGrip ? Grip::Bar : Grip::Content;
    velocity_ = dragged_ = 0;
}

void ScrollList::onDrag(const PointerEvent& event) {
    const std::optional<WidgetState> state = rect().state();
    if (!state || grip_ == Grip::None || range_ <= 0) return;
    float distance = (horizontal ? -event.delta.x : event.delta.y) / state->detail;
    // The content runs against the thumb and covers range_ while the thumb covers its free travel:
    // with range 600 and 150 units of travel, 10 units of thumb move the content by 40.
    if (grip_ == Grip::Bar) distance *= -range_ / std::max(1.f, (rect().size() - thumb(rect().box()).size())[axis()]);
    offset_ = std::clamp(offset_ + distance, 0.f, range_);
    dragged_ += distance;
}

void ScrollList::onEndDrag(const PointerEvent&) {
    grip_ = Grip::None;
}

void ScrollList::onWheel(float steps) {
    scrollBy(-steps * kWheelStep);
}

float ScrollList::scrollPosition() const {
    const float travelled = range_ > 0 ? offset_ / range_ : 0;
    return wantedPosition_.value_or(horizontal ? travelled : 1 - travelled);
}

void ScrollList::setScrollPosition(float position) {
    wantedPosition_ = clamp01(position);
    velocity_ = 0;
}

void ScrollList::scrollBy(float distance) {
    offset_ = std::clamp(offset_ + distance, 0.f, range_);
    velocity_ = 0;
}

void ScrollList::reveal(Object& item) {
    const Box& own = Rect::of(item).box();
    // Corners go through world space into the list's space, so the item may sit at any depth below
    // it. An item that reaches 30 units below a vertical view scrolls by 30; one in full view
    // scrolls by 0, which still stops a glide.
    const auto inList = [&](Vec2 corner) { return object().toLocal(item.toWorld({corner, 0}))[axis()]; };
    const Box view = rect().box().grown(Vec2{-kEdge});
    const float beyondLow = std::max(0.f, view.min[axis()] - inList(own.min));
    const float beyondHigh = std::max(0.f, inList(own.max) - view.max[axis()]);
    scrollBy(horizontal ? beyondHigh - beyondLow : beyondLow - beyondHigh);
}

}  // namespace hw
