// The two simulated arenas in the whole game, against the server's own rivals.

#include <gmock/gmock.h>

#include "arena/defence_pvp.hpp"
#include "arena/pvp_script.hpp"
#include "arena/pvp_worker.hpp"
#include "arena/rank_rows.hpp"
#include "arena/simul_arena.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "defence/ally_boss.hpp"
#include "defence/ally_wave.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "fighting.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_fader.hpp"
#include "realtime/participants.hpp"
#include "towers/abstract_tower.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"

namespace hw {
namespace {

// Far above every health that these tests set, the largest being a castle's 1e7. A worker still
// outlives nineteen such blows, as it is worn down by their number.
constexpr DamageInfo kDeadly{.Damage = 1e9f};

PlayerInfo& hero() {
    return *hub().playerInfo;
}
// Usable from the end of challenge until goHome: PVPSCRIPT::current is empty outside a match, and
// both this and arena() follow it without a check.
SimulArena& rival() {
    return *PVPSCRIPT::current->opponent;
}
DefencePVP& arena() {
    return *PVPSCRIPT::current->defencePvp;
}

// The helpers are meant to be called in one order: viewRival opens a profile, challenge enters the
// arena from it, waitForFight sits out the countdown and goHome leaves through the result window.
// A test that wants a special rival edits the gateway's snapshot or deck between the first two,
// before the arena is built from them.
class Arenas : public GameTest {
protected:
    /// Opens the profile of the lowest ranked rival of a job.
    void viewRival(const std::string& tab, int job) {
        player.openMenu("Online");
        player.click("OnlineWindow/Tabs/" + tab);
        player.wait(0.5s);
        const List<Ref<Object>> rows = player.find("OnlineWindow/Pages/" + tab + "/Rows")->children();
        // Goes from the last row upwards, because the lowest ranked rival is wanted; rows that are
        // switched off hold nobody and are passed over.
        for (int i = rows.count() - 1; i >= 0; --i) {
            if (!rows[i]->activeSelf()) continue;
            player.click(rows[i]->find("Detail"));
            player.waitUntilShown("ProfileWindow");
            // The job is known once the profile is open, so each candidate is opened, compared and
            // closed again if it does not fit. The hero of these tests is called Ann and must not
            // be picked as its own rival.
            if (gateway().simulInfos->CharacterAttriBute.Job == job && player.reads("ProfileWindow/Hero/Name") != "Ann")
                return;
            player.click("ProfileWindow/Close");
        }
        throw PlayerIsStuck("no rival of that job is ranked");
    }

    void challenge() {
        player.click("ProfileWindow/Challenge");
        player.waitUntil([] { return bool(PVPSCRIPT::current); }, 5s, "the arena");
    }

    void waitForFight() {
        // The rival's OriginalHP stays at zero during the countdown, so a positive value serves as
        // the sign that the fight has begun.
        player.waitUntil([] { return rival().OriginalHP > 0; }, 8s, "the end of the countdown");
    }

    void goHome() {
        player.click("PvpResult/Yes");
        player.wait(4s);
        EXPECT_EQ(hub().CurrentContent, Content::Wave);
        EXPECT_FALSE(PVPSCRIPT::current);
    }

