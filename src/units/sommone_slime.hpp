#pragma once

#include "units/defence_unit.hpp"

namespace hw {

class Animator;

/// A slime that a siege unit carries onto the field. It cannot be hurt until it lands; then it runs straight at
/// the castle. Its carrier lists it among the enemies and fetches it back.
class SommoneSlime : public DefenceUnit {
public:
    bool Boom = false;  ///< hurts the defenders around it when it dies

    SommoneSlime();
    void describe(Fields& fields) override;

    /// It has landed.
    void init(int Level, int Number) override;
    void Death() override;
    void getHeal(const HealInfo& heal) override;
    void DestroyObject() override {}
    void ResetObject() override;

private:
    Routine Forward(Vec3 TargetPos, float Speed);
    void Attacks();

    Ref<Animator> animator;
};

}  // namespace hw
