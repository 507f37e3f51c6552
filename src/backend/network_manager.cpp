/*
 * Brings the gateway up in the main scene and carries its requests. On awake it publishes itself,
 * takes the character from the login scene's PushMessage and listens for team chat; start adds
 * script messages and the heartbeat. Requests made through request() share one path: overlay,
 * error log, notice of a refused save, then the caller's handler. serverNow extends the login time
 * by the local clock.
 */
#include "backend/network_manager.hpp"

#include "arena/rank_rows.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/mail_list.hpp"
#include "backend/push_message.hpp"
#include "backend/wire.hpp"
#include "core/character_stat_cal.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "heroes/player_info.hpp"
#include "lobby/profile_slots.hpp"
#include "lobby/ui_3d_character.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_contorll.hpp"
#include "town/demo_add_chat_message.hpp"

namespace hw {

HW_COMPONENT(NetworkManager);

void NetworkManager::describe(Fields& fields) {
    HW_FIELDS(uI3DCharacter, Chatmessage, realtimeArena, UIManager, realtimeContorll, Inapps, characterStatCal);
    HW_FIELDS(towerTable, JOBSprite);
    HW_FIELDS(NetworkCheckWindow, ChatALRAM, MAILALRAM, ServerAram, MailParent, noMail, MailObject);
    HW_FIELDS(RewardText, ReawadAdTimes, TenReward, TenRewardChain, AdWindow, DaysRewardTrans, CheckWindow, RewardChain,
              checkWindows, rewardDay);
    HW_FIELDS(ONLINE_CONTENT, ONLINE_TAB, ArenaGates, DuelFind, FriendInstance, FriendParent, FindPlayWindow, Find_ID,
              noFriends);
    HW_FIELDS(DEFENCE_RANK, AUTO_ARENA_RANK, _ARENA_RANK, MyDefenceRank, MyAutoRank, MyHandRank, MyRank,
              PowerRankInstance, PowerRankParent, RankSprite, Toggle, otherUserInfos, defencePVP);
    HW_OPERATIONS(getRewardTime, getRewardDay, getRewardDays, AdWindowShow, ShowContextAram);
    HW_OPERATIONS(WorldChatConnect, chatwindowON, FindPlayerEvent, FindplayClick, FriendAdd);
    HW_OPERATIONS(OnlineRequest, SelectRank, CloseOtherUserInfo, ShowDefenceInfos);
}

void NetworkManager::awake() {
    // Comes first because gateway() dereferences this pointer, so code called from here on may use
    // it.
    networkManager = this;
    takeOverCharacter();
    backend().teamChatMessages.listen(this, [this](const TeamChatMessage& message) { WorldGetMessages(message); });
    realtimeContorll->init();
}

void NetworkManager::takeOverCharacter() {
    pushMessage = scenes().find(PushMessage::kObjectName)->get<PushMessage>();
    pushMessage->ARLAM = MAILALRAM;
    MyNickname = pushMessage->NickName;
    MyID = pushMessage->KingdomName;
    MyNumber = pushMessage->StringNumber;
    ServerTime = pushMessage->ServerTime;

    Gamemanger& game = hub();
    game.Player = pushMessage->Character;
    game.attriBute = pushMessage->characterInfo.CharacterAttriBute;
    // Job counts from 1 while the lists count from 0: job 2 takes JOBSprite[1] and the second
    // spell database.
    game.AvatarIcon->sprite = portraitOf(JOBSprite[game.attriBute.Job - 1], game.attriBute.Gender);
    game.playerSpellDatabase = pushMessage->playerSpellDatabases[game.attriBute.Job - 1];
    if (game.attriBute.Gender == 1) UIManager->BundleName = "humanmale_item";
    if (game.attriBute.Gender == 2) UIManager->BundleName = "humanfemale_item";

    List<int> summary = splitInts(pushMessage->characterInfo.General, '/');
    // The summary reads level/experience/gold/gems, and whatever follows is cut off. Fixing the
    // size at four keeps the reads below in range when the text is short.
    summary.resize(4);
    const Ref<PlayerInfo> hero = game.Player->get<PlayerInfo>();
    // Only the hero's level is raised to 1; the summary keeps its 0, so such a character does not
    // count towards Newbie below.
    hero->Level = std::max(summary[0], 1);
    hero->CURRENT_EXP = summary[1];
    game.setGold(summary[2]);
    game.setGem(summary[3]);
    if (summary == List<int>{1, 0, 0, 0}) ++Newbie;
}

void NetworkManager::start() {
    GroupName = languageName(currentLanguage());
    Debug::Log("GroupName : " + GroupName);
    backend().scriptMessages.listen(this, [this](const ScriptMessage& message) { MailMessage(message); });
    run(heartbeat());
    uI3DCharacter->object().setActive(false);
}

void NetworkManager::onQuit() {
    LeavWorldChat();
    Debug::Log("QUIT SAVE");
}

double NetworkManager::serverNow() const {
    // The start clock is in seconds, hence the factor: 12.5 seconds add 12,500 milliseconds.
    // ServerTime must have been taken over before this is asked.
    return ServerTime + Time::realSinceStart() * 1000;
}

void NetworkManager::request(const BackendRequest& request, Overlay overlay, Handler handler) {
    if (overlay == Overlay::Shown) hub().LoadingOn();
    // The handler is moved into the callback because the answer may come after this call has
    // returned.
    backend().send(request, this, [this, handler = std::move(handler)](const BackendAnswer& answer) {
        hub().LoadingOff();
        if (answer.hasErrors()) Debug::Log("에러 : " + answer.errorText());
        tellIfUnsaved(answer);
        // Runs after errors too, so a handler must check the answer itself before it uses the
        // data.
        if (handler) handler(answer);
    });
}

// One change can send dozens of saves, each refused alike, so the player is told once in a while. Nothing is sent
// again: the next change sends what differs, as after any failed save.
void NetworkManager::tellIfUnsaved(const BackendAnswer& answer) {
    if (!answer.errorContains("CANNOT_SAVE")) return;
    const double now = Time::realSinceStart();
    // After a notice at second 12, refusals stay silent until second 22. They return before the
    // time is stored, so they do not prolong the wait. The field starts at -10, which lets a
    // refusal at second 0 be told.
    if (now < unsavedToldAt_ + kSecondsBetweenUnsavedNotices) return;
    unsavedToldAt_ = now;
    hub().toast("Server.CannotSave");
}

}  // namespace hw
