#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class InputField;
class PlayerInfo;

/// A developer's window for editing the hero's live stats by hand. Rates read as percentages.
class PLAYERTEST : public Component {
public:
    Ref<PlayerInfo> playerInfo;
    Ref<InputField> CriticalRate_te, CriticalDamage_te, Damage_te, Armor_te, HPVALUE_te, MPVALUE_te, DamageSpeed_te,
        MoveSpeed_te, Proficiency_te, Vampire_te, VampireRate_te, Avoidance_te, flexibility_te, AreaRate_te, AReaATK_te,
        Resistence_te;
    Ref<Object> SEttingWindow;

    void describe(Fields& fields) override;
    void start() override;
    /// Toggles the window.
    void setTrue();
    /// Writes the fields into the hero; one that holds no whole number leaves its stat alone.
    void setting();

private:
    /// Calls `visit(field, stat, shownPerUnit)` for each stat.
    template <class Visit>
    void forEachStat(Visit visit);
};

}  // namespace hw
