/*
 * Reacts to messages pushed by the backend while the game runs. MailMessage goes by the message's
 * code: it may show a toast and refresh the friends' page, and then passes the message to one of
 * chat, the quit countdown, the daily reset or the party. One message can therefore have several
 * effects, such as a toast and a change in the party. The quit notice leaves its minutes in
 * QuitAram, which ShowContextAram reads when the player opens the notice's window.
 */
#include "arena/party_class.hpp"
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"
#include "town/demo_add_chat_message.hpp"
#include "town/demo_chat.hpp"
#include "town/journal.hpp"

namespace hw {
namespace {

/// The panel gives the events' hours in Korean time.
constexpr int kShownHourOffset = 9;

/// The codes that are told as a toast, with the term that follows the sender's name.
const std::map<std::string_view, std::string_view> kNews{{"friendOnlineMessage", " : 접속했습니다."},
                                                         {"friendDisconnectMessage", " : 접속 종료하였습니다."},
                                                         {"friendRequestMessage", " : 친구요청"},
                                                         {"friendAcceptedMessage", " : 친구승낙"},
                                                         {"friendRequestDeclined", " : 친구거절"},
                                                         {"PartyAccept", " : 파티승낙"},
                                                         {"PartyDenid", " : 파티거절"}};

/// The toast of a notice. Friend requests that came close together come as one notice that says how many.
std::string newsOf(const ScriptMessage& message, std::string_view follows) {
    // A friend request with a count of 3 uses the combined text with that number. A count of 1, or
    // one that is missing or not a number, falls back to the sender's name and the usual ending.
    const Json& count = message.data["count"];
    if (message.code == "friendRequestMessage" && count.isNumber() && count.asInt() > 1)
        return fmt::format(fmt::runtime(term("Friends.NewRequests")), count.asInt());
    return message.data["displayName"].asString() + term(follows);
}

/// Passes on what concerns the party, and ignores any other code.
void tellParty(Ref<PartyClass> party, const ScriptMessage& message) {
    // The codes differ from each other, so at most one of these lines acts. "PartyAccept" has
    // already been told as a toast by MailMessage, while "PartyDenid" is only a toast and matches
    // nothing here.
    const std::string& code = message.code;
    const std::string& sender = message.data["displayName"].asString();
    const std::string& text = message.data["message"].asString();
    if (code == "PartyInvate") party->Partysuggest(sender, text, message.data["senderId"].asString());
    if (code == "PartyAccept") party->PartyAddReset(sender);
    if (code == "PartyReset") party->getMyParty();
    if (code == "DungeonRequest") party->SendMyLevel();
    if (code == "OnlineOn") party->Online(sender);
    if (code == "OnlineOff") party->OffLine(sender);
    if (code == "DugeonJoin") party->RequestDugeonJoin(text);
    if (code == "RequestDugeoning") party->OwnerAnswer(sender);
    if (code == "ResonpneDugeoning") party->resumeDungeon(text);
    if (code == "DugeonResponse") {
        // A level that isn't a number is dropped, so the sender's answer is not passed on with a
        // made-up value.
        if (const std::optional<int> level = parseInt(text)) party->ResponseLevel(sender, *level);
    }
}

// A start of 3 and an end of 5 show as 12 and 14, each followed by the hour term. The saturating
// sum keeps an extreme value from overflowing.
std::string hoursOf(const EventTime& event) {
    return fmt::format("{0}{2} ~ {1}{2}", saturatedSum(event.StartTime, kShownHourOffset),
                       saturatedSum(event.EndTime, kShownHourOffset), term("TIME_H"));
}

}  // namespace

// The toast and the friends' refresh come before the chain and don't end the handling, so the
// chain still sees codes that were already announced. Codes without a branch of their own go to
// tellParty.
void NetworkManager::MailMessage(const ScriptMessage& message) {
    const std::string& sender = message.data["displayName"].asString();
    if (const auto news = kNews.find(message.code); news != kNews.end()) hub().ARAM(newsOf(message, news->second));
    // News of a friendship, or an invitation that only a friend can send, may change a row of the friends' page.
    const bool aboutFriendship = message.code.starts_with("friend") && message.code != "friendMessage";
    if (aboutFriendship || message.code == "PartyInvate") refreshShownFriends();

    if (message.code == "friendMessage") {
        Chatmessage->OtherSendMEssage(kFriendTab, message.data["message"].asString(), sender);
    } else if (message.code == "QuitMessage") {
        // END is in minutes: it is kept as such for the notice window and multiplied by 60 for the
        // countdown, so 5 means a wait of 300 seconds.
        QuitAram = message.data["END"].asInt();
        ServerAram.detail[returnServerAram("QUIT")].Icon->setActive(true);
        run(QuitUpdate(static_cast<float>(QuitAram) * 60));
    } else if (message.code == "InitMessage") {
        // The local day is reset only once the backend has confirmed its own reset; after an error
        // the counters stay as they are.
        backend().send(BackendRequest::event("INIT_VALUE"), this, [this](const BackendAnswer& answer) {
            if (!answer.hasErrors()) resetDay();
        });
    } else if (message.code == "PartyInvate" && realtimeArena->Connect) {
        // While the realtime arena is connected the invitation ends here and never reaches the
        // party.
        hub().ARAM(sender + term(" : 다른 용무중에는 파티에 가입할 수 없습니다."));
    } else {
        tellParty(hub().partyClass, message);
    }
}

// The delay is taken by value, since the coroutine goes on after its caller has returned.
Routine NetworkManager::QuitUpdate(float delay) {
    co_await realSeconds(delay);
    Debug::Log("게임 종료");
    world().quit();
}

// Clears the day's progress, then redraws. The show methods read the fields set here, so they must
// come after them.
void NetworkManager::resetDay() {
    for (auto& mission : Journal::journal->achievementMaster) {
        mission.CurrentValue = 0;
        mission.completed = false;
    }
    LocalMisson();
    hub().dayilContent = {.Hunt = 10, .War = 3, .Hand = 3, .Auto = 5};

    AdReward = 0;
    // Zero opens the attendance reward for a new day. DayReward is left alone, so the row of days
    // goes on where it stood.
    DayAble = 0;
    TimeRewardSecond = 0;
    // Play time is this offset plus the time since the start. After 500 seconds of running the
    // offset becomes -500, so the sum starts again from 0.
    TempTimeSecond = -static_cast<float>(Time::realSinceStart());
    std::ranges::fill(TimeReward, 0);
    localSave().save(LocalKey::adCount(MyNumber), AdReward);
    showPlayTime();
    showAdCount();
    showClaims();
    hub().toast("모든 컨텐츠가 초기화되었습니다.");
}

int NetworkManager::returnServerAram(std::string_view name) const {
    const auto found = std::ranges::find(ServerAram.detail, name, &ServerAramDetail::Name);
    // An unknown name gives 0, the first notice, so callers can't tell it from a real match there.
    return found == ServerAram.detail.end() ? 0 : static_cast<int>(found - ServerAram.detail.begin());
}

// Other values return before the window is touched. Gold's hours are in eventTime[0] and
// experience's in eventTime[1]; the title's term is the value with "EVENT" added, such as
// "GOLDEVENT".
void NetworkManager::ShowContextAram(const std::string& value) {
    if (value != "GOLD" && value != "EXP" && value != "QUIT") return;
    const std::string when = value == "QUIT" ? std::to_string(QuitAram) + term("TIME_MF")
                                             : hoursOf(pushMessage->eventTime[value == "GOLD" ? 0 : 1]);
    ServerAram.serAram->setText(term(value + "EVENT"));
    ServerAram.AramTime->setText(term("Time") + " : " + when);
    ServerAram.Windows->setActive(true);
}

}  // namespace hw
