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

    /// The shown portal that a tap at this point of the ground means, if any: a player who taps a portal is offered
    /// the journey as if standing in it.
    static Ref<Partal> tappedAt(Vec3 point);

private:
    Routine watchForHero();

    RoutineHandle handle;
};

}  // namespace hw
