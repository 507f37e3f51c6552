// Runs and their results, the journeys between contents, the camera and the settings.
#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/fps_display.hpp"
#include "core/hit_shake.hpp"
#include "core/pooled_feedback.hpp"
#include "core/scene_managers.hpp"
#include "core/show_damage.hpp"
#include "core/sound_manager.hpp"
#include "core/text_aram.hpp"
#include "heroes/player_info.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/camera.hpp"
#include "platform/visuals/screen.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_hunt.hpp"
#include "raid/network_huntwave.hpp"
#include "support/game/wave_field_test.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

// Drives the running game through `player` as a person would, then compares what is on screen with
// the state behind hub(), battle() and canvas(). Helpers hit units directly where waiting for the
// fight would take long, and arriveIn() is the shared check after a change of content. The
// fixtures further down derive from this one to repeat a scenario upright or in another language.
class Contents : public WaveFieldTest {
protected:
    // Keeps the base's setup from running, so a test picks its own level, wave and purse. No game
    // is started until the test calls startWithSoldiers() or player.startAs().
    void SetUp() override {}

    // The wave is set only after startAs() and before the swordsman is placed, so a following
    // press of WaveMenu/Start runs the wave asked for.
    void startWithSoldiers(int level = 1, int wave = 1) {
        player.startAs({.userName = "Ann", .level = level});
        battle().CurrentWave = wave;
        hub().defenceUIManager->UnitBaseBatch(kSoldierSlot, kSwordsman, 0);
    }

    static ShowDamage& canvas() { return *hub().DamageCanvas; }

    // What the current run has earned of one material but not yet paid out. A material without an
    // entry counts as 0, so callers need not care whether anything has dropped yet.
    static int pending(std::string_view material) {
        const auto found = std::ranges::find(canvas().saveRewards, material, &SaveReward::Name);
        return found == canvas().saveRewards.end() ? 0 : found->Num;
    }

    // Counts the slots for which ConfirmItem() is false. Tests compare the count before and after,
    // so whatever the player starts with does not matter.
    static auto itemsInBag() {
        return std::ranges::count_if(hub().uIManager->Inventory, [](const auto& slot) { return !slot->ConfirmItem(); });
    }

    // Asks for the active flag and not for the list's size, since entries of Ge_damage can be
    // switched off and still be in the list.
    static bool showsNumbers() {
        return std::ranges::any_of(canvas().Ge_damage,
                                   [](const auto& number) { return number->object().activeSelf(); });
    }
    static bool showsBars() { return std::ranges::any_of(canvas().BarHP, &Object::activeSelf); }

    static void strikeDownEnemies() {
        // Loops over a copy of the list, because a lethal blow may change hub().Enemys while the
        // loop is still running over it. Enemies not on the field are passed over.
        for (const Enemys_info& enemy : List<Enemys_info>(hub().Enemys)) {
            if (isOnField(enemy.Enemys)) hit(*enemy.Enemys->get<AllUniOBJ>(), kLethal);
        }
    }

    /// Once the windows have sprung open.
    void look(const std::string& name) {
        // 0.4 seconds let the opening movement end, so that flaws() and the picture judge the
        // window at rest. An EXPECT does not stop the test, so the picture is taken even when a
        // flaw is found.
        player.wait(0.4s);
        EXPECT_EQ(player.flaws(), "") << name;
        player.shot(name);
    }

    /// Waits for the journey's end, with nothing of the last content left over.
    void arriveIn(Content content, const std::string& scene) {
        // The content and the scene must both have changed before the wait ends; either alone
        // would let the checks below run in the middle of the journey.
        player.waitUntil([&] { return hub().CurrentContent == content && scenes().isLoaded(scene); }, 10s, scene);
        // The fade and the loading screen outlast the change of scene and cover what is checked
        // next, so they must be gone first.
        player.waitUntil([] { return !hub().sceneManagers->Fade->activeSelf() && !hub()._Loading->activeSelf(); });
        // Exactly one of the four may be loaded. `scene` has to be spelled like its entry here, or
        // its own check fails.
        for (const char* other : {"WaveScene", "StoryMode", "Infinity", "HuntScene"})
            EXPECT_EQ(scenes().isLoaded(other), other == scene) << other;

        // The wave is the odd one out: it has the menu, the view over the field and the faster
        // clock, while the other contents show the joystick and run at speed 1.
        const bool isWave = content == Content::Wave;
        EXPECT_EQ(player.isShown("WaveMenu/Start"), isWave);
        EXPECT_EQ(player.isShown("Hud/Joystick"), !isWave);
        EXPECT_EQ(player.isShown("InfinityMission"), content == Content::Infinity);
        EXPECT_EQ(overlooksField(hub().CamMode), isWave);
        EXPECT_EQ(hub().ReturnTimes(), isWave ? kWaveSpeed : 1);
    }

    // The name of the clip the music source holds. It tells which piece was chosen, not whether it
    // can be heard.
    static std::string music() { return hub().soundManager->MusicSource->clip.name(); }
};

