/*
 * Defines members of NetworkManager with empty bodies, from life cycle and saving through mail,
 * chat and friends to arena and rankings. A call to one of them returns at once: it sends no
 * request, changes no state and starts no waiter. The two that return a value give zero, so their
 * callers calculate with that.
 */
#include "backend/network_manager.hpp"

namespace hw {

// TODO(#12)
void NetworkManager::describe(Fields&) {}
void NetworkManager::awake() {}
void NetworkManager::start() {}
void NetworkManager::onQuit() {}
// The braces give 0.0. Callers take the result as milliseconds: in listMail an expiry of 5000 then
// leaves 5 seconds, and switchEvents works out hour 0, at which an event from 0 to 2 is on.
double NetworkManager::serverNow() const {
    return {};
}
// The heartbeat calls this, InventorySave, ETCSave and CostumeSave, in that order, when a
// connection returns. None of them reports a result, so the caller cannot tell whether anything
// was stored.
void NetworkManager::ResourceSave() {}
void NetworkManager::ContentSave() {}
void NetworkManager::ContentSave2(const BatchSave&, const BatchSave&) {}
// The two overloads differ only in the int, so the number of arguments alone decides which one a
// call reaches.
void NetworkManager::PartSave(const PartLevel&, int) {}
void NetworkManager::PartSave(const PartLevel&) {}
void NetworkManager::DefenceSave(int, const LeveAndSkill&, const BossMonsterSave&, const LeveAndSkill&,
                                 const WisomSave&, const BatchSave&) {}
void NetworkManager::CostumeSave() {}
void NetworkManager::InventorySave() {}
void NetworkManager::ETCSave() {}
void NetworkManager::ItemSave(const std::string&, int, const Json&) {}
void NetworkManager::RelicsinfoSave() {}
void NetworkManager::NewviewSave() {}
void NetworkManager::SpellSave(const std::string&, const std::string&, const std::string&) {}
void NetworkManager::Public_MissionSave() {}
void NetworkManager::MissionSave(const std::string&) {}
void NetworkManager::LocalMisson() {}
void NetworkManager::GoodsSave() {}
void NetworkManager::RewardSave(int) {}
void NetworkManager::RewardSetting(const std::string&, const std::string&) {}
void NetworkManager::getRewardTime(Ref<Object>) {}
void NetworkManager::getRewardDay(int) {}
void NetworkManager::getRewardDays() {}
void NetworkManager::AdWindowShow() {}
void NetworkManager::getRewardTen() {}
void NetworkManager::getMail() {}
void NetworkManager::RemoveMail(const MailInfoDetail&, Ref<MailList>) {}
void NetworkManager::MailMessage(const ScriptMessage&) {}
// Gives 0 for any name. switchEvents uses the result as an index into ServerAram.detail, so "GOLD"
// and "EXP" both lead to entry 0.
int NetworkManager::returnServerAram(std::string_view) const {
    return {};
}
void NetworkManager::ShowContextAram(const std::string&) {}
void NetworkManager::WorldChatConnect() {}
void NetworkManager::JoinWorldChat() {}
void NetworkManager::LeavWorldChat() {}
void NetworkManager::SendChatting(const std::string&) {}
void NetworkManager::SendPartyChatting(const std::string&) {}
void NetworkManager::FriendMessageRequest(const std::string&) {}
void NetworkManager::WorldGetMessages(const TeamChatMessage&) {}
void NetworkManager::chatwindowON(bool) {}
void NetworkManager::FriendRequest() {}
void NetworkManager::FriendInstanceMethod(int) {}
void NetworkManager::FindPlayerEvent() {}
void NetworkManager::FindplayClick() {}
void NetworkManager::FindPlaySetting(int) {}
void NetworkManager::FriendAdd() {}
void NetworkManager::SendFriendRequest(int) {}
void NetworkManager::AcceptFriend(int) {}
void NetworkManager::DenideFriend(int) {}
void NetworkManager::PartiFriend(int) {}
void NetworkManager::FreindAllCallback(int) {}
void NetworkManager::WhatareYouDoing(const std::string&) {}
void NetworkManager::OnlineRequest(const std::string&) {}
void NetworkManager::ONLINEWINDOW_SET(int) {}
void NetworkManager::DEFENCE_PVP(bool) {}
void NetworkManager::AUTO_PVP(bool) {}
void NetworkManager::HAND_PVP() {}
void NetworkManager::GetDefence_PVP() {}
void NetworkManager::AUTO_ARENA() {}
void NetworkManager::_ARENA() {}
void NetworkManager::PowerUp(int) {}
void NetworkManager::getPowerRank() {}
void NetworkManager::SelectRank(int) {}
void NetworkManager::getPlayerInfo(const InfoSend&, int) {}
void NetworkManager::getDefenceInfo(const InfoSend&, int) {}
void NetworkManager::OTsetting(const OtherPlayerinfo&) {}
void NetworkManager::CloseOtherUserInfo() {}
void NetworkManager::ShowDefenceInfos() {}
void NetworkManager::ResetSlot() {}

}  // namespace hw
