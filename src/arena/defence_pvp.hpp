#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Drives the defence arena.
class DefencePVP : public Component {
public:
    void Swpan(int Number);
    void GoTOAttack(bool GoTo);
};

}  // namespace hw
