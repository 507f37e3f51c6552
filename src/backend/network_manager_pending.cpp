#include "backend/network_manager.hpp"

namespace hw {

// TODO(#12)
void NetworkManager::ContentSave() {}
void NetworkManager::ETCSave() {}
void NetworkManager::DEFENCE_PVP(bool) {}
void NetworkManager::AUTO_PVP(bool) {}
void NetworkManager::HAND_PVP() {}
void NetworkManager::OnlineRequest(const std::string&) {}
void NetworkManager::getMail() {}
void NetworkManager::PowerUp(int) {}
void NetworkManager::getPowerRank() {}
void NetworkManager::getPlayerInfo(const InfoSend&, int) {}
void NetworkManager::CostumeSave() {}

}  // namespace hw
