#pragma once

#include "units/defence_unit.hpp"

namespace hw {

class Animator;

/// What the flying turtle and the siege engines share: they belong to the wave battle for good, enter at the far
/// end of the field and move along x by a fixed step a frame.
class SiegeUnit : public DefenceUnit {
public:
    float OrderVertorX = 0;  ///< the x that it makes for
    Ref<Animator> animator;

    void describe(Fields& fields) override;
    /// The content is torn down: it only withdraws.
    void DestroyObject() override { ResetObject(); }

protected:
    using DefenceUnit::DefenceUnit;

    void enterField(int level);
    /// Tells whether this call killed it.
    bool fall();
    void withdraw();
    void advance(float step);
    float distanceToGoal() const { return position().x - OrderVertorX; }
    void park();
};

}  // namespace hw
