#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class NetworkHuntwave;

/// Drives a hunt map.
class NetworkHunt : public Component {
public:
    void EnemyDestory();

    Ref<NetworkHuntwave> networkHuntwave;
};

}  // namespace hw
