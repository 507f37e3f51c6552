#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Kingdom management.
class DefenceUIManager : public Component {
public:
    void WindowClose();
};

}  // namespace hw
