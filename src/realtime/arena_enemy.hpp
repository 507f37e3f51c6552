#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Another player's avatar.
class ArenaEnemy : public Component {
public:
    int Mypeer = 0;
    int Job = 0, Gender = 0, Tribe = 0, Level = 0;
    List<Ref<Transform>> SpellTarget;  ///< whom its last chains caught
    Vec3 SpellPos{0};                  ///< where its last aimed spell lands
};

}  // namespace hw
