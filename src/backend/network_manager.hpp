#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "arena/simul_infos.hpp"
#include "backend/gateway_records.hpp"
#include "defence/defence_records.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Button;
class CharacterStatCal;
class DefenceInfoSlot;
class Demo_AddChatMessage;
class InappManager;
class InputField;
class MailList;
class PushMessage;
class PvpCalss;
class RankClass;
class RealtimeArena;
class RealtimeContorll;
class Toggle;
class UI3dCharacter;
class UIManager;
struct BackendAnswer;
struct BackendRequest;
struct InfoSend;
struct ScriptMessage;
struct TeamChatMessage;
struct TowerDataBase;

/// The parts of a character that are loaded and saved as a whole.
enum class SavedData { Items, Materials, Costumes, Relics, Spells, Goods, Parts, Content, Defence, Ratings };

/// The main scene's gateway to the backend: saves, rewards, mail, friends, chat, rankings and other players'
/// profiles. It wakes right after the hub, and takes the character over from the login scene.
class NetworkManager : public Component {
public:
    static inline Ref<NetworkManager> networkManager;

    void describe(Fields& fields) override;
    void awake() override;
    void start() override;
    /// The friends' Invites follow the party and the friends' comings and goings while the list shows.
    void update() override;
    void onQuit() override;

    /// Whatever spends or credits asks this first.
    bool reTurnNetwokrOK() const { return NetworkOK; }
    /// The backend's clock, in milliseconds since 1970.
    double serverNow() const;

    // Saves (network_manager_saves.cpp). They send the live state, and none is retried.
    /// For a load that was answered with an error: the data then hold defaults, which must never be saved.
    void loadFailed(SavedData data) { failedLoads_.push_back(data); }
    void ResourceSave();
    void ContentSave();
    void ContentSave2(const BatchSave& pvp, const BatchSave& Raid);
    /// Shows part `Num` again once it is answered.
    void PartSave(const PartLevel& Part, int Num);
    void PartSave(const PartLevel& Part);
    /// With `window` other than 0, the answer shows the level-up window.
    void DefenceSave(int window, const LeveAndSkill& Tower, const BossMonsterSave& Monster, const LeveAndSkill& Army,
                     const WisomSave& Wisdom, const BatchSave& Batch);
    void CostumeSave();
    /// Both send only the slots that differ from their snapshots.
    void InventorySave();
    void ETCSave();
    void ItemSave(const std::string& Kind, int Num, const Json& item);
    void RelicsinfoSave();
    /// A new character's first save. It and the saves that follow it in the same frame are never withheld.
    void NewviewSave();
    void SpellSave(const std::string& SelectSpell, const std::string& Myspell, const std::string& Characteristic);
    void Public_MissionSave();
    void MissionSave(const std::string& Mission);
    /// Keeps the missions' progress on this device, under `LocalKey::missions(MyNickname)`.
    void LocalMisson();
    void GoodsSave();
    void RewardSave(int Loading);

    // Rewards (network_manager_rewards.cpp).
    void RewardSetting(const std::string& Day, const std::string& StringTime);
    void getRewardTime(Ref<Object> Parents);
    void getRewardDay(int num);
    void getRewardDays();
    void AdWindowShow();
    void getRewardTen();

    // Mail (network_manager_mail.cpp).
    void getMail();
    void RemoveMail(const MailInfoDetail& infoDetail, Ref<MailList> obj);

    // What the server pushes (network_manager_pushes.cpp).
    void MailMessage(const ScriptMessage& message);
    /// 0 for an unknown name.
    int returnServerAram(std::string_view name) const;
    void ShowContextAram(const std::string& value);

    // Chat (network_manager_chat.cpp).
    void WorldChatConnect();
    /// Why the world chat cannot be joined: below its level.
    std::string whyNoWorldChat() const;
    void JoinWorldChat();
    void LeavWorldChat();
    void SendChatting(const std::string& text);
    void SendPartyChatting(const std::string& text);
    void FriendMessageRequest(const std::string& text);
    void WorldGetMessages(const TeamChatMessage& message);
    void chatwindowON(bool on);

    // Friends (network_manager_friends.cpp). A result is 1 for success.
    void FriendRequest();
    void FriendInstanceMethod(int result);
    void FindPlayerEvent();
    void FindplayClick();
    void FindPlaySetting(int result);
    void FriendAdd();
    void SendFriendRequest(int result);
    void AcceptFriend(int index);
    void DenideFriend(int index);
    void PartiFriend(int index);
    /// Why friend `index` cannot be asked to the party now; empty when the invitation would go out.
    std::string whyNoInvite(int index) const;
    void FreindAllCallback(int result);
    void WhatareYouDoing(const std::string& id);

