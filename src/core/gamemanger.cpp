/*
 * Sets up the main scene's hub and keeps its currencies, target lists and relic bonuses. The hub
 * publishes itself as it wakes, then on start wires the hero to the managers and fills the profile
 * panel; entering the first content is a separate call, GameStart. While the game runs, update
 * redraws the buttons that can refuse. The currency setters change a balance and its texts
 * together, so writing GOLD or GEM directly would leave the HUD behind.
 */
#include "core/gamemanger.hpp"

#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/fps_display.hpp"
#include "core/hit_shake.hpp"
#include "core/rarity_colors.hpp"
#include "core/relic_table.hpp"
#include "core/scene_managers.hpp"
#include "core/show_damage.hpp"
#include "core/sound_manager.hpp"
#include "core/stat_data.hpp"
#include "core/text_aram.hpp"
#include "core/treasure_chest.hpp"
#include "core/unit_table.hpp"
#include "defence/deck_ui_manager.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/visuals/sky.hpp"
#include "realtime/realtime_contorll.hpp"
#include "town/achievement_ui_popup.hpp"
#include "town/journal.hpp"

namespace hw {
namespace {

// Stays below the largest 32-bit int, 2,147,483,647, so a capped balance still fits in GOLD.
constexpr int kGoldCap = 2'100'000'000;
constexpr int kGemsSpentAchievement = 5;
// The wait with no relic bonus; _RelicsValue takes a share off it.
constexpr float kPotionCooldown = 30;

}  // namespace

HW_COMPONENT(Gamemanger);

void Gamemanger::describe(Fields& fields) {
    HW_FIELDS(achievement, partyClass, deckUI, defenceUIManager, soundManager, contentManager, LootTable,
              networkManager, fPSDisplay, statData, sceneManagers, uIManager, enemyManager, _CameraShake, DamageCanvas,
              rarityColors, unitDataBase);
    HW_FIELDS(SceneMoveUI, CanvasBackGround, _Loading, LevelupWindow, MenuButtonWindow, ImportMenu, WarCenterWindow,
              ShopWindow, RankWindow, HunterWindow, InventoryWindow, CharacterStatWindow, SkillWindow, ArcheveWindow,
              OnlineWindow, SettingWindow, MailWindow, RewardWindow, ResultWindow, NoticeWindow, CouponWindow,
              ChatWindow, LeaveWindow, menuWindows, InfinityMisson, QualityWindow, QualityImage, InreaseValue, UITABS,
              ARMATEXT);
    HW_FIELDS(Portal, SetTarget, GameLight, userinfos, EnemyCastle, AllyCastle, GoldText, GemText, WaveButtonText,
              HuntSige_TEXT, GoldTexxt, UnitSpwanButton, MiniMap, DefenceCastle, TimesIcon, StartButton, AUTOBUTTON,
              JoysticObject, Basock, InfinityButton, KingdomButtons, WaveMaps, MonsterSkill_Cool, MonsterSkill_BTN);
    HW_FIELDS(joystick, AvatarIcon, PlayerHP, PlayerMP, PlayerBackgroundHP, PlayerBackgroundMP, PlayerEXP, BatteryImage,
              PotionCool, MoveingCoolTime, MoveingCoolText, TTEXP, ComboStackImage, CoolTimeImage, CoolTimeText);

    // ChangeContent is overloaded, so the cast picks the version that takes a name; the bare
    // member would be ambiguous.
    fields.operation("ChangeContent", this,
                     static_cast<void (Gamemanger::*)(const std::string&)>(&Gamemanger::ChangeContent));
    HW_OPERATIONS(goHome, setTimeScale, pressSpeedControl, MoveChangePos, InfiniTyTop, ArenaPVP_Start, AutoModeS,
                  NextContent, PlayerBackButton, OpenWindow, FalseActiveWindow, closeShownWindows, askToLeave, MenuOn,
                  IconShow, DefenceManagerWindow, TargetOn, Postion, MonsterSkill1, MonsterSkill2, UnitSpwan, UnitToGo,
                  ChnageQuality, Qualitychange, cancelDifficulty, ResolutionSetting, JoysticOFF_ON);
}

void Gamemanger::awake() {
    // hub() dereferences this pointer without a test, so it has to be set before another component
    // asks for the hub.
    gamemanger = this;
}

void Gamemanger::update() {
    // The rule is asked only while the button is on screen, which spares the work each frame for a
    // hidden one.
    if (InfinityButton && InfinityButton->object().activeInTree())
        showReadiness(*InfinityButton, "Hud.Infinity", whyNoInfinity());
    if (HunterWindow && HunterWindow->activeInTree()) showDifficulties();
    for (const Ref<Button>& kingdom : KingdomButtons)
        if (kingdom && kingdom->object().activeInTree()) showReadiness(*kingdom, "Hud.Kingdom", whyNoKingdom());
    showTurning();
}

void Gamemanger::start() {
    reseedFromClock();
    realtimeContorll = sceneManagers->get<RealtimeContorll>();
    // Has to precede RunSelectTargetAble and CharacterInit below, which use it.
    playerInfo = Player->get<PlayerInfo>();
    fPSDisplay->Target = Player;
    fPSDisplay->TargetMarker = SetTarget;
    fPSDisplay->RunSelectTargetAble(playerInfo);
    AllyAdd(Player);
    // One zero for each relic row. Until this has run the list is empty, and _RelicsValue and
    // getRelicsvalue index it without a range check.
    RelicsValue.assign(uIManager->costumeManager->relicsDatabase->Relics.size(), 0.f);
    playerInfo->CharacterInit();
    sceneManagers->init();
    Qualitychange();

    userinfos.Level->setText(std::to_string(playerInfo->Level));
    // A hero who has not yet named the kingdom shows the nickname alone.
    const std::string& kingdom = networkManager->MyID;
    userinfos.Id->setText(kingdom.empty() ? networkManager->MyNickname : kingdom + "-" + networkManager->MyNickname);
    userinfos.Job->setText(UserinfoLocal());
    WaveButtonText->setText(term("WAVE START"));
}

void Gamemanger::GameStart() {
    // CurrentContent is initialised to Wave, so that is what opens unless it was changed
    // beforehand.
    ChangeContent(CurrentContent);
}

void Gamemanger::AllyAdd(Ref<Object> ally) {
    if (!Ally.contains(ally)) Ally.push_back(ally);
}

void Gamemanger::EnemyAdd(Enemys_info entry) {
    // Only the object is compared. The same object under a second name is not added, and the entry
    // keeps its first name.
    if (std::ranges::find(Enemys, entry.Enemys, &Enemys_info::Enemys) == Enemys.end())
        Enemys.push_back(std::move(entry));
}

void Gamemanger::setGold(int num) {
    // The sum saturates before the cap applies: at 2,099,999,990, adding 50 gives 2,100,000,040,
    // which is cut to 2,100,000,000. Only the upper end is limited here.
    GOLD = std::min(saturatedSum(GOLD, num), kGoldCap);
    const std::string shown = GetThousandCommaText(GOLD);
    GoldText->setText(shown);
    for (const Ref<Text>& text : GoldTexxt) text->setText(shown);
}

void Gamemanger::setGem(int num) {
    // Only spending counts towards the achievement, as a positive amount: -30 adds 30. A plain
    // minus would overflow for the lowest int.
    if (num < 0) Journal::journal->Increment(kGemsSpentAchievement, saturatedDifference(0, num));
    GEM = saturatedSum(GEM, num);
    GemText->setText(GetThousandCommaText(GEM));
}

void Gamemanger::_RelicsValue(int num, float Values) {
    // Values is a fraction of the base wait: 0.2 gives 30 - 30 * 0.2 = 24. It is worked out from
    // the base each time, so repeated calls replace the bonus and do not stack.
    if (num == RelicRow::kPotion) playerInfo->PotionCool = kPotionCooldown - kPotionCooldown * Values;
    RelicsValue[num] = Values;
}

}  // namespace hw