TEST_F(Contents, WonWaveIsCreditedAndTheNextStartsAfterTenSeconds) {
    startWithSoldiers(1, 5);
    // Called before the wave is started, because the test presses Start only once and expects the
    // following wave to begin without a second press.
    hub().contentManager->Check();
    player.click("WaveMenu/Start");
    // Waits for a number before the test deals any blow itself, so that the first one seen comes
    // from the game's own fighting.
    player.waitUntil(showsNumbers, 30s, "a damage number");
    int gold = 0;
    bool sawBar = false;
    // The condition also does the fighting: each poll scratches the enemies and then kills them.
    // WavIng is asked first, so once the wave is over `gold` keeps the sum of the last poll and is
    // not read again after the payout.
    player.waitUntil(
        [&] {
            if (!hub().WavIng) return true;
            for (const Enemys_info& enemy : hub().Enemys) {
                // A blow of 1 leaves a strong enough enemy alive but hurt, which gives its bar a
                // reason to appear. The bars are looked at before strikeDownEnemies(), as a dead
                // enemy has none.
                if (isOnField(enemy.Enemys)) hit(*enemy.Enemys->get<AllUniOBJ>(), 1);
            }
            sawBar |= showsBars();
            strikeDownEnemies();
            gold = pending("GOLD");
            return false;
        },
        120s, "the victory");
    EXPECT_TRUE(sawBar);
    EXPECT_GT(gold, 0);
    // A victory pays the pending sum in full, unlike a defeat, which pays half. The comparison
    // relies on the player having started without gold.
    EXPECT_EQ(hub().getGold(), gold);
    EXPECT_GT(hub().playerInfo->Level, 1);
    EXPECT_EQ(player.reads("WaveText"), "Wave 6");
    // Taken before any window is opened, so the looks, clicks and waits below count towards the
    // ten seconds and must not put the next wave off.
    const double wonAt = Time::time();

    look("result-victory");
    EXPECT_TRUE(player.canClick("ResultWindow/AutoNext"));
    player.click("ResultWindow/Reward0");
    look("result-reward");
    player.press("Escape");
    // Two looks of 0.4 seconds and these 3 stay well below ten, so the next wave has not begun and
    // a number or bar still showing would be left over from the last one.
    player.wait(3s);
    EXPECT_FALSE(showsNumbers() || showsBars());

    player.waitUntil([] { return hub().WavIng; }, 15s, "the next wave");
    EXPECT_NEAR(Time::time() - wonAt, 10, 0.1);
    EXPECT_FALSE(player.isShown("ResultWindow"));
}

TEST_F(Contents, UprightTheToastsOverAWindowLeaveTheHeroAndMenuButtonsInSight) {
    player.startAs({.userName = "Ann", .level = 30});
    player.turnUpright();
    player.openMenu("Achievements");
    // Three notices are raised at once while the window is open, so the check covers a stack of
    // them and not just the first place.
    for (const char* line : {"MOVE_WAVE", "CURRENT_WAVE", "UP_MATERIAL"}) hub().toast(line);
    player.wait(0.5s);
    int shown = 0;
    for (const Ref<TextAram>& toast : hub().ARMATEXT) {
        // Notices that are hidden cannot cover a button, so they are skipped. The count then
        // guards against passing without having compared anything.
        if (!player.isShown(Ref<Object>(toast->object()))) continue;
        ++shown;
        for (const char* button : {"Hud/HeroMenu", "Hud/Menu"})
            EXPECT_FALSE(player.overlap(Ref<Object>(toast->object()), button))
                << toast->AramText->text() << " " << button;
    }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(player.flaws(), "");
    player.shot("toasts-upright-over-a-window");
}

TEST_F(Contents, FourLostWavesPayInPartAndStepBackThreeTimes) {
    startWithSoldiers(30, 20);
    player.click("WaveMenu/Start");
    // The wave expected after each loss: 20 becomes 19, 18 and 17, and the fourth loss stays at
    // 17. Start is pressed only once, before the loop; Continue leads into the next round.
    for (const int waveAfter : {19, 18, 17, 17}) {
        // Gold and experience add up over the rounds, so each round is measured against its own
        // starting values.
        const int gold = hub().getGold();
        const float experience = hub().playerInfo->CURRENT_EXP;
        // Odd and tiny sums show the rounding. Half of 101 gold is 50.5 and pays 50, half of 1 gem
        // pays 0, and 99 experience pays 69, which fits 70 percent (69.3) rounded down.
        canvas().ConfirmResource(Resource::ETC, "GOLD", 101);
        canvas().ConfirmResource(Resource::ETC, "GEM", 1);
        hub().setExp(99);
        hit(*battle().castleUnit, kLethal);

        look(fmt::format("result-defeat-{}", battle().CurrentWaveMaxMin));
        EXPECT_TRUE(player.isShown("ResultWindow/Defeat"));
        EXPECT_EQ(hub().getGold() - gold, 50);
        // Compared with 0 and not with a difference: no round's single gem may get through, so the
        // total stays empty throughout.
        EXPECT_EQ(hub().getGem(), 0);
        EXPECT_EQ(hub().playerInfo->CURRENT_EXP - experience, 69);
        EXPECT_EQ(player.reads("ResultWindow/Sums/Experience/Text"), "EXP\n69") << "what was given is what is shown";
        EXPECT_EQ(battle().CurrentWave, waveAfter);
        EXPECT_EQ(player.reads("WaveText"), fmt::format("Wave {}", waveAfter));
        player.click("ResultWindow/Continue");
        // The castle has to be restored by Continue, or the next round's blow would fall on one
        // that is already down.
        EXPECT_EQ(battle().castleUnit->getHP(), 1);
    }
    EXPECT_EQ(player.find("Defeat/Advice")->get<Text>()->text(), term("LoseWave2"));
}

// The lower end of stepping back: a loss at wave 1 must leave 1 and not lead to wave 0.
TEST_F(Contents, ALostFirstWaveIsFoughtAgain) {
    startWithSoldiers(1, 1);
    player.click("WaveMenu/Start");
    hit(*battle().castleUnit, kLethal);
    EXPECT_TRUE(player.isShown("ResultWindow/Defeat"));
    EXPECT_EQ(battle().CurrentWave, 1);
    EXPECT_EQ(player.reads("WaveText"), "Wave 1");
    EXPECT_EQ(player.find("Defeat/Advice")->get<Text>()->text(), term("LoseWave2"));
}

