/*
 * Gives InappManager's methods empty bodies, so that calling one requests no video, charges no
 * price and opens no window.
 */
#include "backend/inapp_manager.hpp"

namespace hw {

// TODO(#12)
void InappManager::describe(Fields&) {}
void InappManager::start() {}
void InappManager::ShowAD() {}
void InappManager::TwoShowAD() {}
// The empty braces yield false, so a caller that asks first is told that no interstitial is
// loaded.
bool InappManager::AbleInterstitial() const {
    return {};
}
void InappManager::ShowInterstitial() {}
void InappManager::RequestRewardBasedVideo() {}
void InappManager::RequestInterstitial() {}
void InappManager::GameServiceRank(int, int) {}
void InappManager::GameserviceArcheve(int) {}
void InappManager::AramLevelcontent(int) {}
void InappManager::ShowGoogleArcheve() {}
void InappManager::ShowGoogleLeaderboard() {}
void InappManager::SysncAutho() {}
void InappManager::InitInapp() {}
void InappManager::GemPurcharse(const std::string&) {}
void InappManager::ShowWindows(const std::string&) {}
void InappManager::ShowValueWindow(int) {}
void InappManager::ShowPointWindow() {}
void InappManager::PointValueComplete() {}
void InappManager::AddITem() {}
// Yields 0 whatever the amount, so gold reckoned through it comes to nothing.
int InappManager::ReturnGold(float) const {
    return {};
}
void InappManager::ActiveFalseWindow() {}

}  // namespace hw
