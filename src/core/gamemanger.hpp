#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/character_attri_bute.hpp"
#include "backend/goods_window_result.hpp"
#include "core/camera_mode.hpp"
#include "core/content.hpp"
#include "core/dayil_content.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"
#include "units/castles_hp.hpp"

namespace hw {

class AchievementUIPopup;
class AllyBoss;
class Button;
class ContentManager;
class DeckUIManager;
class DefencePVP;
class DefenceUIManager;
class EnemyManager;
class FPSDisplay;
class HitShake;
class Image;
class InfinityRoom;
class Joystick;
class Light;
class NetworkHunt;
class NetworkManager;
class Partal;
class PartyClass;
class PlayerInfo;
class PlayerSpellDatabase;
class PVPSCRIPT;
class RarityColors;
class RealtimeContorll;
class SceneManagers;
class Scrable;
class ShowDamage;
class SoundManager;
class statData;
class StoryScene;
class Text;
class TextAram;
class Toggle;
class TreasureChest;
class UIManager;
class UIUnitDataBase;
struct unitstats;
enum class UIItemQuality;

/// An entry of the hub's enemy list.
struct Enemys_info {
    std::string Name;  ///< its key in the unit tables
    Ref<Object> Enemys;

    Enemys_info(Ref<Object> transform, std::string name) : Name(std::move(name)), Enemys(transform) {}
};

/// The texts of the profile panel.
struct Userinfos {
    Ref<Text> Level, Id, Job;
    HW_RECORD(Userinfos, Level, Id, Job);
};

/// The window that confirms a hunt difficulty.
struct QualityWindows {
    Ref<Object> Windows;
    Ref<Text> Nando;    ///< the difficulty's name
    Ref<Text> Context;  ///< its level text
    HW_RECORD(QualityWindows, Windows, Nando, Context);
};

/// A window of the main menu, which `OpenWindow` opens and closes by its name.
struct MenuWindow {
    std::string name;
    Ref<Object> window;
    bool closedByOthers = true;  ///< false for one that stays open while another opens (mail, notices, coupons)
    HW_RECORD(MenuWindow, name, window, closedByOthers);
};

/// The main scene's hub. It links every manager and window, holds the currencies and the target lists,
/// switches between the contents and ends their runs. It wakes and starts before all that use it.
class Gamemanger : public Component {
public:
    static inline Ref<Gamemanger> gamemanger;

    void describe(Fields& fields) override;
    void awake() override;
    void start() override;
    /// Draws the HUD's buttons that can refuse from the rules that their presses ask.
    void update() override;
    /// Enters the first content, once the account's data has arrived.
    void GameStart();

    // Target lists, currencies and relic bonuses (gamemanger.cpp). Nothing here saves.
    void AllyAdd(Ref<Object> ally);
    void AllyDestroy(Ref<Object> ally) { Ally.remove(ally); }
    void RemoveAlly(Ref<Object> ally) { AllyDestroy(ally); }
    void EnemyAdd(Enemys_info entry);
    /// Adds a signed amount.
    void setGold(int num);
    int getGold() const { return GOLD; }
    /// Adds a signed amount.
    void setGem(int num);
    int getGem() const { return GEM; }
    /// Adds to the run's experience.
    void setExp(int Num) { SumEXP = saturatedSum(SumEXP, Num); }
    int getExp() const { return SumEXP; }
    void ResetExp() { SumEXP = 0; }
    void _RelicsValue(int num, float Values);
    float getRelicsvalue(int num) const { return RelicsValue[num]; }
    bool getEvent(int num) const { return EventValue[num]; }
    void setEvent(int num, bool events) { EventValue[num] = events; }

