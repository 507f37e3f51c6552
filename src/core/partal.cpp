#include "core/partal.hpp"

#include "core/gamemanger.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"
#include "town/scrable.hpp"

namespace hw {
namespace {

constexpr float kRadius = 3;
constexpr float kSecondsBetweenLooks = 2;
constexpr float kSecondsAfterOffer = 5;
// How near to the portal's upright axis a tap passes, and up to what height: the sign stands 5 over the ground.
constexpr float kTapReach = 3;
constexpr float kTapHeight = 6.5f;

/// The portals whose objects are active, in the order in which they were shown.
struct ShownPortals : System {
    List<Partal*> members;
};

List<Partal*>& shownPortals() {
    return world().system<ShownPortals>().members;
}

}  // namespace

HW_COMPONENT(Partal);

void Partal::describe(Fields& fields) {
    HW_FIELDS(SeneceMove, Name, scrable);
}

void Partal::onEnable() {
    shownPortals().push_back(this);
    handle = run(watchForHero());
}

void Partal::onDisable() {
    stop(handle);
    shownPortals().remove(this);
}

Ref<Partal> Partal::tappedBy(Vec3 origin, Vec3 direction) {
    const Vec2 across{direction.x, direction.z};
    if (dot(across, across) <= 0) return {};
    for (Partal* portal : shownPortals()) {
        // Where the ray passes nearest to the axis, seen from above, and how high it is there.
        const Vec3 axis = portal->position();
        const float along = dot(Vec2{axis.x - origin.x, axis.z - origin.z}, across) / dot(across, across);
        const Vec3 nearest = origin + direction * along;
        const Vec2 apart{nearest.x - axis.x, nearest.z - axis.z};
        const float height = nearest.y - axis.y;
        if (along > 0 && dot(apart, apart) <= kTapReach * kTapReach && height >= -1 && height <= kTapHeight)
            return portal;
    }
    return {};
}

Routine Partal::watchForHero() {
    for (;;) {
        if (!Physics::overlapSphere(position(), kRadius, Mask::kUser).empty()) {
            hub().SeneceMove(this);
            co_await seconds(kSecondsAfterOffer);
        }
        co_await seconds(kSecondsBetweenLooks);
    }
}

}  // namespace hw