// A spell's key held as the castle falls, and the keys pressed after, act on nothing behind the result.
TEST_F(Contents, KeysActOnNothingBehindTheResultOfALostWave) {
    startWithSoldiers(30, 20);
    player.click("WaveMenu/Start");
    player.click("Actions/Mode");
    PlayerInfo& hero = *hub().playerInfo;
    // Looks at the cooldowns as well as at the running action, so a spell that was cast and
    // finished between two checks still gives itself away.
    const auto heroIsIdle = [&] {
        return !hero.SkillAction && std::ranges::all_of(hero.Skill_Cool, [](float left) { return left <= 0; });
    };
    // Spells cast before the mode was changed may still be cooling down. Waiting for a clean start
    // means that a cooldown seen later was caused by the keys under test.
    player.waitUntil(heroIsIdle);
    // The key goes down before the castle falls and comes up only once the result is shown, so
    // neither the held key nor its release may cast behind the window.
    player.holdKey("1");
    hit(*battle().castleUnit, kLethal);
    player.waitUntilShown("ResultWindow/Defeat");
    player.releaseKey("1");
    // Measured after the result is up. With W held for one second the hero may drift less than 0.5
    // from here, and after the window closes the same second must carry him more than 2.
    const Vec3 start = hero.position();
    for (const char* key : {"Space", "2"}) player.press(key);
    player.holdKey("W");
    player.wait(1s);
    player.releaseKey("W");
    EXPECT_LT(distance(hero.position(), start), 0.5f);
    EXPECT_TRUE(heroIsIdle());

    player.click("ResultWindow/Close");
    // The same key for the same time, now without the window. Without this half the test would
    // also pass if W did nothing at all.
    player.holdKey("W");
    player.wait(1s);
    player.releaseKey("W");
    EXPECT_GT(distance(hero.position(), start), 2.f) << "the keys move the hero again";
}

TEST_F(Contents, BarsFollowABossAndDrainOnAWeakCastleUntilItFalls) {
    startWithSoldiers(1, 50);
    player.click("WaveMenu/Start");
    // Wave 50 brings a boss, but not at once; the pointer below may only be taken when one of
    // WaveBoss stands on the field.
    player.waitUntil([] { return std::ranges::any_of(battle().WaveBoss, isOnField); }, 20s, "the boss");
    const Ref<DefenceUnit> boss = (*std::ranges::find_if(battle().WaveBoss, isOnField))->get<DefenceUnit>();
    // Finds the bar by place, not by owner: any active bar within 0.5 of the point over the boss's
    // head counts.
    const auto barOverBoss = [&] {
        return std::ranges::any_of(canvas().BarHP, [&](const Ref<Object>& bar) {
            return bar->activeSelf() && distance(bar->position(), boss->overhead()) < 0.5f;
        });
    };
    // Half of OriHP hurts the boss without killing it. The two seconds give it time to move, so
    // the bar must have followed it rather than stayed where the blow fell.
    hit(*boss, boss->OriHP / 2);
    player.wait(2s);
    EXPECT_TRUE(barOverBoss());
    hit(*boss, kLethal);
    // Asked without a wait in between: the bar has to go with the death itself and not at some
    // later frame.
    EXPECT_FALSE(barOverBoss());

    // With only 400 health the enemies can bring the castle down by themselves within the test's
    // time, so the draining bar and the defeat come from real blows.
    battle().castleUnit->init({.HP = 400});
    player.waitUntil([] { return hub().AllyCastle.Ca_Bar->fill() < 1; }, 90s, "the castle to be struck");
    player.shot("wave-50");
    player.waitUntilShown("ResultWindow/Defeat", 60s);
    EXPECT_FALSE(showsBars());
    player.click("ResultWindow/Continue");
    // Continue must refill the bar too, not just the castle behind it.
    EXPECT_EQ(hub().AllyCastle.Ca_Bar->fill(), 1);
}

TEST_F(Contents, TownAndBackLeavesNothingOverAndTheArchersShootAgain) {
    startWithSoldiers();
    // Standing on the portal is enough to be asked about the journey; tapping it is tested
    // separately below.
    hub().PlayerPosMove(hub().Portal->position());
    player.waitUntilShown("SceneMoveUI");
    look("portal");
    player.click("SceneMoveUI/Yes");
    arriveIn(Content::StoryMode, "StoryMode");
    // The run that was left is summed up after the arrival. Nobody closes this window: it has to
    // go by itself within four seconds.
    EXPECT_TRUE(player.isShown("ResultWindow/Departure"));
    look("result-departure");
    player.waitUntilHidden("ResultWindow", 4s);
    look("town");

    player.click("Hud/LeaveTown");
    arriveIn(Content::Wave, "WaveScene");
    EXPECT_EQ(music(), "WaveIdle");
    player.click("WaveMenu/Start");
    // Looked up after the return from town, so the wait is for an archer of the field as it is
    // now. Being active in the tree means that the arrow and everything above it are switched on.
    const Ref<CastleUnitArcher> archer = battle().CastleArrow[0];
    player.waitUntil([&] { return archer->Arrow[0]->object().activeInTree(); }, 20s, "an arrow");
}

// A new player in Auto finds the town by tapping its portal, and walks with the keys, which take manual control.
TEST_F(Contents, ATappedPortalOffersItsJourneyAndAMoveKeyTakesControlFromAuto) {
    startWithSoldiers();
    // The rest means nothing unless the game begins in Auto, so the test stops here if it does
    // not.
    ASSERT_TRUE(hub().AutoMode);
    const Vec3 start = hub().Player->position();
    player.holdKey("up");
    player.wait(1s);
    player.releaseKey("up");
    EXPECT_FALSE(hub().AutoMode);
    EXPECT_TRUE(player.isShown("Mode/Manual") && player.isShown("Hud/Joystick"));
    EXPECT_GT(distance(hub().Player->position(), start), 1.f);

    // Behind a window a key moves nobody and leaves the mode alone.
    player.click("Mode");
    ASSERT_TRUE(hub().AutoMode);
    player.openMenu("Settings");
    player.press("up");
    EXPECT_TRUE(hub().AutoMode);
    player.click("SettingWindow/Close");

    // On its sign over it as well as on its whirl.
    player.clickInWorld(hub().Portal->position() + Vec3(0, 5, 0));
    player.waitUntilShown("SceneMoveUI", 1s);
    player.click("SceneMoveUI/No");
    player.clickInWorld(hub().Portal->position());
    player.waitUntilShown("SceneMoveUI", 1s);
    // The message is put together from two translated terms, the question's text and then the name
    // of the destination.
    EXPECT_EQ(player.reads("SceneMoveUI/Message"), term("MovePortalPos") + term("StoryMode"));
    player.click("SceneMoveUI/Yes");
    arriveIn(Content::StoryMode, "StoryMode");
}

