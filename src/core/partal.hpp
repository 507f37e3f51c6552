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
    void onEnable() override { handle = run(watchForHero()); }
    void onDisable() override { stop(handle); }

private:
    Routine watchForHero();

    RoutineHandle handle;
};

}  // namespace hw
