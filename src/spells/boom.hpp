#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/layers.hpp"
#include "units/damage.hpp"

namespace hw {

class Model;

/// One of the archer's explosive charges. It lies in wait until a foe comes near or its fuse runs out, and is free
/// for the next cast once it is inactive again.
class BOOM : public Component {
public:
    Ref<Model> meshRenderer;
    Ref<Object> Spark;  ///< the burning fuse
    Ref<Object> EXP;
    std::string AudioName;

    void describe(Fields& fields) override;

    /// The hero's charge: its first `Num` victims all take this one hit.
    void INIT_BOOM(const DamageInfo& damageInfo, int Num);
    /// The simulated opponent's, which cannot be seen until it explodes.
    void INIT_ARENABOOM(const DamageInfo& damageInfo, int Num);
    /// One that only shows.
    void INIT_AllYBOOM();

private:
    struct Fuse {
        DamageInfo hit;
        int mostVictims = 0;
        LayerMask foes = Mask::kEnemy;
        bool seen = true;
        bool heard = false;
    };

    Routine SpellBOOM(Fuse fuse);
    void showBody(bool shown) const;

    RoutineHandle fuseHandle;
};

}  // namespace hw
