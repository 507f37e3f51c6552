#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Scrable;

/// A portal: while the hero stands in it, the hub's move panel offers the journey.
class Partal : public Component {
public:
    bool SeneceMove = false;  ///< it leads to another content, not into `scrable`
    std::string Name;         ///< the destination's term; for a content also its name
    Ref<Scrable> scrable;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    /// The shown portal that a tap along this ray from the camera means, if any: one on its whirl, on the ground
    /// around it or on its sign over it. A player who taps a portal is offered the journey as if standing in it.
    static Ref<Partal> tappedBy(Vec3 origin, Vec3 direction);

private:
    Routine watchForHero();

    RoutineHandle handle;
};

}  // namespace hw