    // Small services (gamemanger_services.cpp).
    static std::string GetThousandCommaText(int data);
    /// Distinct draws from Min up to but excluding Max; no more than the range holds.
    static List<int> getRandomint(int length, int Min, int Max);
    static float GetAngle(Vec3 vStart, Vec3 vEnd) { return yawOf(vEnd - vStart); }
    /// Null for an unknown name.
    const unitstats* getUnit(std::string_view name) const;
    Asset<PlayerSpellDatabase> getPSpell() const { return playerSpellDatabase; }
    void LoadingOn();
    void LoadingOff();
    /// Hands freed memory back to the system; for moments when a pause goes unnoticed.
    static void Systemtheorem();
    /// Shows a toast; it is dropped while every line is busy.
    void ARAM(const std::string& Aram);
    /// Shows the text of a term as a toast.
    void toast(std::string_view termKey);
    /// Toasts why the game turns down what the player asked, for a reason known before anyone is asked; the control
    /// that leads here should already be drawn as refusing.
    void refuse(std::string_view termKey);
    /// The same with the words themselves. Every refusal of the game comes here, so that none goes untold or unnoted.
    void refuseSaying(const std::string& why);
    std::string UserinfoLocal() const;
    Color itemColor(UIItemQuality uIItemQuality) const;
    Color AbilityColor(float Value) const;
    static int itemLevel(UIItemQuality Quality, float Main, int SecondCount, float performance);
    void MusicStart(std::string_view Name);
    void getGeneral(std::string_view Name);
    void getUiFx(std::string_view Name);
    void getSpellFX(std::string_view Name);
    void Hitsound();
    /// The feedback of a blow that the hero has struck.
    void CameraShake();

    // Switching contents, and their time (gamemanger_contents.cpp).
    void ChangeContent(Content content);
    /// A portal's switch to "Wave" or "StoryMode", which first ends the running content as abandoned.
    void ChangeContent(const std::string& name);
    /// The way back to the Wave from a result that has been shown already.
    void goHome();
    void GeneralResetValue(Content content);
    void HPBarFalse();
    void showBossGauge(bool shown);
    void SceneLoadingComplete();
    void setTime(float Times);
    float ReturnTimes() const { return TimeScaleValue; }
    void ChangeTime();
    void setTimeScale(Ref<Object> control);
    /// The speed button: toggles double speed while it is granted, and otherwise offers it.
    void pressSpeedControl();
    void showSpeedIcon(bool doubled);
    void SeneceMove(Ref<Partal> partal);
    void MoveChangePos();

    // Starting and ending runs (gamemanger_runs.cpp).
    void InfiniTyTop();
    /// Why the Infinity room cannot be entered now; short enough for its button's label, empty if it can.
    std::string whyNoInfinity() const;
    void ArenaPVP_Start();
    /// Why the chosen arena would refuse a rival's fight now (upright, away from the wall or in a wave, below its
    /// level, no ticket left), short enough for the Challenge button; empty if it would not. The button is drawn from
    /// it, and its press asks it again.
    std::string whyNoChallenge() const;
    void HandPVP_Start();
    void AutoStart(Ref<PVPSCRIPT> script);
    void AutoStart(Ref<InfinityRoom> room);
    void Autostart(Ref<NetworkHunt> hunt, Vec3 InitPosition);
    /// The town.
    void Autostart(Vec3 InitPosition);
    void Autostart(Ref<Scrable> scrable, Vec3 InitPosition);
    void PlayerPosMove(Vec3 Pos);
    void PVP_PreMove(Vec3 Pos);
    void StartPVP();
    void AutoModeS(Ref<Object> button);
    void NextContent();
    void PlayerBackButton();
    void WaveReset();
    /// `Change` means lost.
    void StageSaveComplete(float Time, bool Change);
    /// `Change`: the Wave is left for another content. `Realwave`: a wave was being fought.
    void WaveSaveComplete(float Time, bool Change, bool Lose, bool Realwave);
    /// `Change` means lost.
    void HuntSaveComplete(bool Change);
    /// The hero's last fall in a hunt sends it home, and what it picked up there stays behind.
    void HuntFallComplete();
    void PvPsaveComplete(bool Lose);
    /// Scales the hero down for a match, and restores it.
    void ChaingePVP();
    void ChangeOrigiNal();

