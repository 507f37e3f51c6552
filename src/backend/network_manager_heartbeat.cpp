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
/// How often, during an outage, the game looks whether the server is back.
constexpr float kBackLook = 0.25f;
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

// An outage, however long, does not close the game: closing would lose what the player found since the last save,
// and tell the others nothing true. The banner says that the game waits and saves once the server is back.
void NetworkManager::watchConnection() {
    const Reachability::Status status = reachability().status();
    if (status != Reachability::Status::Offline && status != Reachability::Status::Connected) return;
    const bool wasConnected = NetworkOK;
    NetworkOK = status == Reachability::Status::Connected;
    NetworkCheckWindow->setActive(!NetworkOK);
    if (wasConnected && !NetworkOK) restart(returnWatch_, watchForReturn());
    if (!wasConnected && NetworkOK) saveWhatTheOutageHeldBack();
}

// Looks more often than the heartbeat whether the server is back, so that the banner does not stay up beside the
// news that the connection has returned.
Routine NetworkManager::watchForReturn() {
    while (!NetworkOK) {
        if (reachability().status() == Reachability::Status::Connected) watchConnection();
        co_await realSeconds(kBackLook);
    }
}

// What a run credited while the server could not be reached was kept in the game alone; each of these sends only
// what differs from what the server last took, or the summary, which is small.
void NetworkManager::saveWhatTheOutageHeldBack() {
    ResourceSave();
    InventorySave();
    ETCSave();
    CostumeSave();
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
