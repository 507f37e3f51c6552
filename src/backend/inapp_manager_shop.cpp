/*
 * Sells the shop's packs. A press goes through GemPurcharse and ShowWindows to ShowValueWindow,
 * which fills the detail window and notes the entry in CNumber; ShowPointWindow then asks, and
 * PointValueComplete charges the price and has AddITem hand over the contents. These later steps
 * take no argument and rely on CNumber. whyNoBuy decides both how the Buy buttons look and whether
 * a purchase goes ahead.
 */
#include "backend/goods.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "defence/enemy_manager.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"

namespace hw {
namespace {

// From the name a gold button sends to the entry's Named; a name not listed here is looked up as
// it stands.
const std::map<std::string, std::string> kGoldPacks{
    {"GOLD1", "Gold10"}, {"GOLD2", "Gold40"}, {"GOLD3", "Gold100"}, {"GOLD4", "Gold300"}};

// Finds the currency by the enumerator's own name, so each InappPoint used as a price needs a
// material with that id.
const itemETCinfo& currencyOf(const PurchaseInfos& entry) {
    const UIItemETCDatabase& materials = *gateway().UIManager->eTCDatabase;
    return materials.Get(materials.items.positionOf(enumName(entry.Point)));
}

}  // namespace

void InappManager::InitInapp() {
    ActiveFalseWindow();
}

void InappManager::ActiveFalseWindow() {
    PurchargeWindow->setActive(false);
    PointPurchar.Window->setActive(false);
}

void InappManager::GemPurcharse(const std::string& name) {
    // The shop sells only at the wall, between waves.
    if (!refuses(whyShopShut())) ShowWindows(kGoldPacks.contains(name) ? kGoldPacks.at(name) : name);
}

void InappManager::update() {
    if (GemAdWatch && GemAdWatch->object().activeInTree()) showReadiness(*GemAdWatch, "Hud.Watch", whyNoGemAd());
    // The shop sells only at the wall between waves: elsewhere every entry is greyed, and the window says why.
    if (!ShopPacks || !ShopPacks->activeInTree()) return;
    // Drawn again each frame while the window is open, because the wave or the amount held can
    // change under it.
    if (PurchargeWindow->activeSelf()) showBuy();
    const std::string why = whyShopShut();
    // Each child of ShopPacks must carry a Button, as the result is used unchecked.
    for (Object* pack : ShopPacks->childList()) pack->get<Button>()->interactable = why.empty();
    ShopNotice->object().setActive(!why.empty());
    ShopNotice->setText(why);
}

void InappManager::ShowWindows(const std::string& name) {
    const auto entry = std::ranges::find(purchase, name, &PurchaseInfos::Named);
    if (entry != purchase.end()) ShowValueWindow(static_cast<int>(entry - purchase.begin()));
}

void InappManager::ShowValueWindow(int index) {
    // Comes first because showBuy, at the end, reads the entry through CNumber.
    CNumber = index;
    const PurchaseInfos& entry = purchase[index];
    const purchaseInfo& contents = entry.purchase;
    // Clears every row, as the pack shown before may have had more contents than this one.
    for (const GoodsWindowResult& row : PurcharseItem) row.Window->setActive(false);
    // Title sets the count: Icons and Number must be at least as long, and PurcharseItem needs as
    // many rows.
    for (int i = 0; i < contents.Title.count(); ++i) {
        const int amount = contents.Title[i] == "GOLD" ? ReturnGold(contents.Number[i]) : toInt(contents.Number[i]);
        const GoodsWindowResult& row = PurcharseItem[i];
        row.Window->setActive(true);
        row.Icon->sprite = contents.Icons[i];
        row.Title->setText(term(contents.Title[i]));
        row.Number->setText(ChageAndLocaliz::counted(amount));
    }

    const itemETCinfo& currency = currencyOf(entry);
    inappConfirm.InappValue->setText(formatThousands(entry.PointValue));
    inappConfirm.priceIcon->sprite = currency.Icon;
    inappConfirm.PointValueButton->setActive(true);
    // The price is red when it cannot be paid.
    const bool affords = amountHeld(enumName(entry.Point)) >= entry.PointValue;
    inappConfirm.InappValue->color = Theme::get().color(affords ? "text" : "bad");
    PointPurchar.Icon->sprite = currency.Icon;
    PointPurchar.Title->setText(term(currency.Name));
    PointPurchar.Number->setText(formatThousands(entry.PointValue));
    PurchargeWindow->setActive(true);
    showBuy();
}

std::string InappManager::whyShopShut() {
    return whyNotAtRest("MOVE_WAVE", "CURRENT_WAVE");
}

std::string InappManager::whyNoBuy() const {
    // A shut shop is reported ahead of a price that cannot be paid.
    if (std::string why = whyShopShut(); !why.empty()) return why;
    // An index outside the list also gives an empty answer, before the entry is read.
    if (!purchase.hasIndex(CNumber)) return {};
    const PurchaseInfos& entry = purchase[CNumber];
    if (amountHeld(enumName(entry.Point)) >= entry.PointValue) return {};
    return term(entry.Point == InappPoint::GEM ? "UP_GEM" : "UP_MATERIAL");
}

/// Both Buys look ready only when the pack can be paid for here and now; otherwise they read why not.
void InappManager::showBuy() {
    const std::string why = whyNoBuy();
    showReadiness(*inappConfirm.PointValueButton->get<Button>(), "Shop.Buy", why);
    if (const Ref<Object> yes = PointPurchar.Window->findDescendant("Yes"))
        showReadiness(*yes->get<Button>(), "Shop.Buy", why);
}

void InappManager::ShowPointWindow() {
    PointPurchar.Window->setActive(true);
    showBuy();
}

void InappManager::PointValueComplete() {
    const PurchaseInfos& entry = purchase[CNumber];
    const bool inGems = entry.Point == InappPoint::GEM;
    // The refusal answers the question, which goes so that one message is read at a time.
    if (const std::string why = whyNoBuy(); !why.empty()) {
        // Only the question closes; the detail window stays open behind the message.
        PointPurchar.Window->setActive(false);
        refuses(why);
        return;
    }
    // Checked before anything is charged, so a purchase stopped here costs nothing.
    if (!gateway().reTurnNetwokrOK()) return;
    if (inGems) {
        hub().setGem(-entry.PointValue);
        AddITem();
        // AddITem saves only for the kinds it handed out, so a gem price needs this save of its
        // own, even for a pack of goods alone.
        gateway().ResourceSave();
    } else {
        // A negative count takes the price away; ETCSave then stores the materials before the
        // contents are added.
        gateway().UIManager->ETC_ItemAdd(currencyOf(entry), -entry.PointValue);
        gateway().ETCSave();
        AddITem();
    }
}

void InappManager::AddITem() {
    const purchaseInfo& contents = purchase[CNumber].purchase;
    bool gotGold = false;
    bool gotGoods = false;
    for (int i = 0; i < contents.Title.count(); ++i) {
        const std::string& name = contents.Title[i];
        if (containsText(name, "GOLD")) {
            const int gold = ReturnGold(contents.Number[i]);
            hub().setGold(gold);
            hub().ARAM(fmt::format("{} {} : {}", term("GOLD"), term("Obtain"), formatThousands(gold)));
            gotGold = true;
        } else if (isGoodsName(name)) {
            gateway().UIManager->Godds_ItemAdd(name, toInt(contents.Number[i]));
            hub().ARAM(term("Obtain") + " : " + term(name));
            gotGoods = true;
        }
    }
    // Saving waits until the loop is done, so a pack with several goods is saved once and not for
    // each of them.
    if (gotGoods) gateway().GoodsSave();
    if (gotGold) gateway().ResourceSave();
    PointPurchar.Window->setActive(false);
}

int InappManager::ReturnGold(float amount) const {
    const double base = hub().enemyManager->CurrentWave * 1.5 + 13;
    // Each product is cut to a whole number on its own. At wave 11 the base is 29.5, so one unit
    // is 29 * 225 + 88 * 25 = 8725 gold, and an amount of 2 gives 17450.
    const double perUnit = std::trunc(base) * 225 + std::trunc(base * 3) * 25;
    return toInt(static_cast<float>(perUnit) * amount);
}

}  // namespace hw