    // Windows and HUD buttons (gamemanger_windows.cpp).
    /// Opens the menu window of that name, or closes it if it is open.
    void OpenWindow(const std::string& name);
    /// Why the kingdom's window cannot be opened now: a wave is under way.
    std::string whyNoKingdom() const;
    /// Why the screen cannot be turned now: a match is under way.
    std::string whyNoTurning() const;
    void showTurning();
    /// Leaves the menu windows that are not closed by others, and the result, open.
    void FalseActiveWindow();
    /// A tap on the backdrop: closes whichever menu window is open.
    void closeShownWindows();
    /// Asks whether to go back to the Wave, warning of the loss only while the fight is still on.
    void askToLeave();
    std::string_view leavingTerm() const;
    void MenuOn();
    void IconShow();
    void DefenceManagerWindow(int Num);
    void TargetOn();
    void Postion();
    void MonsterSkill1() { useBossSkill(0); }
    void MonsterSkill2() { useBossSkill(1); }
    void MonsterskillButton(int Number, bool Active);
    void UnitSpwan(int Number);
    void UnitToGo(bool GO);

    // Difficulty and display (gamemanger_settings.cpp).
    void ChnageQuality(int num);
    /// Why that difficulty cannot be chosen now: away from the wall, in a wave, or below its level.
    std::string whyNoDifficulty(int num) const;
    /// Greys the hunts window's difficulties that would refuse, each saying why under its name.
    void showDifficulties();
    /// Also sets `AddGold`.
    std::string ReturnQuality(int num);
    void Qualitychange();
    void cancelDifficulty();
    bool leadsParty() const;
    void PartyQualityChanage(int number);
    /// On is portrait.
    void ResolutionSetting(Ref<hw::Toggle> toggle);
    /// On is 60 frames a second, off 30.
    void JoysticOFF_ON(Ref<hw::Toggle> toggle);
    void CameraChange();

    // State.
    UIItemQuality CurrentQuality{};  ///< the confirmed hunt difficulty
    Content CurrentContent = Content::Wave;
    int TempCurrentQuality = 0;  ///< the previewed one
    CameraMode CamMode = CameraMode::G_waveAuto;
    bool Shakeis = true;
    bool WavIng = false;  ///< a wave is being fought
    std::string PVPNAME;  ///< "ARENA" (the duel), "AUTO" or "DEFENCE"
    bool Toggle = false;  ///< the screen is in portrait
    bool ContentLose = true;
    bool AutoMode = true;
    float AddGold = 1;
    bool MenuOpen = false;
    bool Detail = false;  ///< the inventory is open
    float TimeScaleValue = 0;
    int SumEXP = 0;
    int GOLD = 0;
    int GEM = 0;
    int WindowClickNum = 0;
    bool FirstScen = false;  ///< the Wave has been entered before
    Ref<Partal> CurrentPotal;
    List<float> RelicsValue;                       ///< by relic row
    List<bool> EventValue = List<bool>(2, false);  ///< the gold event and the experience event
    int OriginDamage = 0;                          ///< the hero's own, during a PvP match
    int OriginHP = 0;
    DayilContent dayilContent;
    CharacterAttriBute attriBute;

    List<Enemys_info> Enemys;  ///< also the pool of wave units
    List<Ref<Object>> Ally;
    List<Ref<AllyBoss>> allyBosses = List<Ref<AllyBoss>>(2);

    // Set while the game runs.
    Ref<Object> Player;
    Ref<PlayerInfo> playerInfo;
    Asset<PlayerSpellDatabase> playerSpellDatabase;
    Ref<RealtimeContorll> realtimeContorll;
    Ref<PVPSCRIPT> pvpScript;
    Ref<InfinityRoom> infinityRoom;
    Ref<NetworkHunt> networkHunt;
    Ref<StoryScene> storyScene;
    Ref<DefencePVP> defencePVP;

    // Managers and tables.
    Ref<AchievementUIPopup> achievement;
    Ref<PartyClass> partyClass;
    Ref<DeckUIManager> deckUI;
    Ref<DefenceUIManager> defenceUIManager;
    Ref<SoundManager> soundManager;
    Ref<ContentManager> contentManager;
    Ref<TreasureChest> LootTable;
    Ref<NetworkManager> networkManager;
    Ref<FPSDisplay> fPSDisplay;
    Ref<hw::statData> statData;
    Ref<SceneManagers> sceneManagers;
    Ref<UIManager> uIManager;
    Ref<EnemyManager> enemyManager;
    Ref<HitShake> _CameraShake;
    Ref<ShowDamage> DamageCanvas;
    Ref<RarityColors> rarityColors;
    Asset<UIUnitDataBase> unitDataBase;