/// The hero's menu and the side menu fold out below their buttons, clear of the battle's status and of each other.
class FoldOutMenus : public Contents, public testing::WithParamInterface<bool> {};

TEST_P(FoldOutMenus, LeaveTheStatusAndEachOtherInSight) {
    const bool upright = GetParam();
    startWithSoldiers();
    if (upright) player.turnUpright();
    player.click("Hud/HeroMenu");
    player.wait(0.4s);
    // The wave's number and the castle's bar are what a player must keep in view during a fight,
    // whichever way the screen is turned.
    for (const char* status : {"Status/Wave", "Status/AllyCastleBar"})
        EXPECT_FALSE(player.overlap("Hud/IconMenu/Icons", status)) << status << (upright ? " upright" : "");
    EXPECT_EQ(player.flaws(), "");
    player.shot(upright ? "hero-menu-tall" : "hero-menu");
    player.click("Hud/Menu");
    player.wait(0.4s);
    EXPECT_FALSE(player.overlap("Hud/SideMenu", "Status/Wave"));
    for (const char* tile : {"Online", "Shop"}) {
        const std::string path = std::string("Hud/IconMenu/Icons/") + tile;
        // A tile may either be hidden or stand clear of the side menu; overlapping counts only
        // while the tile can be seen.
        EXPECT_FALSE(player.isShown(path) && player.overlap("Hud/SideMenu", path)) << tile;
    }
    EXPECT_EQ(player.flaws(), "");
    player.shot(upright ? "side-menu-tall" : "side-menu");
    player.click("Hud/HeroMenu");  // and back: the side menu folds away
    player.wait(0.4s);
    EXPECT_FALSE(player.isShown("Hud/SideMenu") && player.overlap("Hud/SideMenu", "Hud/IconMenu/Icons/Shop"));
    // After both menus have been folded in and out, the way through them to a window must still
    // work.
    player.openMenu("Settings");
    EXPECT_TRUE(player.isShown("SettingWindow"));
}

// The empty first argument leaves the instances without a name prefix. Each test of the fixture
// runs twice, with false for wide and true for upright.
INSTANTIATE_TEST_SUITE_P(, FoldOutMenus, testing::Bool());

TEST_F(Contents, DeathInTheInfinityRoomPaysHalfTheGoldAndLeadsHome) {
    startWithSoldiers(30);
    player.click("WaveMenu/Infinity");
    arriveIn(Content::Infinity, "Infinity");
    EXPECT_EQ(music(), "Infinity");
    canvas().ConfirmResource(Resource::ETC, "GOLD", 100);
    // Counted before the drop, so the comparison at the end shows that what fell in the room is
    // not kept after the death.
    const int items = itemsInBag();
    canvas().Request_Infinity(InfinityPart::AllKill);
    look("infinity-drop");

    // In spite of its name, this is the call that ends the run here: the defeat appears after it
    // without any blow being dealt.
    hub().playerInfo->ResetObject();
    player.waitUntilShown("ResultWindow/Defeat");
    // The screen also fades on death, and the fade would lie over the picture of the result.
    player.waitUntil([] { return !hub().sceneManagers->Fade->activeSelf(); });
    look("infinity-lost");
    player.click("ResultWindow/Home");
    arriveIn(Content::Wave, "WaveScene");
    EXPECT_EQ(music(), "WaveIdle");
    // 100 gold were earned in the room and half arrives. The check waits until the hero is home,
    // so the journey may neither lose the sum nor pay it twice.
    EXPECT_EQ(hub().getGold(), 50);
    EXPECT_EQ(itemsInBag(), items);
    EXPECT_FALSE(hub().playerInfo->isDeath);
}

TEST_F(Contents, HuntBossDropsItemsThatReachTheBagForOneTicket) {
    player.startAs({.userName = "Ann", .level = 80});
    const auto items = itemsInBag();
    player.click("WaveMenu/Hunts");
    // The level asked for grows by 40 with each difficulty: 40 at first, 80 after Difficulty1 is
    // chosen, 120 for Difficulty2. A hero of level 80 therefore just meets the second and not the
    // third.
    EXPECT_EQ(player.reads("HuntLevel1/Needs"), "Required level: 40");
    // A difficulty above the hero's level is greyed, its name and its level on it; one at its level is not.
    EXPECT_FALSE(player.canClick("Difficulty2"));
    EXPECT_EQ(player.reads("Difficulty2/Label"), "Normal\nNeeds level 120");
    EXPECT_TRUE(player.canClick("Difficulty1"));
    player.click("Difficulty1");
    player.click("DifficultyWindow/Yes");
    EXPECT_EQ(player.reads("HuntLevel1/Needs"), "Required level: 80") << "the difficulty asks for more";
    player.click("HuntLevel1");
    look("hunt-level");
    player.click("HuntDetail/Enter");
    arriveIn(Content::Hunt, "HuntScene");
    EXPECT_EQ(hub().CurrentQuality, UIItemQuality::Common);
    NetworkHuntwave& area = *hub().networkHunt->networkHuntwave;
    // Waits for the monsters and also for the result of the run just left to disappear, or that
    // old window could be taken for the victory below.
    player.waitUntil([&] { return area.EnemysNumber > 0 && !player.isShown("ResultWindow"); }, 30s, "the monsters");

    // Summons the boss directly instead of clearing the monsters first, which keeps the test
    // short.
    area.BossSommon();
    player.waitUntil([&] { return area.BOSS[1]->object().activeInTree(); }, 10s, "the boss");
    hit(*area.BOSS[1], kLethal);
    player.waitUntilShown("ResultWindow/Victory");
    look("hunt-won");
    // Each item that drops gets a label, so two active labels have to match the two items gained
    // in the bag.
    EXPECT_EQ(std::ranges::count_if(canvas().ItemParent->childList(), &Object::activeSelf), 2) << "labels";
    EXPECT_EQ(itemsInBag(), items + 2);
    EXPECT_EQ(hub().dayilContent.Hunt, 9);

    player.click("ResultWindow/Home");
    arriveIn(Content::Wave, "WaveScene");
    // Asked a second time after the way home, since neither the victory nor the journey back may
    // take another ticket.
    EXPECT_EQ(hub().dayilContent.Hunt, 9);
}

