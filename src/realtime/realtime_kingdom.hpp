#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// Keeps a town channel in step.
class RealtimeKingdom : public Component {
public:
    void SendMessage(const std::string& Message, const std::string& Name);

    bool Connect = false;
};

}  // namespace hw
