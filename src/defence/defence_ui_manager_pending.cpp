/*
 * Gives DefenceUIManager methods with empty bodies: the void ones do nothing, and ReturnTimes and
 * DeckUIReturn return default-made values.
 */
#include "defence/defence_ui_manager.hpp"

namespace hw {

// TODO(#11)
void DefenceUIManager::WindowClose() {}
void DefenceUIManager::ShowLevelupWindow() {}
void DefenceUIManager::ShowPart(int) {}
std::string DefenceUIManager::ReturnTimes(int) {
    return {};
}
void DefenceUIManager::WaveLoadingOn() {}

CastleInfo DefenceUIManager::DeckUIReturn() {
    return {};
}  // TODO(#11)

void DefenceUIManager::towerLockReleas(int) {}  // TODO(#11)

}  // namespace hw