    // Ratings and rankings (network_manager_rankings.cpp).
    void OnlineRequest(const std::string& name);
    void ONLINEWINDOW_SET(int index);
    /// These post a rating; with `Show` its ranking is loaded afterwards.
    void DEFENCE_PVP(bool Show);
    void AUTO_PVP(bool Show);
    void HAND_PVP();
    void GetDefence_PVP();
    void AUTO_ARENA();
    void _ARENA();
    void PowerUp(int Power);
    void getPowerRank();
    void SelectRank(int index);

    // Other players (network_manager_profiles.cpp). The last profile opened is the arenas' opponent.
    void getPlayerInfo(const InfoSend& infoSend, int flag);
    void getDefenceInfo(const InfoSend& infoSend, int flag);
    void OTsetting(const OtherPlayerinfo& stats);
    void CloseOtherUserInfo();
    void ShowDefenceInfos();
    void ResetSlot();

    // Who is playing.
    Ref<PushMessage> pushMessage;
    std::string MyNickname;
    std::string MyID;       ///< the kingdom's name, not the user id
    std::string MyNumber;   ///< the character's key
    double ServerTime = 0;  ///< at login, in milliseconds since 1970
    bool NetworkOK = true;

    // Counted by the lobby's loads.
    int SaveValue = 0;    ///< items, materials, costumes and relics are saved only at 4
    int PlayerValue = 0;  ///< at 5 the hero's abilities are known
    int Newbie = 0;       ///< at 4 the character is new

    // Rewards.
    bool TwowiseTime = false;  ///< double speed has been earned
    float CurrentTwoWise = 0;  ///< when it ends, in real seconds since the start
    int DayAble = 0;           ///< 1 once today's attendance reward is claimed
    int DayReward = 0;         ///< attendance days claimed
    int CurrentDayReward = 0;  ///< the day on show
    int AdReward = 0;          ///< advertisements watched today
    float TimeRewardSecond = 0;
    float TempTimeSecond = 0;  ///< the play-time clock is this plus the real seconds since the start
    List<int> TimeReward = List<int>(6, 0);
    int QuitAram = 0;  ///< the minutes that the server announced before closing

    // Chat and friends.
    std::string GroupName;
    int GroupNameNumber = 0;
    bool WorldChat = false;
    bool ChatONOFF = false;
    List<FriendInfo> friendInfos;
    std::string newPlayer;  ///< the user id that the last search found
    int whatNetwork = 0;    ///< the outcome of a friend request; 0 until there is one

    // The opponent.
    std::string pvp_Kind;  ///< of the ranking loaded last: "DEFENCE", "AUTO" or "Hand"
    std::optional<SimulInfos> simulInfos;
    List<DefencePVPOBJ> defencePVPOBJs;
    LeveAndSkill PvPArmyInfo, TowerInfo;
    BossMonsterSave Monsterinfo;

    // Managers.
    Ref<UI3dCharacter> uI3DCharacter;
    Ref<Demo_AddChatMessage> Chatmessage;
    Ref<RealtimeArena> realtimeArena;
    Ref<hw::UIManager> UIManager;
    Ref<RealtimeContorll> realtimeContorll;
    Ref<InappManager> Inapps;
    Ref<CharacterStatCal> characterStatCal;
    Asset<TowerDataBase> towerTable;

    // Widgets.
    List<std::string> JOBSprite;
    Ref<Object> NetworkCheckWindow, ChatALRAM, MAILALRAM;
    hw::ServerAram ServerAram;
    Ref<Object> MailParent, noMail;
    Ref<MailList> MailObject;
    List<Ref<MailList>> mailLists;

    Ref<Text> RewardText, ReawadAdTimes, TenReward;
    Ref<Object> TenRewardChain, AdWindow, DaysRewardTrans, CheckWindow;
    List<Ref<Object>> RewardChain;
    CheckWindows checkWindows;
    List<DayRewardSetting> rewardDay;

    List<Ref<Object>> ONLINE_CONTENT, ONLINE_TAB;
    List<Ref<Text>> ArenaGates;  ///< on the pages of the siege, the duel and the arena
    Ref<Button> DuelFind;        ///< joins the duel's queue
    Ref<Object> FriendInstance, FriendParent, FindPlayWindow;
    Ref<Object> noFriends;  ///< says what to do while the list is empty
    List<Ref<Object>> friendInstancePool;
    Ref<InputField> Find_ID;

