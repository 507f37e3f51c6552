#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Keeps a duel in step.
class RealtimePVP : public Component {
public:
    void destroyPVP();
};

}  // namespace hw
