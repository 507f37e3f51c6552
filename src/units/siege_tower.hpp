#pragma once

#include "units/siege_unit.hpp"
#include "units/slime_cargo.hpp"

namespace hw {

/// Rolls up to the castle and only stands there; when it is destroyed, the slimes inside burst out.
class SiegeTower : public SiegeUnit {
public:
    List<Ref<SommoneSlime>> Sommone;
    Ref<Transform> SommoneParent;

    SiegeTower();
    void describe(Fields& fields) override;

    void init(int Level, int Number) override;
    void Death() override;
    void ResetObject() override;

private:
    Routine GoCatsle(float Speed);
    Routine PARABOLLA();

    SlimeCargo summons_;
};

}  // namespace hw
