#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// A scramble area of the town.
class Scrable : public Component {
public:
    void MovetoPlayer();
};

}  // namespace hw
