#include "backend/inapp_manager.hpp"

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(InappManager);

void InappManager::describe(Fields& fields) {
    HW_FIELDS(SyncText, levelContents, LevelAram, LevelAramWindow);
    HW_FIELDS(purchase, PurcharseItem, PurchargeWindow, ShopPacks, ShopNotice, inappConfirm, PointPurchar);
    HW_OPERATIONS(ShowAD, TwoShowAD, ShowGoogleArcheve, ShowGoogleLeaderboard, SysncAutho);
    HW_OPERATIONS(GemPurcharse, ShowPointWindow, PointValueComplete, ActiveFalseWindow);
}

void InappManager::start() {
    setUpAdvertisements();
    SyncText->setTerm(gateway().pushMessage->Geust ? "GEUSTLOGIN" : "PLAYLOGIN");
}

}  // namespace hw
