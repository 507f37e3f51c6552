#pragma once

namespace hw {

/// A hit on an avatar, as it is reported to its player.
struct NetworkUserDamage {
    int Cri = 0;   ///< 1 for critical
    int Vamp = 0;  ///< 1 if it asks for lifesteal
    float Damage = 0;
    float PropertyRate = 0;
    int Property = 0;  ///< a SpellProperty
};

/// A crowd control on an avatar.
struct Mezzcondition {
    enum Kind { kKnockBack, kSlow, kStun };
    int Mezz = kKnockBack;
    float Value = 0;  ///< the push's speed, the slow's factor or the stun's seconds
};

}  // namespace hw
