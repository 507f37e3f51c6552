/*
 * Gives PartyClass's loading, invitation, level and hunt handlers empty bodies, so that a call to
 * one of these definitions returns at once, sends no message and leaves the party record as it
 * was.
 */
#include "arena/party_class.hpp"

namespace hw {

HW_COMPONENT(PartyClass);

// TODO(#17)
void PartyClass::ConfirmLevel(int) {}
void PartyClass::getMyParty() {}
void PartyClass::Partysuggest(const std::string&, const std::string&, const std::string&) {}
void PartyClass::SendMyLevel() {}
void PartyClass::ResponseLevel(const std::string&, int) {}
void PartyClass::PartyInvate(const std::string&) {}
void PartyClass::PartyAddReset(const std::string&) {}
void PartyClass::Online(const std::string&) {}
void PartyClass::OffLine(const std::string&) {}
void PartyClass::RequestDugeonJoin(const std::string&) {}
void PartyClass::OwnerAnswer(const std::string&) {}
void PartyClass::resumeDungeon(const std::string&) {}

}  // namespace hw
