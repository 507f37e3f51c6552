#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Drives a hunt map.
class NetworkHunt : public Component {
public:
    void EnemyDestory();
};

}  // namespace hw
