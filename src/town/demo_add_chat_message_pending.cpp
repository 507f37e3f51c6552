#include "town/demo_add_chat_message.hpp"

namespace hw {

// TODO(#14)
void Demo_AddChatMessage::OtherSendMEssage(int, const std::string&, const std::string&) {}

}  // namespace hw
