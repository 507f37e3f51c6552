#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// What the login scene hands over to the main scene.
class PushMessage : public Component {
public:
    std::string ID;  ///< the player's backend user id
};

}  // namespace hw
