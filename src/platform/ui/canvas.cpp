#include "platform/ui/canvas.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/visuals/camera.hpp"

namespace hw {

HW_COMPONENT(Canvas);
HW_COMPONENT(WorldAnchor);

void WidgetRoot::onEnable() {
    Interface& interface = world().system<Interface>();
    const Ref<WidgetRoot> self = this;
    if (const Ref<Canvas> canvas = self.as<Canvas>()) {
        interface.canvases_.push_back(canvas);
        layOut();
    } else {
        interface.anchors_.push_back(self.as<WorldAnchor>());
    }
}

void WidgetRoot::onDisable() {
    Interface& interface = world().system<Interface>();
    const auto isThis = [&](const auto& root) { return root.get() == this; };
    interface.canvases_.removeIf(isThis);
    interface.anchors_.removeIf(isThis);
}

std::optional<WidgetState> WidgetRoot::rootState() const {
    const std::optional<Vec3> point = isLive() ? screenPoint() : std::nullopt;
    if (!point) return std::nullopt;
    WidgetState state;
    state.transform.origin = *point;
    state.clip.max = world().system<Interface>().size();
    return state;
}

void Canvas::describe(Fields& fields) {
    HW_FIELDS(order);
}

void Canvas::layOut() {
    const Vec2 size = world().system<Interface>().size();
    if (const Vec3 center{size / 2.f, 0}; position() != center) object().setPosition(center);
    rect().at.pivot = Vec2{0.5f};
    rect().layOut(size);
}

std::optional<Vec3> Canvas::screenPoint() const {
    return Vec3{world().system<Interface>().size() / 2.f, 0};
}

void WorldAnchor::describe(Fields& fields) {
    HW_FIELDS(offset, follow, tappable, clearOf, clearOfUpright, hidesUnderControls, offsetClearOfControls);
}

void WorldAnchor::layOut() {
    rect().layOut(rect().sizeIn({0, 0}));
}

std::optional<Vec3> WorldAnchor::screenPoint() const {
    const std::optional<Vec3> placed = placedAt(offset);
    if (!placed || !hidesUnderControls || !meetsControls(Vec2{*placed})) return placed;
    if (offsetClearOfControls == Vec3(0)) return std::nullopt;
    const std::optional<Vec3> instead = placedAt(offsetClearOfControls);
    return instead && !meetsControls(Vec2{*instead}) ? instead : std::nullopt;
}

std::optional<Vec3> WorldAnchor::placedAt(Vec3 at) const {
    constexpr Vec2 kReach{240, 160};  // How far off the screen its point may be while its widgets still show.
    const Ref<Camera> camera = Camera::main();
    if (!camera) return std::nullopt;
    const Interface& interface = world().system<Interface>();
    const Vec3 projected = camera->worldToScreen((follow ? follow->position() : position()) + at);
    const Vec2 point = Vec2{projected} / interface.pixelsPerUnit() + rect().at.position;
    // What must stay in sight is held at the edge from however far beyond it: a window dragged into an upright
    // shape narrows the view of a camera that was placed for a wide one, and the rival then stands far off the side.
    const bool heldInSight = offsetClearOfControls != Vec3(0);
    if (projected.z <= 0 || (!heldInSight && !Box{{0, 0}, interface.size()}.grown(kReach).contains(point)))
        return std::nullopt;
    const Vec2 placed = keepsClearOf ? besideFigure(keptClear(point)) : keptClear(point);
    return Vec3{placed, projected.z};
}

Vec2 WorldAnchor::besideFigure(Vec2 point) const {
    constexpr float kFigureHeight = 2.2f;  // a hero's, in the world
    constexpr float kFigureWidth = 0.45f;  // of its height on the screen, with its weapon
    constexpr float kGap = 6;
    const Interface& interface = world().system<Interface>();
    const Ref<Camera> camera = Camera::main();
    const Vec3 feet = camera->worldToScreen(keepsClearOf->position());
    const Vec3 head = camera->worldToScreen(keepsClearOf->position() + kUp * kFigureHeight);
    if (feet.z <= 0 || head.z <= 0) return point;
    const Vec2 low = Vec2{feet} / interface.pixelsPerUnit(), high = Vec2{head} / interface.pixelsPerUnit();
    const float halfWidth = glm::distance(low, high) * kFigureWidth / 2 + kGap;
    const Box figure{glm::min(low, high) - Vec2{halfWidth, kGap}, glm::max(low, high) + Vec2{halfWidth, kGap}};
    const Box& box = rect().box();
    const auto meets = [&](Vec2 at) { return !figure.intersection({box.min + at, box.max + at}).isEmpty(); };
    if (!meets(point)) return point;
    const float toLeft = figure.min.x - box.max.x, toRight = figure.max.x - box.min.x;
    const bool rightIsNearer = toRight - point.x < point.x - toLeft;
    for (const float x : {rightIsNearer ? toRight : toLeft, rightIsNearer ? toLeft : toRight}) {
        const Vec2 kept = keptClear({x, point.y});  // the screen's edge may push it back
        if (!meets(kept)) return kept;
    }
    return keptClear({point.x, figure.max.y - box.min.y});
}

// The boxes are gathered without the hit test, which asks tappable anchors for their points in turn.
bool WorldAnchor::meetsControls(Vec2 point) const {
    const Box box{rect().box().min + point, rect().box().max + point};
    return std::ranges::any_of(world().system<Interface>().controlBoxes(),
                               [&](const Box& control) { return !control.intersection(box).isEmpty(); });
}

Vec2 WorldAnchor::keptClear(Vec2 point) const {
    const Interface& interface = world().system<Interface>();
    const Vec4& edges = interface.isPortrait() ? clearOfUpright : clearOf;
    if (edges == Vec4(0)) return point;
    const Box& box = rect().box();  // around the point; y is up, so the top margin is taken from above
    const Vec2 lowest = Vec2{edges.x, edges.w} - box.min;
    const Vec2 highest = interface.size() - Vec2{edges.z, edges.y} - box.max;
    if (lowest.x > highest.x || lowest.y > highest.y) return point;  // too large for the room left
    return glm::clamp(point, lowest, highest);
}

}  // namespace hw