TEST_F(Contents, WithNoHuntTicketLeftEnterIsGreyedAndSaysSo) {
    player.startAs({.userName = "Ann", .level = 80});
    hub().dayilContent.Hunt = 0;
    player.click("WaveMenu/Hunts");
    player.click("HuntLevel0");
    EXPECT_FALSE(player.canClick("HuntDetail/Enter"));
    EXPECT_EQ(player.reads("HuntDetail/Enter/Label"), term("Hunt.NoTicket"));
    // Pressed only if the button wrongly allows it. Then the hero would set off and the check of
    // the content would fail as well, which shows that the ticket rule itself was passed over.
    if (player.canClick("HuntDetail/Enter")) player.click("HuntDetail/Enter");
    EXPECT_EQ(player.flaws(), "");
    EXPECT_EQ(hub().CurrentContent, Content::Wave);

    player.click("HuntDetail/Close");
    // The ticket is given while the detail is closed, so the label is judged on a window that was
    // opened with it.
    hub().dayilContent.Hunt = 1;
    player.click("HuntLevel0");
    EXPECT_EQ(player.reads("HuntDetail/Enter/Label"), term("Hunt.Enter"));
    player.click("HuntDetail/Enter");
    arriveIn(Content::Hunt, "HuntScene");
}

TEST_F(Contents, TheTargetPanelTakesNoMonsterOfAHuntThatIsGone) {
    player.startAs({.userName = "Ann", .level = 80});
    player.click("WaveMenu/Hunts");
    player.click("Difficulty1");
    player.click("DifficultyWindow/Yes");
    player.click("HuntLevel1");
    player.click("HuntDetail/Enter");
    arriveIn(Content::Hunt, "HuntScene");
    NetworkHuntwave& area = *hub().networkHunt->networkHuntwave;
    player.waitUntil([&] { return area.EnemysNumber > 0 && !player.isShown("ResultWindow"); }, 30s, "the monsters");
    // As a member who joins late lays down those that the host has killed: they lie there unhurt.
    area.EnemyDestory();
    DefenceUnit& monster = *area.Enemys[0];
    // The body must still be there. If it had vanished, the panel would stay hidden for that
    // reason and the test would prove nothing.
    ASSERT_TRUE(monster.object().activeInTree());
    hub().PlayerPosMove(monster.position() + Vec3{2, 0, 0});
    player.wait(1s);
    player.click("Actions/Target");
    // The button looks for a target near the hero, who was put 2 units from the body; this call
    // then offers the body outright. Neither way may open the panel.
    hub().fPSDisplay->TargetChange(monster.object());
    player.wait(0.1s);
    EXPECT_FALSE(player.isShown("TargetPanel"));
}

TEST_F(Contents, StartsAreRefusedWithTheirReason) {
    startWithSoldiers(24);
    // Takes one of the hub's start methods, calls it directly and expects its reason to be seen
    // within a second while the hero stays in the wave.
    const auto expectRefusal = [&](void (Gamemanger::*start)(), const std::string& reason) {
        (hub().*start)();
        player.waitToSee(reason, 1s);
        EXPECT_EQ(hub().CurrentContent, Content::Wave);
        // Sends the notices away after each refusal. Otherwise the second of two equal reasons,
        // such as "Between waves" below, could be met by the notice of the first.
        for (const Ref<TextAram>& toast : hub().ARMATEXT) toast->Bye();
    };
    // The presses say what the buttons drawn from the same rules say.
    gateway().pvp_Kind = "AUTO";
    expectRefusal(&Gamemanger::ArenaPVP_Start, "From level 25");
    hub().playerInfo->Level = 25;
    // The level is now high enough, so the missing ticket is the next reason in line. It stays at
    // 0 to the end, yet during a wave the reason given is "Between waves", so that one is checked
    // before the ticket.
    hub().dayilContent.Auto = 0;
    expectRefusal(&Gamemanger::ArenaPVP_Start, "No tickets today");
    // The Infinity room's button, below its level and in a party.
    hub().playerInfo->Level = 9;
    // The button follows the hero's level by itself; a tenth of a second gives it the frames to do
    // so before it is read.
    player.wait(0.1s);
    EXPECT_FALSE(player.canClick("WaveMenu/Infinity"));
    EXPECT_EQ(player.reads("WaveMenu/Infinity/Label"), "Needs level 10");
    hub().playerInfo->Level = 25;
    // At level 25 the level is no longer in the way, so the party is the one reason left, and the
    // button must open again once it is gone.
    hub().partyClass->PartyManager.Parting = true;
    player.wait(0.1s);
    EXPECT_EQ(player.reads("WaveMenu/Infinity/Label"), "In a party");
    EXPECT_EQ(player.flaws(), "");
    hub().partyClass->PartyManager.Parting = false;
    player.wait(0.1s);
    EXPECT_TRUE(player.canClick("WaveMenu/Infinity"));
    // From here on a wave is running, which blocks the arena, the Infinity room and the kingdom
    // with the same words.
    player.click("WaveMenu/Start");
    expectRefusal(&Gamemanger::ArenaPVP_Start, "Between waves");
    expectRefusal(&Gamemanger::InfiniTyTop, "Between waves");
    // The kingdom's window opens between waves only; the menu's tile says so while one runs.
    player.click("Hud/Menu");
    EXPECT_FALSE(player.canClick("Hud/SideMenu/Kingdom"));
    EXPECT_EQ(player.reads("Hud/SideMenu/Kingdom/Label"), "Between waves");
    EXPECT_EQ(player.flaws(), "");
    player.click("Hud/Menu");
}

