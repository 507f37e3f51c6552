#include "backend/inapp_manager.hpp"

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "lobby/refusals.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(InappManager);

void InappManager::describe(Fields& fields) {
    HW_FIELDS(SyncText, levelContents, LevelAram, LevelAramWindow);
    HW_FIELDS(purchase, PurcharseItem, PurchargeWindow, ShopPacks, ShopNotice, GemAdWatch, inappConfirm, PointPurchar);
    HW_OPERATIONS(ShowAD, TwoShowAD, ShowGoogleArcheve, ShowGoogleLeaderboard, SysncAutho);
    HW_OPERATIONS(GemPurcharse, ShowPointWindow, PointValueComplete, ActiveFalseWindow);
}

void InappManager::start() {
    setUpAdvertisements();
    showLink();
}

std::string InappManager::whyNoLink() const {
    if (!gateway().pushMessage->Geust || linked_) return term("PLAYLOGIN");
    if (Sync) return term("계정을 연동중입니다...");
    return {};
}

/// A guest links the account with the settings' button; once linked, the button is only the word that it is,
/// greyed, as is a link under way.
void InappManager::showLink() {
    if (const Ref<Button> link = SyncText->object().parent()->get<Button>()) {
        showReadiness(*link, "GEUSTLOGIN", whyNoLink());
    } else {
        SyncText->setTerm(gateway().pushMessage->Geust ? "GEUSTLOGIN" : "PLAYLOGIN");
    }
}

}  // namespace hw