    List<Ref<PvpCalss>> DEFENCE_RANK, AUTO_ARENA_RANK, _ARENA_RANK;
    List<Ref<Text>> MyDefenceRank, MyAutoRank, MyHandRank;  ///< rank, rating and tickets
    Ref<RankClass> MyRank, PowerRankInstance;
    Ref<Object> PowerRankParent;
    List<Ref<RankClass>> RankList;
    List<std::string> RankSprite;
    List<Ref<hw::Toggle>> Toggle;

    OtherUserInfos otherUserInfos;
    List<Ref<DefenceInfoSlot>> defencePVP;

    /// The online pages' gates, and whether the duel's queue would take the hero now.
    void showArenaGates();
    void showDuelFind();

private:
    using Handler = std::function<void(const BackendAnswer&)>;
    struct Ranking;
    enum class Overlay { Shown, NotShown };

    /// The answer hides the loading overlay, whoever showed it, and logs its errors before the handler sees it.
    void request(const BackendRequest& request, Overlay overlay, Handler handler = {});
    /// Tells the player when the server could not save what the answer was to keep.
    void tellIfUnsaved(const BackendAnswer& answer);
    void takeOverCharacter();

    bool isWithheld(SavedData data) const;
    bool maySaveCollection(SavedData data) const;
    /// A withheld save is not sent, but its handler still runs.
    void save(SavedData data, const BackendRequest& event, Overlay overlay, Handler handler = {});
    Routine answerWithheld(Handler handler);
    void saveContent(Json pvpDeck, Json raidDeck);
    void sendCostumes();
    void markSlotUnsaved(const std::string& kind, int slot);

    Routine heartbeat();
    void watchConnection();
    Routine watchForReturn();
    void saveWhatTheOutageHeldBack();
    void countPlayTime();
    void endDoubleSpeedWhenDue();
    void switchEvents();
    void showAdCountdown();

    /// Sends the removal of a mail unless one is already under way.
    void sendMailRemoval(const MailInfoDetail& mail, Overlay overlay, Handler handler = {});
    /// Credits and saves gold, gems, goods or a material.
    void credit(const std::string& name, int amount);
    void showPlayTime();
    void showAdCount();
    void showClaims();

    void listMail(const Json& mailbox);
    void creditMail(const MailInfoDetail& mail);

    void resetDay();
    Routine QuitUpdate(float delay);

    std::string worldTeam() const;
    void joinedWorldChat();

    void loadFriends(std::function<void(int)> onResult);
    /// Reloads the friends' rows if they are in sight, as news from a friend may have changed one.
    void refreshShownFriends();
    void awaitResult(void (NetworkManager::*action)(int));
    void fillFriendRow(Object& row, int index);
    void answerFriend(const char* eventKey, int index);
    void showSearchStatus(std::string_view status);

    void postRating(const Ranking& ranking, Overlay overlay, bool thenLoad);
    void loadRanking(const Ranking& ranking);
    void showRanking(const Ranking& ranking, const Json& entries);
    void showPowerRanking(const Json& entries);
    bool isOwnEntry(const Json& entry) const;

    void requestProfile(const InfoSend& player, bool withDefences);
    void showProfile(const InfoSend& player, const Json& profile, bool withDefences);
    void showEquipment(const OtherUserAllInfo& player);
    void showChallengeLock();
    void readSpells(const Json& spells, int job);
    void readCostume(const Json& record, bool allPartsOwned, OtherUserAllInfo& player);
    void readDefences(const Json& profile, const List<int>& relics);
    std::optional<DefencePVPOBJ> placeDefence(const std::string& entry, int base);

    List<SavedData> failedLoads_;
    static constexpr double kSecondsBetweenUnsavedNotices = 10;
    double unsavedToldAt_ = -kSecondsBetweenUnsavedNotices;  ///< real time of the last "cannot save" notice
    std::optional<std::uint64_t> starterFrame_;
    RoutineHandle waiter_, returnWatch_;
    std::string refusedRequest_;  ///< what the search window says of the last friend request, if it was refused
    /// Players who declined our request, with the unscaled time from which they may be asked again.
    std::map<std::string, double> declinedBy_;
    /// How the player found stands with this one, as the search answered: "self", "send" (asked already),
    /// "pending" (asks us) or "accepted"; empty for a stranger.
    std::string foundStatus_;
    /// Why a request to the player found last would be refused, empty when it would go out.
    std::string whyNoRequest() const;
    void showRequestButton();
    std::set<std::string> mailBeingRemoved_;  ///< by expiry, which names a mail to the server
    bool worldChatChanging_ = false;          ///< a join or leave of the world chat awaits its answer
};

/// The gateway of the main scene.
inline NetworkManager& gateway() {
    return *NetworkManager::networkManager;
}

}  // namespace hw
