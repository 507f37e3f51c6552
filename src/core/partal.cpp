#include "core/partal.hpp"

#include "core/gamemanger.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/fields.hpp"
#include "town/scrable.hpp"

namespace hw {
namespace {

constexpr float kRadius = 3;
constexpr float kSecondsBetweenLooks = 2;
constexpr float kSecondsAfterOffer = 5;

}  // namespace

HW_COMPONENT(Partal);

void Partal::describe(Fields& fields) {
    HW_FIELDS(SeneceMove, Name, scrable);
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
