#pragma once

#include "raid/monster_unit.hpp"
#include "raid/unit_spell_abstract.hpp"

namespace hw {

/// A monster with a spell of its own, which a blow staggers instead of merely making it flinch. A stun holds it no
/// longer than a stagger does, and a knock-back not at all.
class EliteMonster : public MonsterUnit {
public:
    std::string UnitName;           ///< its row in the elite table
    float HitTimeAnims = 0;         ///< the length of a stagger
    Ref<UnitSpellAbstract> Spells;  ///< optional
    float SkillTimes = 0;           ///< the spell's clock: it counts decisions, and runs on from life to life
    SkillCommanResult Command = SkillCommanResult::Distance;  ///< the spell's last answer
    UnitStateWithSpell StateSpell;

    void describe(Fields& fields) override;
    void init(int Level, int Number) override;
    std::string getName() override { return UnitName; }

protected:
    using MonsterUnit::MonsterUnit;

    /// Casts if the spell is ready and willing, and gives the seconds that the cast takes.
    virtual float SkillCheck();
    bool isSpellReady() const { return Spells && SkillTimes >= Spells->Cooltime; }

private:
    Routine behave() override { return UnitPlay(); }
    Routine UnitPlay();
    void SkillAttacks();
    void flinch() override;
    void showStun(bool stunned) override;
};

}  // namespace hw