TEST_F(Contents, TappedEnemyIsTrackedAndBlowsShakeTheFollowingCamera) {
    player.startAs();
    player.click("Actions/Mode");
    EXPECT_EQ(hub().CamMode, CameraMode::G_PlayerFllow);
    // A practice enemy 2.5 units beside the hero, near enough for the held attack further down to
    // reach it.
    const Ref<DefenceUnit> enemy = dummyAt(hub().Player->position() + Vec3{2.5f, 0, 0});
    player.wait(1s);
    // Aims one unit above the feet, at the body, where a player would tap.
    player.clickInWorld(raised(enemy->position(), 1));
    EXPECT_EQ(player.reads("TargetPanel/Name"), term(enemy->Name));
    // A quarter of the dummy's health, so the panel has to read 75%.
    hit(*enemy, kDummyHp / 4);
    look("manual");
    EXPECT_EQ(player.reads("TargetPanel/Share"), "75%");

    player.holdKey("attack");
    // A blow that lands nearly stops the clock for a moment. Falling below 0.1 shows the stop;
    // after the shake the scale must be back at kWaveSpeed and not at 1.
    player.waitUntil([] { return Time::scale() < 0.1f; }, 5s, "the hit-stop");
    EXPECT_TRUE(hub()._CameraShake->isPlaying);
    player.releaseKey("attack");
    player.waitUntil([] { return !hub()._CameraShake->isPlaying; });
    EXPECT_EQ(Time::scale(), kWaveSpeed);

    // Turning the screen swaps the following camera's wide mode for its upright one, and the enemy
    // that was being fought must still be in view.
    player.turnUpright();
    EXPECT_EQ(hub().CamMode, CameraMode::S_PlayerFllow);
    look("manual-portrait");
    EXPECT_TRUE(Camera::main()->sees(enemy->position()));
    // The panel lets go of a dead enemy at once, while its body still lies there, and takes it back from nobody.
    hit(*enemy, kLethal);
    player.wait(0.1s);
    // The body is still active, so the panel closes because the enemy is dead and not because its
    // object went away.
    ASSERT_TRUE(enemy->object().activeSelf());
    EXPECT_FALSE(player.isShown("TargetPanel"));
    hub().fPSDisplay->TargetChange(enemy->object());
    player.wait(0.1s);
    EXPECT_FALSE(player.isShown("TargetPanel"));
}

TEST_F(Contents, WaveViewShowsTheFirstSlotsAndPointsToAHeroBeyondIt) {
    player.startAs();
    Interface& interface = world().system<Interface>();
    for (int slot = 0; slot < 10; ++slot) {
        const Vec2 point = Camera::main()->worldToScreen(battle().TowerPos[slot]->position());
        // The camera answers in pixels and the interface expects its own units, hence the
        // division. No hit means that no control lies over the slot.
        EXPECT_FALSE(interface.hitTest(point / interface.pixelsPerUnit())) << "slot " << slot << " is covered";
    }
    look("wave-view");
    EXPECT_FALSE(player.isShown("HeroPointer/Right"));

    // Puts the hero far to the right of the view, and MoveStop() keeps him there, so only moving
    // the view can bring him back into sight.
    hub().PlayerPosMove({80, 0, 22});
    hub().playerInfo->MoveStop();
    look("hero-pointer");
    EXPECT_TRUE(player.isShown("HeroPointer/Right"));
    // Dragging 100 to the left pulls the field along and the view to the right, until the hero is
    // in sight and the pointer has nothing left to point at.
    player.holdAt({700, 400});
    player.moveTo({600, 400});
    player.waitUntilHidden("HeroPointer/Right", 3s);
}

TEST_F(Contents, SettingsAreKeptOverARestart) {
    startWithSoldiers();
    player.openMenu("Settings");
    player.dragBy("SettingWindow/Music/Slider", {-80, 0});
    // 400 is more than the slider is long, so the value has to stop at its end, which is the
    // volume of 1 expected after the restart.
    player.dragBy("SettingWindow/Effects/Slider", {400, 0});
    player.click("SettingWindow/Smooth");
    player.click("SettingWindow/Shake");
    // Remembered as the slider left it and later compared exactly, so saving and loading may not
    // round it.
    const float volume = hub().soundManager->MusicSource->volume;
    EXPECT_LT(volume, 0.2f);
    player.click("SettingWindow/Close");
    // AutoNext sits in the result window, so a wave has to be lost first to reach it. The choice
    // is read back below as Checks.
    player.click("WaveMenu/Start");
    hit(*battle().castleUnit, kLethal);
    player.click("ResultWindow/AutoNext");

    player.restartGame();
    EXPECT_EQ(hub().soundManager->MusicSource->volume, volume);
    EXPECT_EQ(hub().soundManager->FxSource[0]->volume, 1);
    // One frame at 30 a second, stretched by the wave's speed, shows that the Smooth setting was
    // kept.
    EXPECT_NEAR(Time::deltaTime(), kWaveSpeed / 30, 1e-5);
    EXPECT_FALSE(hub().Shakeis);
    EXPECT_TRUE(hub().contentManager->Checks);
}

// Escape closes what lies on top, one thing a press, and only once nothing is open asks whether to quit.
TEST_F(Contents, EscapeClosesTheTopWindowFirstAndOnlyThenAsksToQuit) {
    startWithSoldiers(9);
    // The tile's name and its window's name often differ, so they are kept in pairs.
    const std::pair<const char*, const char*> windows[] = {{"Inventory", "InventoryWindow"},  {"Skills", "SkillWindow"},
                                                           {"Online", "OnlineWindow"},        {"Shop", "ShopWindow"},
                                                           {"Kingdom", "WarCenterWindow"},    {"Hunts", "HunterWindow"},
                                                           {"Achievements", "ArcheveWindow"}, {"Mail", "MailWindow"},
                                                           {"Rewards", "RewardWindow"},       {"Ranking", "RankWindow"},
                                                           {"Settings", "SettingWindow"}};
    for (const auto& [tile, window] : windows) {
        player.openMenu(tile);
        player.wait(0.4s);
        // Stops the test if the window did not open: Escape would then ask to quit, and every step
        // after it would start from the wrong screen.
        ASSERT_TRUE(player.isShown(window)) << tile;
        player.press("Escape");
        player.wait(0.4s);
        EXPECT_FALSE(player.isShown(window)) << tile;
        EXPECT_FALSE(player.isShown("QuitWindow")) << tile;
    }
    for (const char* menu : {"Hud/Menu", "Hud/HeroMenu"}) {
        player.click(menu);
        player.wait(0.4s);
        player.press("Escape");
        player.wait(0.4s);
        EXPECT_FALSE(player.isShown("QuitWindow")) << menu;
    }
    EXPECT_FALSE(player.isShown("Hud/SideMenu/Settings")) << "the side menu closed";
    EXPECT_FALSE(player.isShown("Hud/IconMenu/Icons/Inventory")) << "the hero's menu closed";
    // Three presses from here: the first closes the question over the settings, the second the
    // settings, and only the third, with nothing left open, asks to quit.
    player.openMenu("Settings");
    player.click("SettingWindow/Quit");
    player.press("Escape");
    EXPECT_FALSE(player.isShown("QuitWindow"));
    EXPECT_TRUE(player.isShown("SettingWindow")) << "the window below the question stays";
    player.press("Escape");
    player.press("Escape");
    EXPECT_TRUE(player.isShown("QuitWindow"));
    EXPECT_EQ(player.flaws(), "");
}

