/*
 * Defines two collection calls with empty bodies, so calling them changes nothing.
 */
#include "lobby/costume_manager.hpp"

namespace hw {

// TODO(#13)
void CostumeManager::AddCostume(int, int) {}
void CostumeManager::AddRulics(const std::string&, int) {}

}  // namespace hw
