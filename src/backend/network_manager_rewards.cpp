/*
 * Keeps and pays out the rewards for attendance, play time and watched ads. RewardSetting restores
 * the state from the backend's texts and the local save, and the show methods draw it. Each claim
 * changes that state, pays through credit and then redraws or saves what changed. Play time is
 * worked out from a stored offset plus the time since the start.
 */
#include "backend/goods.hpp"
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "backend/wire.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "defence/defence_ui_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr int kAdsForReward = 10;

struct PlayTimeReward {
    float seconds;
    const char* name;
    int amount;
};

// The place in this table is also the slot in TimeReward and RewardChain, so the order must stay
// in step with both.
constexpr PlayTimeReward kPlayTimeRewards[] = {{300, "GOLD", 15'000}, {600, "GOLD", 35'000}, {900, "GEM", 10},
                                               {1200, "EtcRare", 1},  {2400, "EtcEpic", 1},  {3600, "EquipRare", 1}};

std::string iconOf(const UIManager& lobby, const DayRewardSetting& reward) {
    const itemETCinfo* row = lobby.eTCDatabase->GetByID(reward.Name);
    return row ? row->Icon : "";
}

}  // namespace

// Each branch saves only the record it changed. A name that is neither currency, goods nor a known
// material credits and saves nothing.
void NetworkManager::credit(const std::string& name, int amount) {
    if (name == "GOLD") {
        hub().setGold(amount);
        ResourceSave();
    } else if (name == "GEM") {
        hub().setGem(amount);
        ResourceSave();
    } else if (isGoodsName(name)) {
        UIManager->Godds_ItemAdd(name, amount);
        GoodsSave();
    } else if (const itemETCinfo* material = UIManager->eTCDatabase->GetByID(name)) {
        UIManager->ETC_ItemAdd(*material, amount);
        ETCSave();
    }
}

void NetworkManager::RewardSetting(const std::string& Day, const std::string& StringTime) {
    // "0/4" means that today's reward is still open and four days have been claimed.
    const List<int> attendance = splitInts(Day, '/');
    DayAble = numberAt(attendance, 0);
    DayReward = numberAt(attendance, 1);
    const List<int> claimed = splitInts(StringTime, '/');
    for (int i = 0; i < TimeReward.count(); ++i) TimeReward[i] = numberAt(claimed, i);

    if (localSave().exists(LocalKey::playTime(MyNumber))) {
        TempTimeSecond = localSave().load<float>(LocalKey::playTime(MyNumber));
        // A saved offset of 400 read 20 seconds after the start gives 420 seconds of play time.
        TimeRewardSecond = TempTimeSecond + static_cast<float>(Time::realSinceStart());
    }
    // Without a local count the present value is passed as the fallback and so stays.
    AdReward = localSave().load(LocalKey::adCount(MyNumber), AdReward);
    showPlayTime();
    showAdCount();
    showClaims();
}

void NetworkManager::showPlayTime() {
    RewardText->setText(term("CONNECTTIME") + " : " + DefenceUIManager::ReturnTimes(toInt(TimeRewardSecond)));
    // The limit must be passed, not just reached: exactly 300 seconds is not ready yet, in line
    // with the test in getRewardTime.
    for (int i = 0; i < RewardChain.count(); ++i)
        RewardChain[i]->find("Ready")->setActive(TimeRewardSecond > kPlayTimeRewards[i].seconds);
}

void NetworkManager::showAdCount() {
    TenRewardChain->setActive(AdReward < kAdsForReward);
    TenReward->setText(AdReward < kAdsForReward ? fmt::format("{}/{}", AdReward, kAdsForReward) : term("ADREWARD"));
}

void NetworkManager::showClaims() {
    for (int i = 0; i < TimeReward.count(); ++i) RewardChain[i]->setActive(TimeReward[i] != 1);
    for (int day = 0; day < rewardDay.count(); ++day) {
        const Ref<Object> slot = DaysRewardTrans->child(day);
        // DayReward counts the claimed days and is also the index of the next one. At 4, days 0 to
        // 3 are claimed and day 4 is marked as today's, provided DayAble is 0.
        const bool claimed = day < DayReward;
        slot->get<Button>()->interactable = !claimed;
        Image& picture = *slot->child(0)->child(0)->get<Image>();
        picture.sprite = iconOf(*UIManager, rewardDay[day]);
        picture.color = Theme::get().color(claimed ? "black" : "white");
        slot->child(0)->child(1)->get<Text>()->setText(std::to_string(day + 1));
        slot->find("Amount")->get<Text>()->setText(Gamemanger::GetThousandCommaText(rewardDay[day].Num));
        slot->find("Claimed")->setActive(claimed);
        slot->find("Today")->setActive(DayAble == 0 && day == DayReward);
    }
}

void NetworkManager::getRewardTime(Ref<Object> Parents) {
    // The object's name holds the slot counted from 1: "3" gives slot 2, the 10 gems after 900
    // seconds. A name that isn't a number becomes -1 and is refused below.
    const int slot = parseInt(Parents->name).value_or(0) - 1;
    if (!TimeReward.hasIndex(slot)) return;
    const PlayTimeReward& reward = kPlayTimeRewards[slot];
    // Too early or already claimed, a press only shows what the reward is.
    if (TimeRewardSecond <= reward.seconds || TimeReward[slot] == 1)
        return isGoodsName(reward.name) ? hub().getUiFx("ITEMREINFORCE") : hub().getGeneral(reward.name);
    // Marked before showClaims and RewardSave, which both work after this change.
    TimeReward[slot] = 1;
    credit(reward.name, reward.amount);
    showClaims();
    RewardSave(0);
}

void NetworkManager::getRewardDay(int num) {
    const DayRewardSetting& reward = rewardDay[num];
    CurrentDayReward = num;
    // Any day can be looked at, but the claim button appears only for the next one, and only while
    // today's is open.
    checkWindows.Button->setActive(DayAble == 0 && DayReward == num);
    checkWindows.Days->setText(std::to_string(num + 1) + term(" Day"));
    checkWindows.Icon->sprite = iconOf(*UIManager, reward);
    checkWindows.Title->setText(term(reward.Name));
    checkWindows.Number->setText(Gamemanger::GetThousandCommaText(reward.Num));
    CheckWindow->setActive(true);
}

// Pays the day that getRewardDay left in CurrentDayReward, so that must have run first. Setting
// DayAble to 1 hides the claim button until resetDay sets it back to 0.
void NetworkManager::getRewardDays() {
    DayAble = 1;
    ++DayReward;
    showClaims();
    CheckWindow->setActive(false);
    credit(rewardDay[CurrentDayReward].Name, rewardDay[CurrentDayReward].Num);
    RewardSave(1);
}

void NetworkManager::AdWindowShow() {
    AdWindow->setActive(!AdWindow->activeSelf());
}

void NetworkManager::getRewardTen() {
    // Testing for equality after the increment pays once, on the tenth ad; an eleventh makes the
    // count 11 and pays nothing.
    if (++AdReward == kAdsForReward) {
        credit("EquipRare", 1);
        hub().toast("광고 10회 보상이 지급되었습니다.");
    }
    showAdCount();
    localSave().save(LocalKey::adCount(MyNumber), AdReward);
}

}  // namespace hw
