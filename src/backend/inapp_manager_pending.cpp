#include "backend/inapp_manager.hpp"

namespace hw {

// TODO(#12)
void InappManager::TwoShowAD() {}
void InappManager::InitInapp() {}
void InappManager::GameServiceRank(int, int) {}

}  // namespace hw
