#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class AbstractSpell;
class Line;

/// One chain of the warrior's chain spell: it strikes its target, shoots out to it and drags it back.
class ChainHand : public Component {
public:
    Ref<Line> lineRenderer;
    Ref<Transform> hook;  ///< shown at the tip

    void describe(Fields& fields) override;
    /// `Players` when the local hero throws it.
    void InitChains(Ref<Transform> Targets, bool Players, AbstractSpell& spell);

private:
    Routine LineCalu(bool Players);
    /// Draws the chain; false when the target has left the field.
    bool CalculateMiddle();
    /// Keeps the duel opponent's reports from moving it, or lets them again.
    void holdAvatar(bool held) const;

    Ref<Transform> CurrentTarget;
    RoutineHandle chainRoutine;
    bool AbleChain = false;  ///< the target may be dragged
    Vec3 start_{0}, tip_{0};
};

}  // namespace hw
