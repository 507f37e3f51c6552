#include "defence/defence_ui_manager.hpp"

namespace hw {

// TODO(#11)
void DefenceUIManager::WindowClose() {}
void DefenceUIManager::WaveLoadingOn() {}

CastleInfo DefenceUIManager::DeckUIReturn() {
    return {};
}  // TODO(#11)

void DefenceUIManager::towerLockReleas(int) {}  // TODO(#11)

}  // namespace hw
