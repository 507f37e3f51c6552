/*
 * Defines PushMessage's methods with empty bodies: it subscribes to nothing, stores no chosen
 * character and never quits the game.
 */
#include "backend/push_message.hpp"

namespace hw {

// TODO(#12)
void PushMessage::describe(Fields&) {}
void PushMessage::start() {}
void PushMessage::CurrentSelect(const SelectCharacterInfo&) {}
void PushMessage::CharactersSpwan() {}
void PushMessage::OnTokenReceived(const std::string&) {}
void PushMessage::OnMessageReceived(const std::string&) {}
void PushMessage::TerminateEmssage(const SessionTerminatedMessage&) {}

}  // namespace hw
