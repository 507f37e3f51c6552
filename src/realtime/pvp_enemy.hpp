#pragma once

#include "heroes/summon_list.hpp"
#include "platform/scene/component.hpp"

namespace hw {

/// The avatar of the duel opponent.
class PVPEnemy : public Component {  // TODO(#15)
public:
    void addSommone(Ref<Object> obj) { Sommons.add(obj); }
    void SubSommon(Ref<Object> obj) { Sommons.remove(obj); }

    SummonList Sommons;
    Ref<Transform> SingleSpellTarget;
    List<Ref<Transform>> MutlSpellTarget;
    bool AbleTrans = true;  ///< its reported position is followed
};

}  // namespace hw