    void enterDefenceArena() {
        player.startAs({.userName = "Ann", .job = 2, .level = 75});
        viewRival("Defence", 1);
        challenge();
        waitForFight();
    }
};

class EveryRival : public Arenas, public testing::WithParamInterface<int> {};

// Range leaves out its end, so the jobs are 1 to 4.
INSTANTIATE_TEST_SUITE_P(Jobs, EveryRival, testing::Range(1, 5));

TEST_P(EveryRival, ChasesStrikesCastsAndIsBeatenForOneTicket) {
    // Gives the hero the job after the rival's, so the two always differ: rivals 1, 2, 3 and 4
    // meet heroes 2, 3, 4 and 1.
    player.startAs({.userName = "Ann", .job = GetParam() % 4 + 1, .level = 45});
    const int tickets = hub().dayilContent.Auto;
    const int rating = hub().uIManager->A_RationgValue;
    viewRival("Auto", GetParam());
    // One of the four runs also dresses the rival in a costume. The snapshot has to be changed
    // before the challenge, while the profile is open.
    if (GetParam() == 1) {
        gateway().simulInfos->Costume = "Dragonslayer";
        gateway().simulInfos->CosTumeBool.assign(9, true);
    }
    challenge();
    player.wait(4s);
    player.shot(fmt::format("arena{}-countdown", GetParam()));
    EXPECT_EQ(rival().NormalHit(kDeadly, true), 0) << "it cannot be struck yet";
    waitForFight();
    ASSERT_FALSE(rival().SpellSave.empty());

    // Enough to outlast it.
    const int health = hero().playerDetail.HPVALUE = 1'000'000;
    // The maximum goes up together with the current health, so the hero starts the fight with a
    // full bar and the first loss shows as a value below a million.
    hero().OriginalHP = static_cast<float>(health);
    player.holdKey("left");
    player.wait(0.7s);
    player.releaseKey("left");
    player.waitUntil([&] { return hero().playerDetail.HPVALUE < health; }, 5s, "its first hit");
    player.waitUntil([] { return rival().SkillAction; }, 15s, "its spell");
    player.holdKey("attack");
    player.wait(0.8s);
    player.shot(fmt::format("arena{}-fight", GetParam()));
    // The number of turns is bounded, so a fight that never ends fails at the expectation below
    // instead of hanging the run.
    for (int turn = 0; turn < 400 && !player.isShown("PvpResult"); ++turn) fightForAMoment(player, 2.5f);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Victory");
    EXPECT_EQ(player.flaws(), "");

    // Fells the hero after the match is decided. The nine seconds leave room for a late defeat to
    // show itself, and neither the outcome nor the rating may follow it.
    hero().ResetObject();
    player.wait(9s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Victory") << "a later death does not count";
    EXPECT_EQ(hub().uIManager->A_RationgValue, rating + 15);
    // The server, which saw the challenge begin, took the win.
    EXPECT_EQ(player.askServer("getRatingScore", {{"StringNumber", "Zero"}})["AutoScore"], Json(rating + 15));
    goHome();
    // The ticket is counted after a restart, which shows that its loss was stored and not merely
    // held in memory.
    player.restartGame();
    EXPECT_EQ(hub().dayilContent.Auto, tickets - 1);
}

TEST_F(Arenas, AnIdleHeroLoses) {
    player.startAs({.userName = "Ann", .level = 25});
    viewRival("Auto", 2);
    challenge();
    // The fade, then five steps of the count-down.
    const double setUp = Time::time();
    waitForFight();
    // Measured from the moment the arena exists, not from the press of the button, since challenge
    // has already waited for the scene when setUp is read.
    EXPECT_NEAR(Time::time() - setUp, 6.9, 0.05);
    // The screen is not turned during a match: the setting is greyed and says so.
    player.openMenu("Settings");
    EXPECT_FALSE(player.canClick("SettingWindow/Rows/Portrait"));
    EXPECT_EQ(player.reads("SettingWindow/Rows/Portrait/Label"), "The screen cannot be turned during a match.");
    EXPECT_EQ(player.flaws(), "");
    player.press("Escape");
    // Nobody steers the hero, so the rival has to do all the work; the long limit allows for a
    // slow defeat.
    player.waitUntilShown("PvpResult", 180s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Defeat");
    goHome();
}

// Walks through the reasons one at a time: level 24 is one short of the limit, then the level is
// right but the tickets are gone, then both are right and the button is free. Level and tickets
// are changed with the profile closed, and it is opened afresh before the label is read.
TEST_F(Arenas, AChallengeThatWouldBeRefusedIsGreyedWithItsReason) {
    player.startAs({.userName = "Ann", .level = 24});
    viewRival("Auto", 2);
    EXPECT_EQ(player.reads("ProfileWindow/Challenge/Label"), "From level 25");
    EXPECT_FALSE(player.canClick("ProfileWindow/Challenge"));
    // A rival's figures read as the hero window's own: attack speed from 100 %, every share with two decimals.
    EXPECT_THAT(player.reads("ProfileWindow/Stats/AttackSpeed/Value"),
                testing::MatchesRegex("1[0-9][0-9]\\.[0-9][0-9]%"));
    EXPECT_THAT(player.reads("ProfileWindow/Stats/Avoidance/Value"), testing::MatchesRegex("[0-9]+\\.[0-9][0-9]%"));
    player.wait(0.5s);
    player.shot("challenge-locked");
    player.click("ProfileWindow/Close");
    player.click("OnlineWindow/Close");

    hub().playerInfo->Level = 25;
    hub().dayilContent.Auto = 0;
    viewRival("Auto", 2);
    EXPECT_EQ(player.reads("ProfileWindow/Challenge/Label"), "No tickets today");
    EXPECT_FALSE(player.canClick("ProfileWindow/Challenge"));
    hub().dayilContent.Auto = 1;
    player.click("ProfileWindow/Close");
    player.click("OnlineWindow/Close");
    viewRival("Auto", 2);
    EXPECT_EQ(player.reads("ProfileWindow/Challenge/Label"), "Challenge");
    // What the arena would refuse after the press greys the button too, also once the profile is open.
    Gamemanger& game = hub();
    const struct {
        bool* flag;
        const char* reason;
    } states[]{{&game.WavIng, "Between waves"}, {&game.Toggle, "Landscape only"}};
    // Each flag is raised alone and lowered again before the next, so a label can be put down to
    // one cause. The short wait gives the open window time to notice the change.
    for (const auto& [flag, reason] : states) {
        *flag = true;
        player.wait(0.1s);
        EXPECT_EQ(player.reads("ProfileWindow/Challenge/Label"), reason);
        EXPECT_FALSE(player.canClick("ProfileWindow/Challenge")) << reason;
        *flag = false;
    }
    game.CurrentContent = Content::StoryMode;
    player.wait(0.1s);
    EXPECT_EQ(player.reads("ProfileWindow/Challenge/Label"), "At home only");
    game.CurrentContent = Content::Wave;
    player.wait(0.1s);
    // Entering the arena at the end proves that the button recovers once every hindrance is gone.
    challenge();
}

TEST_F(Arenas, OpponentKeepsItsOwnRulesAndSurvivesABadSnapshot) {
    player.language = Language::Korean;
    player.startAs({.userName = "Ann", .level = 30});
    viewRival("Auto", 1);
    SimulInfos& snapshot = *gateway().simulInfos;
    snapshot.CharacterAttriBute.Job = 9;
    // Of the four spells one survives, as the count of SpellSave shows below: the indices 99, -7
    // and -1 have to be dropped without harm, and so have the unknown job, quality and costume.
    snapshot.Spell = {99, 1, -7, -1};
    snapshot.SpellQualtiy = {0, 99, 0, 0};
    snapshot.Costume = "Unheard of";
    snapshot.playerDetail = {.Damage = 1001, .Armor = 0.25f, .HPVALUE = 2001, .Proficiency = 1};
    snapshot.playerDetail.equipSetEffect = {{ITEMSEST::StormWind, 5}};
    challenge();
    waitForFight();
    hub().fPSDisplay->TargetChange(rival().object());
    EXPECT_EQ(player.reads("TargetPanel/Name"), "영웅");
    EXPECT_EQ(rival().SpellSave.count(), 1);
    EXPECT_EQ(rival().playerDetail.HPVALUE, 1400);
    EXPECT_NEAR(rival().PowRange, 8.92f, 0.01f);
    EXPECT_EQ(rival().getDamage(SpellProperty::NONE, DeathKind::Normal, 0).Damage, 600);
    // Sets the rival's damage for the rest of the match, so it has to come after the check of
    // getDamage above.
    rival().SetItemEffect(ITEMSEST::StormWind, 1);
    EXPECT_EQ(rival().playerDetail.Damage, 375);

    // An armour of 0.25 takes a quarter off the blow: 100 becomes 75, and the health falls from
    // 1400 to 1325.
    EXPECT_EQ(rival().NormalHit({.Damage = 100}, true), 75);
    rival().DotDam(makeDot({.Damage = 500}, 0.1f, 5));
    const Vec3 from = rival().position();
    // The push comes from a point to the left, so the rival moves towards greater x. It is asked
    // for 3.5 but gives way by 2 at most.
    rival().NuckBackMethod(3.5f, from - kRight);
    player.wait(0.9s);
    EXPECT_NEAR(rival().position().x, from.x + 2, 0.05f);
    // Still 1400 - 75: the lasting damage of 500 started above has taken nothing in the 0.9
    // seconds since, so the rival is immune to it.
    EXPECT_EQ(rival().playerDetail.HPVALUE, 1325);
}

TEST_F(Arenas, ARowShowsTheLooksOfTheCharacterThatItNowNames) {
    player.startAs({.userName = "Ann", .level = 30});
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Auto");
    player.wait(0.5s);
    PvpCalss& row = *player.find("OnlineWindow/Pages/Auto/Rows")->child(0)->get<PvpCalss>();
    // A copy, not a reference, because Setting replaces the row's own infoSend further down while
    // the old Id and Nick are still needed.
    const InfoSend player0 = row.infoSend;
    ASSERT_FALSE(player0.Id.empty());
    player.server().setLag(10);
    row.DetailInfo();
    // The same player's other character, before the answer about the first has come.
    row.Setting({.Id = player0.Id, .NickName = player0.Nick}, 1, row.StringNumber + "9");
    player.server().setLag(0);
    player.wait(1s);
    // A late answer has to be matched against the character that the row names now. The player's
    // Id is the same for both, so comparing that alone would paint the first character's looks on
    // the second and open the wrong profile.
    EXPECT_EQ(row.infoSend.Tribe, InfoSend::kLooksUnknown);
    EXPECT_FALSE(player.isShown("ProfileWindow"));
}

TEST_F(Arenas, ADuelWithNobodyIsAbandoned) {
    player.startAs({.userName = "Ann", .level = 30});
    const int damage = hero().playerDetail.Damage;
    hub().HandPVP_Start();
    player.waitUntil([] { return bool(hub().pvpScript); }, 5s, "the duel's scene");
    player.wait(5s);
    EXPECT_TRUE(world().system<ScreenFader>().isPlaying()) << "an empty field until the duel's map is set";
    // An empty opponent ends the duel before it starts: the way leads home without a result
    // window, with the tickets untouched and the hero's damage as it was before the scene was
    // entered.
    hub().pvpScript->PVP_INIT({});
    player.wait(4s);
    EXPECT_EQ(hub().CurrentContent, Content::Wave);
    EXPECT_FALSE(player.isShown("PvpResult"));
    EXPECT_EQ(hub().dayilContent.Hand, 3);
    EXPECT_EQ(hero().playerDetail.Damage, damage);
}

TEST_F(Arenas, WorkersEarnAndSoldiersComeInPairs) {
    player.language = Language::Korean;
    player.startAs({.userName = "Ann", .job = 2, .level = 75});
    viewRival("Defence", 1);
    // The tower is added to the rival's deck before the challenge, since the search further down
    // relies on one being there.
    gateway().defencePVPOBJs.push_back({.BaseNumber = 0, .Level = 5, .Name = "ArrowTower", .WhatDefence = 0});
    challenge();
    EXPECT_EQ(arena().rival.ScoreValue, 150);
    waitForFight();
    player.shot("defence-start");
    EXPECT_EQ(player.flaws(), "");
    const auto tower = std::ranges::find_if(PVPSCRIPT::current->EnemyDefenceObj,
                                            [](const DefenceTempInfo& one) { return one.game->has<AbstractTower>(); });
    ASSERT_NE(tower, PVPSCRIPT::current->EnemyDefenceObj.end()) << "the rival has no tower";
    // One target of each kind is shown in the panel: worker, hero, castle and tower each have a
    // name of their own in the player's language.
    for (const auto& [target, name] : {std::pair<Object*, const char*>{&arena().rival.Worker[0]->object(), "일꾼"},
                                       {&rival().object(), "영웅"},
                                       {&arena().rival.castle->object(), "성"},
                                       {tower->game.get(), "타워"}}) {
        hub().fPSDisplay->TargetChange(*target);
        EXPECT_EQ(player.reads("TargetPanel/Name"), name);
    }
    EXPECT_EQ(arena().rival.activeWorkers(), 1);
    ASSERT_EQ(arena().ally.Army.count(), 4);
    player.click("ArenaUnits/Slot1");
    player.click("ArenaUnits/Slot0");
    player.click("ArenaUnits/Slot2");
    EXPECT_EQ(player.reads("ArenaUnits/Points"), "0");
    // Two entries of 0 and one of 1 give the two workers and two soldiers counted below, so a
    // single soldier entry brings a pair. The points are then used up.
    EXPECT_EQ(arena().UnitQueue, (List<int>{0, 1, 0}));
    player.waitUntil([] { return arena().UnitQueue.empty(); }, 8s, "the queue");
    EXPECT_EQ(arena().ally.activeWorkers(), 2);
    EXPECT_EQ(arena().ally.activeUnits(), 2);
    player.waitUntil([] { return arena().ally.ScoreValue >= 10; }, 15s, "the first load");
    // The upper bound also shows that a single load has been credited, as two would be worth at
    // least 20.
    EXPECT_LE(arena().ally.ScoreValue, 19) << "a load is worth 10 to 19 points";
    player.shot("defence-workers");

    PvPWorker& worker = *arena().rival.Worker[0];
    // Nineteen deadly blows leave the worker standing, so it counts blows and not damage. The stun
    // that follows carries no damage, yet it is the twentieth and finishes it.
    for (int hit = 0; hit < 19; ++hit) worker.NormalHit(kDeadly, false);
    EXPECT_FALSE(worker.isDeath);
    worker.StunAttack({}, 1);
    player.waitUntil([&] { return !worker.object().activeSelf(); }, 5s, "the worker's end");

    // No more workers are bought than there are to send out.
    arena().ScoreChange(1000);
    const int pool = arena().ally.Worker.count();
    // Presses once more than there are workers, with points enough that the pool sets the limit.
    // Workers still waiting in the queue count as well, or the sum would come out short.
    for (int press = 0; press <= pool; ++press) player.click("ArenaUnits/Slot0");
    EXPECT_EQ(arena().ally.activeWorkers() + std::ranges::count(arena().UnitQueue, 0), pool);
}

TEST_F(Arenas, TheHealZoneReachesEightAndTheRivalPaysMoreThanAPairCosts) {
    enterDefenceArena();
    // The zone heals once in 101 of the arena's ticks, one a frame, and fills the bar; the hero's own recovery is
    // far less.
    const Vec3 middle = arena().ally.RecoverSam->position();
    // The two places lie on either side of the radius of 8. The health is set to a quarter each
    // time, so a bar above one half after two seconds can come from the zone alone.
    for (const auto& [away, heals] : {std::pair{7.5f, true}, {10.f, false}}) {
        hero().get<NavAgent>()->warp(middle + Vec3(away, 0, 0));
        hero().playerDetail.HPVALUE = toInt(hero().OriginalHP) / 4;
        player.wait(2s);
        EXPECT_EQ(hero().getHP() > 0.5f, heals) << away << " from the middle";
    }

    // With its workers gone, the rival earns nothing, and a pair costs it more than 25 points.
    for (const Ref<PvPWorker>& worker : arena().rival.Worker) {
        // Twenty blows are what a worker takes, as the test before shows; the loop stops early for
        // one that is already gone.
        for (int blow = 0; blow < 20 && worker->object().activeSelf(); ++blow) worker->NormalHit(kDeadly, false);
    }
    player.waitUntil([] { return arena().rival.activeWorkers() == 0; }, 5s, "the workers' end");
    // Exactly 25 points must stay unspent for half a minute, while 26 drop to 1. The rival thus
    // pays 25 but needs to own more than that first.
    arena().rival.ScoreValue = 25;
    player.wait(30s);
    EXPECT_EQ(arena().rival.ScoreValue, 25);
    arena().rival.ScoreValue = 26;
    player.waitUntil([] { return arena().rival.ScoreValue == 1; }, 60s, "a pair bought");
}

/// A worker strikes the mine once a second, four times, before it carries the load home.
TEST_F(Arenas, AWorkerStaysFourBlowsAtTheMine) {
    enterDefenceArena();
    const PvPWorker& worker = *arena().ally.Worker[0];
    // The longest time that it stood still, in steps of a twentieth of a second, until it is home again.
    float stood = 0, longest = 0;
    Vec3 last = worker.position();
    const int points = arena().ally.ScoreValue;
    for (int step = 0; step < 600 && arena().ally.ScoreValue == points; ++step) {
        player.wait(0.05s);
        // exchange hands back the previous position while storing the new one, so equal values
        // mean that the worker did not move in this step. Each such step adds 0.05 and any
        // movement starts again from zero: sixty still steps in a row give 3 seconds.
        stood = std::exchange(last, worker.position()) == worker.position() ? stood + 0.05f : 0;
        longest = std::max(longest, stood);
    }
    // Guards the measurement: the loop also ends after 600 steps, or 30 seconds, and a worker that
    // never came home could have stood still for some other reason.
    ASSERT_GT(arena().ally.ScoreValue, points) << "no load came home";
    // One blow a second, four in all: from the first to the last it stands still for three seconds.
    EXPECT_NEAR(longest, 3, 0.2f);
}

TEST_F(Arenas, RivalHeroRisesAgainAndOnlyTheFirstFallenCastleCounts) {
    enterDefenceArena();
    const int rating = hub().uIManager->D_RationgValue;
    // Without this the rival might dodge the deadly blow and the timing below would have nothing
    // to measure.
    rival().playerDetail.Avoidance = 0;
    rival().NormalHit(kDeadly, false);
    // Brackets the revival: the rival is still away after 6.8 seconds and has to be back by 7.1.
    player.wait(6.8s);
    EXPECT_FALSE(rival().object().activeSelf());
    player.wait(0.3s);
    EXPECT_FALSE(rival().isDeath);
    EXPECT_FALSE(player.isShown("PvpResult"));

    // A badly damaged castle makes the rival hero drop what it was doing and turn on it, which is
    // awaited before either castle falls.
    arena().ally.castle->NormalHit({.Damage = arena().ally.castle->OriHP * 0.85f}, false);
    player.waitUntil([] { return rival().CurrentTarget == &arena().ally.castle->object(); }, 3s, "its rush");
    // The order decides the match. Our castle falls first, so the result is a defeat although the
    // rival's castle falls right after it. Even a defeat here brings 5 rating points.
    arena().ally.castle->NormalHit(kDeadly, false);
    arena().rival.castle->NormalHit(kDeadly, false);
    player.waitUntilShown("PvpResult");
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Defeat");
    EXPECT_EQ(hub().uIManager->D_RationgValue, rating + 5);
    goHome();
    EXPECT_EQ(hub().dayilContent.War, 2);
}

TEST_F(Arenas, TheRivalHeroHealsUpToFullRagesUpToItsCapAndFallsWithNoHealthLeft) {
    enterDefenceArena();
    SimulArena& them = rival();
    them.playerDetail.Avoidance = 0;
    them.WarriorVamp(1e9f);
    EXPECT_EQ(them.playerDetail.HPVALUE, toInt(them.OriginalHP)) << "a heal stops at full health";

    them.playerDetail.equipSetEffect = {{ITEMSEST::ButcherSet, 7}};
    // Far more calls than are needed, so the buff would go past 1.3 if nothing held it there.
    for (int i = 0; i < 200; ++i) them.SetItemEffect(ITEMSEST::ButcherSet, 1);
    EXPECT_FLOAT_EQ(them.DAMAGEBUFF, 1.3f) << "the butcher's rage";

    // A blow that takes exactly what is left fells it.
    const DamageInfo blow{.Damage = 100};
    // The first blow measures how much of 100 gets through the rival's defences. The health is
    // then set to just that amount, so the second blow lands on exactly zero, where a test for
    // less than zero would leave the rival alive.
    const int taken = toInt(them.NormalHit(blow, true));
    ASSERT_GT(taken, 0);
    them.playerDetail.HPVALUE = taken;
    them.NormalHit(blow, false);
    EXPECT_EQ(them.playerDetail.HPVALUE, 0);
    EXPECT_TRUE(them.isDeath);
}

TEST_F(Arenas, OwnHeroRisesAgainNoStrongerThanItFell) {
    enterDefenceArena();
    const int damage = hero().OriginDamage;
    const float health = hero().OriginalHP;
    // Fells our own hero. In this arena that does not end the match, unlike in the duel of heroes:
    // it rises again with the figures it had, and the match's reduction must not be applied to it
    // a second time.
    hero().ResetObject();
    player.waitUntil([] { return !hero().isDeath; }, 10s, "the revival");
    EXPECT_FALSE(player.isShown("PvpResult"));
    EXPECT_EQ(hero().OriginDamage, damage);
    EXPECT_EQ(hero().OriginalHP, health);

    arena().rival.castle->NormalHit(kDeadly, false);
    player.waitUntilShown("PvpResult");
    hero().AdjustAblitiy();
    // In the match the hero has 0.3 of its usual damage. The value kept above is a whole number,
    // and a lost fraction of up to 1 grows to 1 / 0.3, about 3.3, when it is scaled back, hence
    // the tolerance of 4.
    EXPECT_NEAR(hero().OriginDamage, damage / 0.3, 4);
}

TEST_F(Arenas, ArchersAndFormationFightAgainAfterAMatch) {
    player.startAs({.userName = "Ann", .job = 2, .level = 75});
    EnemyManager& field = *hub().enemyManager;
    // Fights one wave at home and is used before and after the match. It waits until both a placed
    // soldier and a castle archer have found a target, so either of them failing to wake shows up
    // as a timeout.
    const auto fightWave = [&] {
        hub().Player->setActive(false);  // it would leave them nothing to do
        player.click("WaveMenu/Start");
        const Ref<AllyWave> soldier = field.BuildDefence[0].Defence->get<AllyWave>();
        player.waitUntil([&] { return bool(soldier->CurrentTarget); }, 30s, "a soldier's target");
        player.waitUntil([&] { return bool(field.CastleArrow[0]->CurrentTarget); }, 30s, "an archer's target");
        hub().Player->setActive(true);
        player.waitUntilShown("ResultWindow/Outcome/Victory", 120s);
        hub().PlayerBackButton();
    };
    hub().defenceUIManager->UnitBaseBatch(6, 0, 0);
    fightWave();
    const int placed = field.BuildDefence.count();

    viewRival("Defence", 1);
    challenge();
    waitForFight();
    EXPECT_EQ(PVPSCRIPT::current->AllyDefenceObj.count(), 4);
    player.click("ArenaUnits/Slot1");
    player.wait(5s);
    arena().rival.castle->NormalHit(kDeadly, false);
    player.waitUntilShown("PvpResult");
    goHome();

    // The arena must give back the home field as it found it: the same number of placed defences
    // and no rival left in the list of enemies.
    EXPECT_EQ(field.BuildDefence.count(), placed);
    EXPECT_TRUE(hub().Enemys.empty());
    fightWave();
    // Two waves were won, one on each side of the match, and the match itself must not count as
    // one.
    EXPECT_EQ(field.CurrentWave, 3);
}

TEST_F(Arenas, DefencesWakeAndTurnAtTheCountdownsEndAndTheRivalsSoldiersKeepTheirPoints) {
    player.startAs({.userName = "Ann", .job = 2, .level = 75});
    viewRival("Defence", 1);
    gateway().defencePVPOBJs = {{.BaseNumber = 0, .Level = 5, .Name = "ArrowTower", .WhatDefence = 0},
                                {.BatchNumber = 0, .HallPoint = 3, .Relics = 1, .WhatDefence = 1},
                                {.BatchNumber = 1, .HallPoint = 7, .Relics = 2, .WhatDefence = 1}};
    challenge();
    // Three seconds fall inside the countdown, when the towers are already placed but still
    // switched off.
    player.wait(3s);
    const auto towers = [](const List<DefenceTempInfo>& placed) {
        List<Ref<Object>> found;
        for (const DefenceTempInfo& one : placed) {
            if (one.game->has<AbstractTower>()) found.push_back(one.game);
        }
        return found;
    };
    const List<Ref<Object>> own = towers(PVPSCRIPT::current->AllyDefenceObj),
                            foe = towers(PVPSCRIPT::current->EnemyDefenceObj);
    ASSERT_FALSE(own.empty()) << "the deck has no tower";
    ASSERT_EQ(foe.count(), 1);
    EXPECT_FALSE(own[0]->activeSelf());
    EXPECT_FALSE(foe[0]->activeSelf());
    // The deck names these figures twice, and the second entry has to win with its 7 points and 2
    // relics.
    EXPECT_EQ(arena().rival.HallPoint, 7);
    EXPECT_EQ(arena().rival.Relics, 2);

    waitForFight();
    // The two towers look at each other across the field, 180 degrees apart.
    for (const auto& [tower, yaw] : {std::pair{own[0], 90.f}, {foe[0], 270.f}}) {
        EXPECT_TRUE(tower->activeSelf());
        EXPECT_NEAR(tower->eulerAngles().y, yaw, 0.01f);
    }
}

TEST_F(Arenas, BothBossesAndTheRivalHeroReachTheCastles) {
    player.startAs({.userName = "Ann", .job = 2, .level = 75});
    viewRival("Defence", 1);
    // One boss is all that can be placed of this deck.
    gateway().defencePVPOBJs = {{.BaseNumber = 99, .Name = "1", .WhatDefence = 2},
                                {.BaseNumber = 3, .Name = "6", .WhatDefence = 2},
                                {.BaseNumber = 0, .Name = "Unheard of", .WhatDefence = 0},
                                {.BatchNumber = -1, .WhatDefence = 1},
                                {.BaseNumber = 3, .Level = 20, .Name = "1", .WhatDefence = 2}};
    challenge();
    waitForFight();
    EXPECT_EQ(PVPSCRIPT::current->EnemyDefenceObj.count(), 1);
    EXPECT_EQ(arena().rival.Army.count(), 1);
    // A castle keeps its attackers in its aggro list, so finding an attacker there proves that its
    // blow has arrived.
    const auto strikes = [](const ArenaSide& side, const Ref<Object>& attacker) {
        return std::ranges::count(side.castle->aggro, attacker, &Aggro::Target) > 0;
    };
    // Nothing may fall before all three have arrived.
    const auto toughBoss = [](const List<DefenceTempInfo>& placed) {
        const auto boss =
            std::ranges::find_if(placed, [](const auto& one) { return one.game->template has<AllyBoss>(); });
        if (boss == placed.end()) throw PlayerIsStuck("the deck has no boss");
        // The buff is set to 0 on both bosses, and on the rival hero below, to keep them standing
        // until all three have reached a castle.
        boss->game->get<AllyBoss>()->ARMORBUFF = 0;
        return boss->game;
    };
    const Ref<Object> own = toughBoss(PVPSCRIPT::current->AllyDefenceObj);
    const Ref<Object> foe = toughBoss(PVPSCRIPT::current->EnemyDefenceObj);
    rival().ARMORBUFF = 0;
    for (const ArenaSide* side : {&arena().ally, &arena().rival}) {
        // Large figures keep the castles from falling during the siege. 3e6 of 1e7 fills 0.3 of
        // the bar, and the tolerance of 0.02 at the end allows the blows to take up to 200,000.
        side->castle->OriHP = 1e7f;
        side->castle->castleInfo.HP = 3e6f;
    }
    player.waitUntil([&] { return strikes(arena().ally, rival().object()); }, 30s, "the rival hero's blow");
    player.waitUntil([&] { return strikes(arena().ally, foe); }, 60s, "the rival boss's blow");
    player.waitUntil([&] { return strikes(arena().rival, own); }, 60s, "our boss's blow");
    player.shot("defence-siege");
    EXPECT_NEAR(hub().AllyCastle.Ca_Bar->fill(), 0.3f, 0.02f);
}

TEST_F(Arenas, AnArmyStormsTheRivalsCastle) {
    enterDefenceArena();
    const int rating = hub().uIManager->D_RationgValue;
    // The boss would do it alone.
    for (const DefenceTempInfo& own : PVPSCRIPT::current->AllyDefenceObj) own.game->get<AllUniOBJ>()->DestroyObject();
    player.click("ArenaUnits/Attack");
    // Looks at the window itself and gives up after 1500 turns, so a battle without an end fails
    // in the wait that follows.
    for (int turn = 0; turn < 1500 && !hub().contentManager->PvPWindow.Window->activeSelf(); ++turn) {
        // Buys as soon as a pair can be paid for and goes round the three kinds of soldier: turn 3
        // presses Slot1, turn 4 Slot2 and turn 5 Slot3.
        if (arena().ally.ScoreValue >= 25) player.click(fmt::format("ArenaUnits/Slot{}", turn % 3 + 1));
        fightForAMoment(player, 9);
        if (turn == 60 || turn == 120) player.shot(fmt::format("defence-battle{}", turn));
    }
    player.waitUntilShown("PvpResult");
    // An attacker in the list may be gone by now, so the reference is tested before it is asked
    // for its component.
    const auto isSoldier = [](const Aggro& attacker) { return attacker.Target && attacker.Target->has<AllyWave>(); };
    // A victory alone could be the hero's work; a soldier among the castle's attackers shows that
    // the army got there too.
    EXPECT_TRUE(std::ranges::any_of(arena().rival.castle->aggro, isSoldier));
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Victory");
    EXPECT_EQ(player.askServer("getRatingScore", {{"StringNumber", "Zero"}})["DefenceScore"], Json(rating + 15));
    goHome();
}

}  // namespace
}  // namespace hw