    // Windows and panels.
    Ref<Object> SceneMoveUI, CanvasBackGround, _Loading, LevelupWindow, MenuButtonWindow, ImportMenu;
    Ref<Object> WarCenterWindow, ShopWindow, RankWindow, HunterWindow, InventoryWindow, CharacterStatWindow;
    Ref<Object> SkillWindow, ArcheveWindow, OnlineWindow, SettingWindow, MailWindow, RewardWindow, ResultWindow;
    Ref<Object> NoticeWindow, CouponWindow, ChatWindow;
    Ref<Object> LeaveWindow;  ///< asks before a content is left for the Wave
    List<MenuWindow> menuWindows;
    GoodsWindowResult InfinityMisson;
    QualityWindows QualityWindow;
    List<Ref<Image>> QualityImage;
    List<Ref<Text>> InreaseValue;  ///< the level-up's gains: HP, damage, armour
    List<Ref<hw::Toggle>> UITABS;  ///< the kingdom window's tabs
    List<Ref<TextAram>> ARMATEXT;

    // The field and the HUD.
    Ref<Object> Portal, SetTarget;
    Ref<Light> GameLight;
    Userinfos userinfos;
    CastlesHP EnemyCastle, AllyCastle;
    Ref<Text> GoldText, GemText, WaveButtonText, HuntSige_TEXT;
    List<Ref<Text>> GoldTexxt;
    Ref<Object> UnitSpwanButton, MiniMap, DefenceCastle, TimesIcon, StartButton, AUTOBUTTON, JoysticObject;
    Ref<Object> Basock;                ///< children: the normal-speed icon, the double-speed icon, the offer
    Ref<Button> InfinityButton;        ///< the Infinity room's, between waves
    List<Ref<Button>> KingdomButtons;  ///< those that open the kingdom's window
    std::string WaveMaps;              ///< the Wave field's minimap sprite
    List<Ref<Image>> MonsterSkill_Cool;
    List<Ref<Object>> MonsterSkill_BTN;

    // The hero's HUD.
    Ref<Joystick> joystick;
    Ref<Image> AvatarIcon, PlayerHP, PlayerMP, PlayerBackgroundHP, PlayerBackgroundMP, PlayerEXP, BatteryImage;
    Ref<Image> PotionCool, MoveingCoolTime;
    Ref<Text> MoveingCoolText, TTEXP;
    List<Ref<Image>> ComboStackImage, CoolTimeImage;
    List<Ref<Text>> CoolTimeText;

private:
    void enterWave();
    void enterInfinity();
    void enterHunt();
    void enterRaid();
    void enterPvp();
    void enterTown();
    void leaveWaveField();
    void playByHand(const std::string& scene, float lightIntensity);
    void showWaveHud(bool shown);
    void showModeIcon(Object& button) const;
    void abandonContent();
    void refillHero();
    struct ArenaGate {
        int level = 0;    ///< the hero's level that the arena needs
        int tickets = 1;  ///< the day's tickets left for it
    };
    ArenaGate arenaGate() const;
    const MenuWindow* findMenuWindow(std::string_view name) const;
    void showWindow(const MenuWindow& entry);
    void closeWindow(const MenuWindow& entry);
    void prepareInventory();
    void prepareRanking();
    void hideInventoryPanels();
    void useBossSkill(int slot);
    void confirmDifficulty(int number);
    Routine resumeFrameRateManager();

    RoutineHandle Resolution;
    bool heroIsScaled_ = false;
    bool huntIsWon_ = false;  ///< until the next content begins
};

/// The hub of the main scene.
inline Gamemanger& hub() {
    return *Gamemanger::gamemanger;
}

}  // namespace hw
