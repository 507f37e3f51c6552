#pragma once

#include "towers/abstract_tower.hpp"

namespace hw {

/// A trap's kind is also its row of the tower table.
HW_ENUM(TrapKind, Fire = 12, Ice, Spike, Hammer, Poison, Skull);

/// A trap. At its own rhythm it strikes the enemies within its radius, or keeps its guardians standing.
/// Nothing hurts it.
class D_Trap : public AbstractTower {
public:
    TrapKind TrapNumber = TrapKind::Fire;
    List<Ref<Object>> Effect;  ///< shown at a strike; the skull trap's are its guardians
    float Range = 0;           ///< a radius
    bool Speed = false;
    bool Double = false;  ///< ice and spikes may strike twice
    bool Specal = false;  ///< fire burns, ice lasts longer, poison spreads
    float ClassDamage = 0;
    float ClassCritical = 0;
    float ClassCriticalDamage = 0;

    float AttackCoolTime = 0;

    void describe(Fields& fields) override;

    void UnitInit(int Level) override;
    void LevelUp(int Level) override;
    void AdjustValue();
    /// One strike; spikes and hammer call it from their animation.
    void TrapAttack();

    DamageInfo getDamage(SpellProperty spellProperty, DeathKind kind, float Value) override;
    float NormalHit(const DamageInfo&, bool) override { return 0; }
    void ResetObject() override {}
    void DestroyObject() override;
    float getHP() override { return 1; }
    std::string getName() override;

private:
    Routine TrapOn() { return everyCoolDown(&D_Trap::TrapAttack); }
    Routine AnimsTrap() { return everyCoolDown(&D_Trap::windUp); }
    Routine Skull();
    Routine everyCoolDown(void (D_Trap::*beat)());
    /// Starts the clip whose event strikes.
    void windUp();

    /// Tells whether anyone was in range.
    bool strikeAround(int limit, void (D_Trap::*attack)(AllUniOBJ&));
    void FireAttack(AllUniOBJ& victim);
    void IceAttack(AllUniOBJ& victim);
    void SpikeAttack(AllUniOBJ& victim);
    void HammerAttack(AllUniOBJ& victim);
    void PoisonAttack(AllUniOBJ& victim);
    bool strikesAgain() const;
    /// What a burn or a poison ticks from. Every victim gets an entry of its own, so that a crowd does not use
    /// up one count of ticks together.
    DotDamageInfo dotSource(SpellProperty element, float share) const;
    void showEffects();
};

}  // namespace hw
