/*
 * Fills the labels of dropped gear and currency and puts them away when they are collected.
 * ItemSwpan starts a timer for gear, and both the timer and a tap end in AddItemToInventory, which
 * hides the object and writes the chat line. Currency gets its amount before its label is drawn.
 */
#include "core/dropped_loot.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "town/demo_add_chat_message.hpp"

namespace hw {
namespace {

constexpr float kSecondsOnTheGround = 10;
constexpr float kLandingSeconds = 0.25f;
constexpr int kSystemChatTab = 4;

}  // namespace

HW_COMPONENT(DroppedGear);
HW_COMPONENT(DroppedCurrency);

void DroppedGear::ItemSwpan(std::string text, UIItemQuality quality) {
    Name = std::move(text);
    itemQuality = quality;
    // Taken anew at each showing, because onTriggerEnter measures the landing time from it.
    shownAt_ = Time::time();
    runBound(collectLater());
    SpawnLabel();
}

// A touch in the first 0.25 seconds is ignored, not kept for later; a tap has no such wait.
void DroppedGear::onTriggerEnter(Object& other) {
    // Many drops appear at the hero's feet, and would be gone before they were seen.
    if (Time::time() - shownAt_ > kLandingSeconds) DroppedLoot::onTriggerEnter(other);
}

Routine DroppedGear::collectLater() {
    co_await seconds(kSecondsOnTheGround);
    AddItemToInventory();
}

void DroppedGear::SpawnLabel() {
    if (subscribe()) get<DropLabel>()->show(Name.empty() ? "ITEM" : Name, hub().itemColor(itemQuality));
}

void DroppedGear::AddItemToInventory() {
    object().setActive(false);
    SystemLog();
}

void DroppedGear::SystemLog() const {
    // The quality's enum name serves as the translation key, so renaming a value needs a matching
    // term.
    const std::string line = fmt::format("({}) {}{}", term(enumName(itemQuality)), Name, term("획득"));
    NetworkManager::networkManager->Chatmessage->OtherSendMEssage(kSystemChatTab, line, "SYSTEM");
}

void DroppedCurrency::describe(Fields& fields) {
    DroppedLoot::describe(fields);
    HW_FIELDS(currency);
}

void DroppedCurrency::GoldSwpan(int amount) {
    // Without a currency the amount is dropped, and SpawnLabel warns instead of showing a label.
    if (currency) currency->CurrencyValue = amount;
    SpawnLabel();
}

void DroppedCurrency::SpawnLabel() {
    if (!subscribe()) return;
    if (!currency) return Log::warn("Turn on testing in the dropped loot script or assign currency on instantiate");
    get<DropLabel>()->show(fmt::format("{} {}", enumName(currency->CurrencyType), currency->CurrencyValue));
}

void DroppedCurrency::AddCurrency() {
    if (currency && currency->CurrencyType == CurrencyType::Gem) hub().setGem(currency->CurrencyValue);
    object().setActive(false);
}

}  // namespace hw