/// A player may drag the window into an upright shape, which the game's windows were not laid out for: the wide
/// picture stays whole between bars, so the Hero and the Inventory, the Kingdom's tabs and the hero of a wave stay in
/// sight and within reach as in a wide window.
class DraggedWindow : public Contents, public testing::WithParamInterface<bool> {
protected:
    // Sets the window's shape after the game has started, as a drag would. name_ is set first, so
    // the pictures of the two runs do not overwrite each other.
    void SetUp() override {
        const bool upright = GetParam();
        name_ = upright ? "dragged-upright-" : "wide-";
        startWithSoldiers(9);
        screen().fitWindow(upright ? 440 : 1280, upright ? 760 : 720);
        player.wait(0.2s);
        // 440 by 760 is taller than wide, yet the interface must keep its wide layout; that is the
        // difference from player.turnUpright(). If this fails, GoogleTest does not run the test's
        // body.
        ASSERT_FALSE(world().system<Interface>().isPortrait());
    }
    void lookAt(const std::string& moment) { look(name_ + moment); }
    // Checks the whole list even after a failure, so one run names every control that is out of
    // reach.
    void expectReachable(std::initializer_list<const char*> controls) {
        for (const char* control : controls) EXPECT_TRUE(player.canClick(control)) << control;
    }

    std::string name_;
};

TEST_P(DraggedWindow, TheHeroAndTheInventoryAndTheKingdomAreAllInReach) {
    player.openMenu("Inventory");
    lookAt("hero-inventory");
    expectReachable({"CharacterStatWindow/Tabs/[1]", "InventoryWindow/Tabs/Tab3", "InventoryWindow/Tabs/Tab4",
                     "Browsing/Dismantle", "InventoryWindow/Close"});
    player.click("InventoryWindow/Close");
    player.click("WaveMenu/Kingdom");
    for (const int tab : {0, 3}) {
        player.click("KingdomTabs/Tab" + std::to_string(tab));
        lookAt("kingdom-" + std::to_string(tab));
    }
    player.click("WarCenterWindow/Kingdom/Close");
    EXPECT_FALSE(player.isShown("WarCenterWindow"));
}

TEST_P(DraggedWindow, AWaveShowsTheHeroAndItsEnemies) {
    player.click("WaveMenu/Start");
    player.waitUntil([] { return !hub().Enemys.empty(); }, 20s, "the wave's enemies");
    // Enemies count as soon as they are listed; four more seconds let some of them walk into view.
    player.wait(4s);
    lookAt("wave");
    const Ref<Camera> camera = Camera::main();
    const Box picture{{0, 0}, screen().size()};
    EXPECT_TRUE(picture.contains(Vec2(camera->worldToScreen(hub().Player->position()))));
    // One enemy inside the picture is enough, since others may still be on their way in from
    // beyond its edge.
    EXPECT_TRUE(std::ranges::any_of(hub().Enemys, [&](const Enemys_info& enemy) {
        return isOnField(enemy.Enemys) && picture.contains(Vec2(camera->worldToScreen(enemy.Enemys->position())));
    }));
}

INSTANTIATE_TEST_SUITE_P(, DraggedWindow, testing::Bool());

/// The language, and whether the screen is upright.
class CoreWindows : public Contents, public testing::WithParamInterface<std::pair<Language, bool>> {};

