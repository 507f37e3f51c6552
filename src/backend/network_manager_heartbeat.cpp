#include <cmath>

#include "backend/inapp_manager.hpp"
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/reachability.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr float kFirstBeat = 10;
constexpr float kBeat = 2.5f;
constexpr float kLongestOutage = 30;
/// How often the banner of an outage looks whether the server is back.
constexpr double kBackLook = 0.25;
constexpr std::int64_t kHourMilliseconds = 3'600'000;

}  // namespace

Routine NetworkManager::heartbeat() {
    co_await realSeconds(kFirstBeat);
    while (true) {
        watchConnection();
        countPlayTime();
        endDoubleSpeedWhenDue();
        switchEvents();
        showAdCountdown();
        co_await realSeconds(kBeat);
    }
}

void NetworkManager::watchConnection() {
    const Reachability::Status status = reachability().status();
    const bool outageBegins = status == Reachability::Status::Offline && offlineSeconds_ == 0;
    if (status == Reachability::Status::Offline) {
        if (offlineSeconds_ >= kLongestOutage) world().quit();
        offlineSeconds_ += kBeat;
    } else if (status == Reachability::Status::Connected) {
        offlineSeconds_ = 0;
    } else {
        return;
    }
    NetworkOK = status == Reachability::Status::Connected;
    NetworkCheckWindow->setActive(!NetworkOK);
    if (outageBegins) {
        stop(closingCountdown_);
        closingCountdown_ = run(countDownToClosing());
    }
}

// The banner tells the player, second by second, how long the game waits for the server before it closes. It looks
// more often whether the server is back, so that it does not stay up beside the news that the connection has
// returned.
Routine NetworkManager::countDownToClosing() {
    const Ref<Text> message = NetworkCheckWindow->find("Message")->get<Text>();
    const double closesAt = Time::realSinceStart() + kLongestOutage;
    while (!NetworkOK) {
        if (reachability().status() == Reachability::Status::Connected) {
            watchConnection();
            break;
        }
        const double remaining = std::max(0.0, closesAt - Time::realSinceStart());
        const double shown = std::ceil(remaining);
        message->setText(term("Network.ClosesIn") + std::to_string(static_cast<int>(shown)) +
                         term("Network.ClosesInEnd"));
        co_await realSeconds(static_cast<float>(std::min(kBackLook, remaining - shown + 1)));
    }
}

void NetworkManager::countPlayTime() {
    if (!TimeReward.contains(0)) return;
    TimeRewardSecond = TempTimeSecond + static_cast<float>(Time::realSinceStart());
    localSave().save(LocalKey::playTime(MyNumber), TimeRewardSecond);
    showPlayTime();
}

void NetworkManager::endDoubleSpeedWhenDue() {
    if (!TwowiseTime || CurrentTwoWise >= Time::realSinceStart()) return;
    TwowiseTime = false;
    hub().setTime(hub().CurrentContent == Content::Wave ? kWaveSpeed : 1);
    hub().toast("TimeOnes");
    hub().showSpeedIcon(false);
}

void NetworkManager::switchEvents() {
    constexpr std::array kNotices{"GOLD", "EXP"};
    const auto hour = static_cast<std::int64_t>(serverNow()) / kHourMilliseconds % 24;
    for (int i = 0; i < std::min<int>(pushMessage->eventTime.count(), kNotices.size()); ++i) {
        const EventTime& event = pushMessage->eventTime[i];
        const bool on = event.StartTime <= hour && hour < event.EndTime;
        ServerAram.detail[returnServerAram(kNotices[i])].Icon->setActive(on);
        hub().setEvent(i, on);
    }
}

void NetworkManager::showAdCountdown() {
    const double elapsed = Time::realSinceStart() - Inapps->AdTimes;
    ReawadAdTimes->setText(elapsed > InappManager::kGemAdSeconds
                               ? term("AD Ready")
                               : DefenceUIManager::ReturnTimes(toInt(elapsed)) + "/15M");
}

}  // namespace hw
