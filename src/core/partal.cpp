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
// A tap lands on the ground around the whirl, or on the sign over it, which the ray passes over.
constexpr float kTapReach = 4.5f;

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

Ref<Partal> Partal::tappedAt(Vec3 point) {
    for (Partal* portal : shownPortals()) {
        const Vec3 away = portal->position() - point;
        if (away.x * away.x + away.z * away.z <= kTapReach * kTapReach) return portal;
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