TEST_P(CoreWindows, OpenFitAndClose) {
    const auto [language, upright] = GetParam();
    // Language and shape both go into the name, so the four runs leave four sets of pictures, such
    // as "hud-ko-tall".
    const std::string suffix = fmt::format("-{}{}", language == Language::Korean ? "ko" : "en", upright ? "-tall" : "");
    // Takes the picture, then closes the window by the named control inside it and expects it gone
    // at once. Windows that lie over each other must be visited from the top down.
    const auto visit = [&](const std::string& window, const std::string& closer) {
        look(window + suffix);
        player.click(window + "/" + closer);
        EXPECT_FALSE(player.isShown(window));
    };
    player.language = language;
    startWithSoldiers(9);
    if (upright) player.turnUpright();
    player.wait(1s);
    look("hud" + suffix);
    player.openMenu("Settings");
    player.click("SettingWindow/Quit");
    visit("QuitWindow", "No");
    visit("SettingWindow", "Close");
    player.click("Speed/Control");
    visit("Offer", "Cancel");
    // Empties the hunt tickets and remembers them, so HuntDetail is seen with its refusal on the
    // button, a text that has to fit as well. They are put back before the wave starts.
    const int tickets = std::exchange(hub().dayilContent.Hunt, 0);
    player.click("WaveMenu/Hunts");
    player.click("Difficulty0");
    visit("DifficultyWindow", "Yes");
    player.click("HuntLevel0");
    visit("HuntDetail", "Close");
    visit("HunterWindow", "Close");
    hub().dayilContent.Hunt = tickets;

    player.click("WaveMenu/Start");
    // One more than the level needs, so the result brings a level-up and its panel appears
    // together with the result window.
    hub().setExp(toInt(hub().playerInfo->MAX_EXP) + 1);
    canvas().setMember("RULICS");
    canvas().ConfirmResource(Resource::ETC, "GOLD", 12345);
    // Ends the wave as won without fighting it. The rewards must be entered before this call,
    // because it is what turns them into the result.
    hub().WaveSaveComplete(61.5f, /*Change=*/false, /*Lose=*/false, /*Realwave=*/true);
    // Two notices come while the window springs open, after that of the gems; where three find no room, the
    // oldest gives way.
    for (const char* notice : {"BossSommon", "Obtain EQUIP"}) {
        // Raised 0.05 seconds apart, while the window is still opening, so the notices have to
        // find their places during the movement. The last one must be among those seen.
        hub().ARAM(term(notice));
        player.wait(0.05s);
    }
    look("result-notices" + suffix);
    EXPECT_TRUE(player.sees(term("Obtain EQUIP")));
    // The run's experience brought a level, whose panel keeps clear of the result, the unlocks and the notices.
    ASSERT_TRUE(player.isShown("LevelupWindow") && player.isShown("LevelNotice"));
    // Each notice and the level-up panel are compared with each part of the result, 4 times 7
    // pairs, and a failure names the pair.
    for (const char* notice : {"Toasts/Toast0", "Toasts/Toast1", "Toasts/Toast2", "LevelupWindow"}) {
        for (const char* part : {"Banner", "Close", "Outcome", "Sums", "Reward0", "AutoNext", "Continue"})
            EXPECT_FALSE(player.overlap(notice, std::string("ResultWindow/") + part)) << notice << " over " << part;
    }
    for (const char* other : {"Toasts/Toast0", "Toasts/Toast1", "Toasts/Toast2", "LevelNotice"})
        EXPECT_FALSE(player.overlap("LevelupWindow", other)) << "the level-up over " << other;
    player.click("ResultWindow/Reward0");
    visit("RewardDetail", "Yes");
    player.waitUntilShown("LevelNotice");
    // With the reward's detail closed, both ways onward must be free although the level notice is
    // still up.
    EXPECT_TRUE(player.canClick("ResultWindow/AutoNext") && player.canClick("ResultWindow/Continue"));
    visit("ResultWindow", "Close");
}

INSTANTIATE_TEST_SUITE_P(, CoreWindows,
                         testing::Values(std::pair{Language::English, false}, std::pair{Language::Korean, false},
                                         std::pair{Language::English, true}, std::pair{Language::Korean, true}));

/// What the game tells while the player is busy elsewhere: notices over the fight and over windows, the outage
/// banner and the death countdown over a result. They hide no words and no control that the player can see.
class NoticesOverScreens : public Contents, public testing::WithParamInterface<std::pair<Language, bool>> {};

TEST_P(NoticesOverScreens, HideNothingInSight) {
    errors.allowRefusal("joinTeam", "INVALID");  // the first to join the world chat makes it
    const auto [language, upright] = GetParam();
    const std::string suffix = fmt::format("-{}{}", language == Language::Korean ? "ko" : "en", upright ? "-tall" : "");
    player.language = language;
    player.startAs({.userName = "Ann", .level = 30, .gold = 123'456, .gems = 3'000});
    hub().defenceUIManager->UnitBaseBatch(kSoldierSlot, kSwordsman, 0);
    if (upright) player.turnUpright();
    // Counts the notices now showing. The exact counts below hold only because the test first
    // waits for the earlier ones to go.
    const auto toastsShown = [] {
        return std::ranges::count_if(hub().ARMATEXT,
                                     [](const Ref<TextAram>& line) { return line->object().activeSelf(); });
    };

    // What the pack brought is told while its contents are still shown.
    player.openMenu("Shop");
    player.click("Packs/Builder");
    player.click("Detail/Buy");
    player.click("Confirmation/Buttons/Yes");
    // The purchase's notice and the pack's contents are on screen together, and look() fails if
    // either hides words or controls of the other.
    look("obtained-over-the-contents" + suffix);
    EXPECT_GE(toastsShown(), 1);
    player.press("Escape");
    player.press("Escape");

    player.click("WaveMenu/Start");
    player.wait(1s);
    hub().ARAM("Bob" + term(" : 친구요청"));
    look("notice-in-a-wave" + suffix);
    EXPECT_GE(toastsShown(), 1);

    player.click("ChatButton");
    // Waits for none to be left, so that joining the chat makes one and Bob's notice makes exactly
    // two.
    player.waitUntil([&] { return toastsShown() == 0; }, 5s, "the notices to go");
    player.click("ChatWindow/WorldChat");  // its joining is told
    player.waitUntil([&] { return toastsShown() == 1; }, 5s, "the chat's notice");
    hub().ARAM("Bob" + term(" : 파티승낙"));
    look("notices-beside-the-chat" + suffix);
    EXPECT_EQ(toastsShown(), 2);
    player.click("ChatWindow/Close");

    // The banner of an outage, and the count to the hero's return, over a wave that ends meanwhile.
    errors.allowRefusal({}, "LOST");  // what the game saves meanwhile
    player.server().setReachable(false);
    player.waitUntilShown("NoConnection", 15s);
    hit(*hub().playerInfo, kLethal);
    // The countdown must be running before the wave is ended, so that the result opens beneath it
    // and the two can be checked for overlap.
    player.waitUntil([] { return hub().fPSDisplay->TimeCount[1]->activeSelf(); }, 10s,
                     "the count to the hero's return");
    hub().WaveSaveComplete(61.5f, /*Change=*/false, /*Lose=*/false, /*Realwave=*/true);
    look("outage-and-countdown-over-a-result" + suffix);
    for (const char* part : {"Outcome", "Sums"})
        EXPECT_FALSE(player.overlap("Countdown/[0]", std::string("ResultWindow/") + part)) << "the count over " << part;
    // Restores the connection, so the test does not end in the middle of the outage.
    player.server().setReachable(true);
}

INSTANTIATE_TEST_SUITE_P(, NoticesOverScreens,
                         testing::Values(std::pair{Language::English, false}, std::pair{Language::Korean, false},
                                         std::pair{Language::English, true}, std::pair{Language::Korean, true}));

}  // namespace
}  // namespace hw
