#include "defence/defence_ui_manager.hpp"

namespace hw {

// TODO(#11)
void DefenceUIManager::WindowClose() {}

}  // namespace hw
