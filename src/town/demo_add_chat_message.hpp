#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The chat window's logic.
class Demo_AddChatMessage : public Component {
public:
    /// Shows someone else's line on tab 1 (world), 2 (party), 3 (friend) or 4 (system).
    void OtherSendMEssage(int tabId, const std::string& text, const std::string& Name);
};

}  // namespace hw
