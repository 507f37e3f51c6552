/*
 * Plays the kingdom part of the game through a scripted player and checks what it leaves behind on
 * screen, in the managers' records and on the server. A test starts a hero, works the windows with
 * clicks and drags, and in many cases restarts the game, so that the values compared at the end
 * have passed through a save and a load. The managers are reached through hub(), and tests write
 * levels straight into them where playing up to that point would take too long. Such edits live in
 * the running game until something saves them. A step that saves has to be followed by settle()
 * before the next one, which is why buy() and place() end with it.
 */
#include "backend/gateway_records.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "defence/ally_boss.hpp"
#include "defence/deck_ui_manager.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "support/game/game_test.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

using enum Family;

// The numbers are part of the buttons' names, so the order has to follow the tabs on screen:
// kFormation is 5 and opens "KingdomTabs/Tab5". The tests also rely on the buildings having the
// same order in BuildLevel, where 0 is the hall, 1 the towers' building and 4 the forge for parts.
enum Tab { kHall, kTowers, kUnits, kBosses, kParts, kFormation, kDecks };

// Holds no state of its own; what a test changes lives in the game behind hub() and in the
// player's server.
class Kingdom : public GameTest {
protected:
    // Looked up anew on each call, so a test can go on using it after restartGame() without
    // keeping a pointer from before.
    static DefenceUIManager& kingdom() { return *hub().defenceUIManager; }
    static int held(std::string_view id) { return amountHeld(id); }

    /// A hero with a bare kingdom and 1,000 of each material.
    void startRich(int level, int wave = 1) {
        // The hero's level and wave decide what is unlocked and whether earnings greet it;
        // outfitted = false keeps the wall empty, so that tests can compare whole formations.
        player.startAs(
            {.userName = "Ann", .level = level, .gold = 500'000, .gems = 1000, .wave = wave, .outfitted = false});
        // addMaterial() takes a difference, so the amount already held is subtracted: with 40 held
        // it adds 960, and the total is 1,000 whatever the start brought. The cost checks further
        // down count from that figure.
        for (const char* id : {"TOWER", "UNIT", "BOSS", "PART"}) hub().uIManager->addMaterial(id, 1000 - held(id));
        // Stores the materials before the test begins, so that a later restart brings back the
        // same 1,000.
        gateway().ETCSave();
        settle();
        // A start in wave 1 skips this and its one-second wait.
        if (wave > 1) dismissIncome();
    }
    /// The earnings of a time away, which a quick restart does not bring.
    void dismissIncome() {
        // The window needs a moment to appear. If none has come after a second, nothing is
        // clicked, so this can be called whether or not earnings are due.
        player.wait(1s);
        if (player.isShown("OfflineIncome")) player.click("OfflineIncome/Confirm");
    }
    // Also changes the tab of a kingdom that is already open, since the HUD's button is clicked
    // only while the window is hidden.
    void open(Tab tab) {
        if (!player.isShown("WarCenterWindow")) player.click("WaveMenu/Kingdom");
        player.click("KingdomTabs/Tab" + std::to_string(tab));
    }
    /// Clicks, and waits for the save that follows.
    void buy(const std::string& button) {
        player.click(button);
        settle();
    }
    // A drop that is refused returns as well, because settle() waits for no particular change; the
    // test has to check for itself whether something was placed.
    void place(const std::string& icon, const std::string& slot) {
        player.drag(icon, slot);
        settle();
    }
    // Takes the loading screen as the sign of a save under way, so it belongs after the deed that
    // raises the screen, not before it.
    void settle() {
        player.waitUntil([] { return !hub()._Loading->activeSelf(); });
    }
    // The name labels both the failure and the picture, so each call needs a name of its own;
    // otherwise two pictures would share "kingdom-" and the same ending.
    void look(const std::string& name) {
        player.wait(0.4s);
        EXPECT_EQ(player.flaws(), "") << name;
        player.shot("kingdom-" + name);
    }
    // Searches by the slot stored in each entry, not by position in the list, and gives an empty
    // Ref for a bare slot, which lets tests use the result as a yes or no.
    static Ref<Object> standingOn(int slot) {
        for (const BuildDefence& entry : hub().enemyManager->BuildDefence) {
            if (entry.Base == slot) return entry.Defence;
        }
        return {};
    }
};

TEST_F(Kingdom, DraggedFormationWinsTheFirstWaveAndSurvivesARestart) {
    player.startAs();
    player.click("WaveMenu/Start");
    player.click("WarringWaveWindow/Yes");
    look("formation-empty");
    // A drop outside the wall must leave no entry behind.
    place("FormationPage/Tower0", "FormationPage/Title");
    EXPECT_TRUE(kingdom().UnitSave.empty());

    place("FormationPage/Tower0", "Plot00");
    EXPECT_FALSE(player.isShown("FormationPage/Tower0"));
    // Dropping on an occupied slot replaces its tower. Tower0 goes back to the palette, and the
    // next line can drag it to Plot01.
    place("FormationPage/Tower1", "Plot00");
    place("FormationPage/Tower0", "Plot01");

    player.click("FormationPage/Families/Tab2");
    place("FormationPage/Unit0", "Place2");  // a tower's place takes no soldiers
    place("FormationPage/Unit0", "Plot06");
    // Unlike a tower, which leaves the palette after one placement, this unit can stand twice. The
    // second squad uses it up, and removing one below brings its card back, as the end of the test
    // checks.
    place("FormationPage/Unit0", "Plot07");
    EXPECT_FALSE(player.isShown("FormationPage/Unit0"));
    buy("Plot06/Remove");
    EXPECT_FALSE(standingOn(6));
    look("formation-filled");
    // The wall has opened only the first line: the turn to the next is greyed and says when it opens.
    EXPECT_FALSE(player.canClick("NextLine"));
    EXPECT_EQ(player.reads("NextLine"), "From hall level 3");
    EXPECT_EQ(kingdom().CurrentDefenceMap, 0);

    player.click("WarCenterWindow/Kingdom/Close");
    player.click("WaveMenu/Start");
    // The wave counter moves from 1 to 2 only when the wave is won, so it serves as the sign of
    // victory. The wall and the hero fight unaided until then.
    player.waitUntil([] { return hub().enemyManager->CurrentWave == 2; }, 180s, "the first victory");
    settle();

    player.restartGame();
    EXPECT_EQ(hub().enemyManager->CurrentWave, 2);
    // Each entry reads kind, slot, family: Tower1 on slot 0, Tower0 on slot 1 and Unit0 on slot 7.
    // Neither the replaced Tower0 on slot 0 nor the removed squad on slot 6 may come back with the
    // load.
    EXPECT_EQ(kingdom().UnitSave, (List<UnitBatchSave>{{1, 0, Tower}, {0, 1, Tower}, {0, 7, Unit}}));
    EXPECT_TRUE(standingOn(0) && standingOn(1) && standingOn(7));
    open(kFormation);
    EXPECT_FALSE(player.isShown("FormationPage/Tower0"));
    player.click("FormationPage/Families/Tab2");
    EXPECT_TRUE(player.isShown("FormationPage/Unit0"));
}

TEST_F(Kingdom, PreparedRivalsKingdomDefendsTheWallAtTheFirstStart) {
    player.startAs({.userName = "Ann", .level = 100, .wave = 40, .defendsTheWall = true});
    dismissIncome();
    const List<UnitBatchSave>& wall = kingdom().UnitSave;
    const auto placed = [&](Family family) { return std::ranges::count(wall, family, &UnitBatchSave::WhatTypes); };
    EXPECT_EQ(placed(Tower), 3);
    EXPECT_EQ(placed(Unit), 3);
    EXPECT_EQ(placed(Boss), 1);
    // Level 0 marks a kind that is still locked, so nothing on the prepared wall may be at 0.
    for (const UnitBatchSave& entry : wall) EXPECT_GT(kingdom().progressOf({entry.WhatTypes, entry.Batch}).level, 0);

    player.click("WaveMenu/Start");
    player.wait(1s);
    // The question appears for an empty formation, as in the test above; with a wall already
    // manned the wave begins at once.
    EXPECT_FALSE(player.isShown("WarringWaveWindow"));
    EXPECT_TRUE(hub().WavIng);
    for (const UnitBatchSave& entry : wall) EXPECT_TRUE(standingOn(entry.Base)) << entry.Base;
}

// The earnings greet a player who was away as the wall comes into sight, and hold back the HUD behind them until
// they are read; a party leader's call still comes through. A quick restart earns nothing and shows nothing.
TEST_F(Kingdom, EarningsWhileAwayComeBeforeTheFirstWaveAndHoldTheHudBack) {
    player.startAs({.userName = "Ann", .level = 20, .wave = 6, .defendsTheWall = true});
    // Time spent playing is not time away, so these 20 seconds must bring no window.
    player.wait(20s);
    EXPECT_FALSE(player.isShown("OfflineIncome"));

    player.restartGame(2h);
    player.waitUntilShown("OfflineIncome/Gains", 1s);
    EXPECT_FALSE(player.canClick("WaveMenu/Start"));
    EXPECT_FALSE(player.canClick("WaveMenu/Kingdom"));
    // Shown directly, in place of a real call from a party leader. Its button has to work although
    // the HUD behind the earnings is blocked.
    player.find("PartyWindows/Follow")->setActive(true);
    EXPECT_TRUE(player.canClick("Follow/No"));
    player.click("Follow/No");
    player.click("OfflineIncome/Confirm");

    // Earnings that fall due while a window is open wait for it to close.
    player.openMenu("Kingdom");
    // Handing the manager its own records again, with GoldTime set, makes earnings fall due
    // without a restart, which would have closed the open window.
    gateway().pushMessage->GoldTime = 7200;
    kingdom().WisdomSetting(toJson(kingdom().Wisdomsave));
    player.wait(2s);
    EXPECT_FALSE(player.isShown("OfflineIncome"));
    player.press("Escape");
    player.waitUntilShown("OfflineIncome/Gains", 1s);
    player.click("OfflineIncome/Confirm");
    player.wait(0.5s);
    // The notice may or may not come here, so it is closed only if shown.
    if (player.isShown("LevelNotice/Close")) player.click("LevelNotice/Close");

    player.turnUpright();
    player.restartGame(2h);
    player.waitUntilShown("OfflineIncome/Gains", 1s);
    player.click("OfflineIncome/Confirm");
    player.click("WaveMenu/Start");
    player.wait(1s);
    EXPECT_TRUE(hub().WavIng);
}

TEST_F(Kingdom, HallFinishedWhileAwayArrivesOnceWithTheOfflineIncome) {
    startRich(10, 2);
    open(kTowers);
    // An upgrade that cannot be begun is greyed, and its button says why.
    EXPECT_FALSE(player.canClick("Building/Upgrade"));
    EXPECT_EQ(player.reads("Building/Upgrade"), "Upgrade the Great Hall first.");

    open(kHall);
    player.click("Building/Upgrade");
    buy("UpgradeDialog/Start");
    // The start of the hall costs 10 of the 1,000 gems, and is paid when the work begins, not when
    // it ends.
    EXPECT_EQ(held("GEM"), 990);
    EXPECT_FALSE(player.canClick("Building/Upgrade"));
    EXPECT_EQ(player.reads("Building/Upgrade"), "It is already being built.");
    look("under-way");

    player.restartGame(3600s);
    EXPECT_EQ(kingdom().Wisdomsave.BuildLevel[0], 1);
    // Reaching hall level 1 brings two points to spend. One goes to Ability1 below, which leaves
    // HallRemind at 1 and HallPoint at {0, 1, 0}.
    EXPECT_EQ(kingdom().Wisdomsave.HallRemind, 2);
    player.waitUntilShown("OfflineIncome", 1s);
    look("offline-income");
    const int gold = held("GOLD");
    // The gain is checked against a range, not one figure. The upper end is whole-number
    // arithmetic: 3614 * 20 / 19 is 72,280 / 19, cut to 3,804.
    EXPECT_GE(gold - 500'000, 2604);
    EXPECT_LE(gold - 500'000, 3614 * 20 / 19);
    // The hall took 15 of the 1,000 TOWER materials, so whatever is held above 985 came with the
    // earnings and must match the line in the window.
    EXPECT_EQ(player.reads("OfflineIncome/Gain3/Value"), std::to_string(held("TOWER") - 985));
    dismissIncome();
    player.click("LevelNotice/Close");

    open(kHall);
    buy("Ability1/Spend");
    player.restartGame();
    dismissIncome();
    // The second restart follows at once, so neither the gold nor the hall's level may be granted
    // a second time.
    EXPECT_EQ(held("GOLD"), gold);
    EXPECT_EQ(kingdom().Wisdomsave.BuildLevel[0], 1);
    EXPECT_EQ(kingdom().Wisdomsave.HallPoint, (List<int>{0, 1, 0}));
    EXPECT_EQ(kingdom().Wisdomsave.HallRemind, 1);
}

TEST_F(Kingdom, AnUpgradeWithoutItsMaterialsIsGreyedAndSaysSo) {
    player.startAs({.userName = "Ann", .level = 10, .gold = 0, .gems = 0, .outfitted = false});
    // Adding the negative of what is held brings each material to exactly 0, whatever the start
    // gave.
    for (const char* id : {"TOWER", "UNIT", "BOSS", "PART"}) hub().uIManager->addMaterial(id, -held(id));
    open(kHall);
    EXPECT_FALSE(player.canClick("Building/Upgrade"));
    EXPECT_EQ(player.reads("Building/Upgrade"), "Not enough materials.");
    look("short-of-materials");
}

TEST_F(Kingdom, ABossThatCostsMoreGemsThanAreHeldIsGreyedUnderItsRedPrice) {
    // The boss costs 100 gems, as the purchase test below shows, so 99 is one short and checks the
    // very edge.
    player.startAs({.userName = "Ann", .level = 10, .gems = 99, .outfitted = false});
    open(kBosses);
    player.click("BossList/Boss2");
    EXPECT_FALSE(player.canClick("PurchaseDialog/Yes"));
    EXPECT_EQ(player.find("PurchaseDialog/Price/Value")->get<Text>()->color, Theme::get().color("bad"));
    if (player.canClick("PurchaseDialog/Yes")) player.click("PurchaseDialog/Yes");
    EXPECT_EQ(player.flaws(), "");
    // Asked all the same, it says what is short.
    kingdom().PurChaseAllow();
    // Calling the purchase directly goes round the greyed button, so this shows that the manager
    // checks the price itself and takes nothing.
    EXPECT_TRUE(player.sees("Not enough gems."));
    EXPECT_EQ(held("GEM"), 99);
}

TEST_F(Kingdom, ConstructionKeepsItsTimeOverARestartAndEndsInTheOpenPanel) {
    startRich(10);
    open(kHall);
    player.click("Building/Upgrade");
    buy("UpgradeDialog/Start");
    const double start = kingdom().Wisdomsave.BuildTime[0];
    player.restartGame(30s);
    // The stored time must come back exactly. If a load set it anew, each restart would begin the
    // countdown again.
    EXPECT_EQ(kingdom().Wisdomsave.BuildTime[0], start);

    open(kHall);
    look("countdown");
    // Thirty seconds have passed during the restart and the countdown is still on screen, so the
    // rest has to run out within 35 more, with the panel left open throughout.
    player.waitUntilHidden("Building/Countdown", 35s);
    settle();
    EXPECT_EQ(player.reads("Building/Badge/Level"), "1");
    EXPECT_EQ(player.reads("HallPoints/Left"), "Point : 2");
    EXPECT_FALSE(player.canClick("Building/Upgrade"));
    // The hero is level 10. With the hall at 1 the next step asks for level 20, so the reason on
    // the button changes from "already being built" to this one.
    EXPECT_EQ(player.reads("Building/Upgrade"), "Your hero is not ready (needs level 20)");
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Kingdom, GrownKingdomShowsItsBuildingsAndOpensAllLines) {
    startRich(150);
    kingdom().Wisdomsave.BuildLevel = {6, 5, 8, 3, 1};
    // Writes the levels set above to the server; without it the restart would load the bare
    // kingdom again.
    kingdom().SaveDefence(0, 0);
    settle();
    player.restartGame();
    open(kParts);
    player.click("Building/Upgrade");
    buy("UpgradeDialog/Start");
    // The forge's upgrade is still under way here, and it must not add or remove a building in the
    // scene.
    EXPECT_EQ(hub().enemyManager->BuildPos->childCount(), kBuildingCount);

    open(kFormation);
    // Two turns lead from the first line to the third, where Plot24 lies. The single turn further
    // down comes back to "First line", so the lines go round in a circle of three.
    player.click("NextLine");
    player.click("NextLine");
    player.click("FormationPage/Families/Tab1");
    EXPECT_FALSE(player.isShown("FormationPage/Tower0"));
    // Does in parts what place() does in one go, so that the picture can be taken while the card
    // is still held over the slot.
    player.hold("FormationPage/Tower13");
    player.hover("Plot24");
    look("dragging");
    player.letGo();
    settle();
    // Traps have a page of their own but are stored with the towers, here as kind 13.
    EXPECT_EQ(kingdom().UnitSave, (List<UnitBatchSave>{{13, 24, Tower}}));
    player.click("NextLine");
    EXPECT_EQ(player.reads("FormationPage/Title"), "First line");

    player.press("Escape");
    player.click("Hud/Speed/View");
    player.wait(3s);
    look("view");
}

TEST_F(Kingdom, TowerIsLevelledEvolvedAndClassedAndPaysEachCostOnce) {
    startRich(10);
    open(kFormation);
    place("FormationPage/Tower0", "Plot00");
    EXPECT_FALSE(standingOn(0)->find("Banners"));

    // Set by hand to reach the limit: with the towers' building at 0 the tower cannot go past 48,
    // and raising the building to 1 lets the next steps through.
    kingdom().TowerInfo.Level[0] = 48;
    open(kTowers);
    player.click("TowerList/Tower0");
    player.click("TowerDetail/LevelUp");
    player.click("LevelUpDialog/Confirm");
    EXPECT_EQ(player.reads("KingdomNotice/Message"), "Upgrade the building to go further.");
    player.click("KingdomNotice/No");

    kingdom().Wisdomsave.BuildLevel[1] = 1;
    kingdom().LevelUp();
    kingdom().LevelUp();  // while the first is in flight
    settle();
    // Two calls, one level: the second is ignored, and the costs at the end would show if it had
    // been paid for.
    EXPECT_EQ(kingdom().TowerInfo.Level[0], 49);
    EXPECT_EQ(player.reads("LevelUpDialog/Cost0"), "Gem : 2");
    buy("LevelUpDialog/Confirm");
    player.click("LevelUpDialog/Close");

    player.click("TowerDetail/Evolve");
    // Each tier's button says why it cannot be bought yet, and is pressed only once it is lit.
    EXPECT_FALSE(player.canClick("EvolutionDialog/Tier1/Evolve"));
    EXPECT_EQ(player.reads("EvolutionDialog/Tier1/Evolve"), "Evolve to the earlier tier first.");
    buy("EvolutionDialog/Tier0/Evolve");
    EXPECT_FALSE(player.canClick("EvolutionDialog/Tier0/Evolve"));
    EXPECT_EQ(player.reads("EvolutionDialog/Tier0/Evolve"), "You have already done this.");
    EXPECT_FALSE(player.canClick("EvolutionDialog/Tier1/Evolve")) << "a level too low for the second";
    EXPECT_EQ(player.flaws(), "");
    player.click("EvolutionDialog/Close");

    player.click("TowerDetail/Class");
    player.click("TowerClasses/Option0/Choose");
    buy("KingdomNotice/Yes");
    // The tower already on the wall changes its look with the class, without being placed again.
    EXPECT_TRUE(standingOn(0)->find("Banners"));
    player.click("KingdomNotice/No");
    player.click("TowerClasses/Option1/Choose");
    buy("KingdomNotice/Yes");
    // Confirms once more after the class has been bought. Nothing is left to confirm, so it must
    // not charge again.
    kingdom().ConfirmValue();

    player.restartGame();
    EXPECT_EQ(kingdom().TowerInfo.Level[0], 50);
    EXPECT_EQ(kingdom().TowerInfo.ClassLevel[0], 1);
    // The stored class counts from 1, so Option1 is kept as 2.
    EXPECT_EQ(kingdom().TowerInfo.SelectClass[0], 2);
    // Gold ends at 500,000 - 96,040 = 403,960, gems at 1,000 - 112 = 888 and TOWER materials at
    // 1,000 - 118 = 882. Each part is one payment, so any step charged twice would break a total.
    EXPECT_EQ(held("GOLD"), 500'000 - 49 * 49 * 40);
    EXPECT_EQ(held("GEM"), 1000 - 2 - 100 - 10);
    EXPECT_EQ(held("TOWER"), 1000 - 19 - 19 - 80);
}

TEST_F(Kingdom, BossIsBoughtOnceAndFightsInTheFormationAndTheDeck) {
    startRich(10);
    open(kBosses);
    player.click("BossList/Boss2");
    buy("PurchaseDialog/Yes");
    // Asks again for the boss just bought; 900 gems left means that its price of 100 was taken
    // once.
    kingdom().PurChaseAllow();
    EXPECT_EQ(held("GEM"), 900);

    open(kFormation);
    player.click("FormationPage/Families/Tab3");
    place("FormationPage/Boss2", "Plot30");
    // Boss2 is found at index 0, so this list does not go by the boss's kind.
    EXPECT_TRUE(hub().allyBosses[0]);

    open(kDecks);
    place("PvpDeck/Tower0", "PvpDeck/Slot1");
    // Same rule as on the wall: Tower1 takes the slot and Tower0 is free again for Slot2, from
    // which it is then removed.
    place("PvpDeck/Tower1", "PvpDeck/Slot1");
    place("PvpDeck/Tower0", "PvpDeck/Slot2");
    buy("PvpDeck/Slot2/Remove");
    player.click("PvpDeck/Families/Tab1");
    place("PvpDeck/Unit1", "PvpDeck/Slot4");
    player.click("PvpDeck/Families/Tab2");
    place("PvpDeck/Boss2", "PvpDeck/Slot3");
    look("deck-filled");
    player.click("DeckTabs/Tab1");
    place("RaidDeck/Tower1", "RaidDeck/Slot0");

    player.restartGame();
    // In a deck the kinds are numbered across the families: 18 towers come first, then 6 units,
    // then the bosses. Unit1 is therefore 18 + 1 = 19, and Boss2 is 18 + 6 + 2 = 26.
    EXPECT_EQ(hub().deckUI->PVPSave, (List<UnitBatchSave>{{1, 1, Tower}, {19, 4, Unit}, {26, 3, Boss}}));
    // The decks are independent, so Tower1 may stand in both.
    EXPECT_EQ(hub().deckUI->RAIDSave, (List<UnitBatchSave>{{1, 0, Tower}}));
    const List<DefencePVPOBJ> arena = kingdom().getThirdDefnece();
    EXPECT_EQ(arena[1].BatchNumber, 1);
    EXPECT_EQ(arena[2].Name, "2");
}

TEST_F(Kingdom, PaletteHintsExplainOnlyAnEmptyPage) {
    startRich(5);
    open(kFormation);
    player.click("FormationPage/Families/Tab1");
    EXPECT_EQ(player.reads("FormationPage/Pages/Traps"), "Traps are unlocked from hero level 12 on.");
    player.click("FormationPage/Families/Tab3");
    EXPECT_TRUE(player.isShown("FormationPage/BossPage/Hint"));
}

TEST_F(Kingdom, PaletteHintsLeaveAPageThatListsSomething) {
    startRich(40);
    player.restartGame();  // the kinds of the hero's level are unlocked as the wall is reached
    open(kFormation);
    player.click("FormationPage/Families/Tab1");
    EXPECT_FALSE(player.isShown("FormationPage/Pages/Traps"));
    // At hero level 40 the unlocked traps are kinds 13 and 14. Placing both empties the page, and
    // the hint now gives another reason than the missing level.
    place("FormationPage/Tower13", "Plot04");
    place("FormationPage/Tower14", "Plot05");
    EXPECT_EQ(player.reads("FormationPage/Pages/Traps"), "Every trap you have stands on the wall.");

    open(kBosses);
    player.click("BossList/Boss2");
    buy("PurchaseDialog/Yes");
    kingdom().PurChaseAllow();
    open(kFormation);
    player.click("FormationPage/Families/Tab3");
    EXPECT_FALSE(player.isShown("FormationPage/BossPage/Hint"));
    look("boss-page");
}

TEST_F(Kingdom, TrapTakenOffTheDeckIsNotOfferedAgain) {
    startRich(10);
    // Loads a deck that holds tower kind 12, which the unlock test below finds still locked at
    // level 40. Taken off the deck, it must not turn up in the palette as if the hero owned it.
    hub().deckUI->getPVPData(Json::parse(R"({"type": "BatchSave", "BatchValue": ["T/12"], "BaseValue": [0]})"));
    open(kDecks);
    EXPECT_FALSE(player.isShown("PvpDeck/Trap0"));
    buy("PvpDeck/Slot0/Remove");
    EXPECT_TRUE(hub().deckUI->PVPSave.empty());
    EXPECT_FALSE(player.isShown("PvpDeck/Trap0"));
}

TEST_F(Kingdom, BossWithBothClassesCastsItsSkillInWaveFifty) {
    startRich(10);
    open(kBosses);
    player.click("BossList/Boss0");
    buy("PurchaseDialog/Yes");
    // Written directly so that both evolutions are within reach of the boss's level.
    kingdom().MonsterLevel.Level[0] = 150;
    open(kFormation);
    player.click("FormationPage/Families/Tab3");
    place("FormationPage/Boss0", "Plot30");

    open(kBosses);
    player.click("BossList/Boss0");
    for (const std::string tier : {"Tier0", "Tier1"}) {
        // Checked at the start of each round. In the second round the boss already has its first
        // class, so this also shows that one class alone does not bring the skill button.
        EXPECT_FALSE(player.isShown("BossSkill1"));
        player.click("UnitDetail/Evolve");
        buy("EvolutionDialog/" + tier + "/Evolve");
        player.click("EvolutionDialog/Close");
        player.click("UnitDetail/Class");
        player.click("BossClasses/" + tier);
        player.click("BossClasses/Option0/Choose");
        buy("KingdomNotice/Yes");
        player.click("KingdomNotice/No");
        player.click("BossClasses/Close");
    }
    player.click("UnitDetail/Close");
    player.click("WarCenterWindow/Kingdom/Close");

    hub().enemyManager->CurrentWave = 50;
    hub().Player->setActive(false);  // its blows would pass for the boss's
    player.click("WaveMenu/Start");
    const Ref<AllyBoss> boss = hub().allyBosses[0];
    Ref<Object> foe;
    // The single = is meant: the condition stores the enemy it finds, so that the wait further
    // down follows that same foe until it dies.
    player.waitUntil([&] { return bool(foe = nearestEnemy({boss->position(), 0, 13 * 13})); }, 30s, "a foe nearby");
    player.click("BossSkill1");
    ASSERT_TRUE(boss->Skilling);
    player.waitUntil([&] { return foe->get<DefenceUnit>()->isDeath; }, 2s, "the earthquake");
    EXPECT_TRUE(boss->SHOOT[0]->activeSelf());
    look("boss-skill");
}

TEST_F(Kingdom, RecordsThatWereNeverLoadedAreNotSavedOverTheStoredOnes) {
    startRich(10);
    // Asks the server itself, so the comparison does not depend on what the running game believes
    // it has saved.
    const auto stored = [&] { return player.askServer("getDefence", {{"NickName", "Ann"}})["DefenceList"]; };
    const Json before = stored();
    // The copy is a manager that no records have been loaded into. Saving from it would replace
    // the stored kingdom with its blank one and the hall level set here.
    const Ref<Object> copy = instantiate(kingdom().object());
    DefenceUIManager& unloaded = *copy->get<DefenceUIManager>();
    unloaded.Wisdomsave.BuildLevel[kHall] = 5;
    // Lowered first, so that the check after the call proves that SaveDefence() raises it again
    // even when it sends nothing.
    unloaded.LevelUP_Loading = false;
    unloaded.SaveDefence(0, 0);
    EXPECT_TRUE(unloaded.LevelUP_Loading);
    EXPECT_FALSE(hub()._Loading->activeSelf());
    // Makes sure that the answer really contains a kingdom; two empty answers would be equal too.
    ASSERT_EQ(before["Defence"]["WisdomLevel"]["type"].asString(), "WisomSave");
    EXPECT_TRUE(stored() == before);
}

TEST_F(Kingdom, PartsNeedTheForgeAndAConnection) {
    startRich(10);
    open(kParts);
    player.click("PartList/Part7");
    EXPECT_EQ(player.reads("PartDialog/Value"), "Health:80.82");
    player.click("PartDialog/Reinforce");
    EXPECT_EQ(player.reads("PartDialog/Name"), "Upgrade the building to go further.");

    kingdom().Wisdomsave.BuildLevel[4] = 2;
    // Without a connection the call must change nothing. The totals at the end allow for one
    // reinforcement only: 78 gold, one PART and level 1.
    gateway().NetworkOK = false;
    kingdom().PartLeveup();
    gateway().NetworkOK = true;
    buy("PartDialog/Reinforce");
    EXPECT_EQ(player.reads("PartDialog/Name"), "Boots(1/100)");

    player.restartGame();
    EXPECT_EQ(kingdom().PartInfo.Level[7], 1);
    EXPECT_EQ(held("GOLD"), 500'000 - 78);
    EXPECT_EQ(held("PART"), 999);
}

TEST_F(Kingdom, HeroLevelsUnlockKindsAndDamagedRecordsAreTamed) {
    startRich(40);
    // One entry for each of the 18 tower kinds, where 1 is unlocked and 0 locked. Kinds 13 and 14
    // are the traps used above.
    EXPECT_EQ(kingdom().TowerInfo.Level, (List<int>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
    // A locked kind's card is greyed and says at which level it comes; an unlocked one opens.
    open(kTowers);
    EXPECT_FALSE(player.canClick("TowerList/Tower7"));
    EXPECT_EQ(player.reads("TowerList/Tower7/Status"), "Hero Lv. 45");
    player.click("TowerList/Tower6");
    EXPECT_EQ(player.flaws(), "");
    player.press("Escape");
    kingdom().towerLockReleas(50);
    EXPECT_EQ(kingdom().ArmyInfo.Level, (List<int>{1, 1, 1, 1, 0, 0}));

    // A record of the wrong shape: too many entries for the six unit kinds, and a single class
    // level far too high. Loading must bring it to six entries and cut the 40 down to 3.
    LeveAndSkill army(9);
    army.ClassLevel = {40};
    kingdom().ArmySetting(toJson(army));
    // The two lists are read in pairs, and only the last, T/2 on slot 1, survives. Tower kinds run
    // from 0 to 17, so 18 is one too far, -1 lies below the first unit, and U/0 on slot 32 is
    // dropped as well.
    kingdom().BatchSetting(toJson(BatchSave{{"T/18", "U/-1", "U/0", "T/2"}, {0, 6, 32, 1}}));
    EXPECT_EQ(kingdom().ArmyInfo.ClassLevel, (List<int>{3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kingdom().UnitSave, (List<UnitBatchSave>{{2, 1, Tower}}));
}

/// The language, and whether the screen is upright.
class KingdomLooks : public Kingdom, public testing::WithParamInterface<std::pair<Language, bool>> {};

TEST_P(KingdomLooks, EveryPageAndDialogFits) {
    const auto [language, upright] = GetParam();
    // Set before the start, so that the texts are in this language from the first window on.
    player.language = language;
    startRich(60);
    if (upright) {
        player.turnUpright();
    }
    kingdom().Wisdomsave.BuildLevel = {8, 3, 2, 1, 1};
    kingdom().Wisdomsave.HallRemind = 16;
    kingdom().ArmyInfo.Level[1] = 120;
    // Gives Unit1 a class and makes Boss0 an owned boss. Boss0 then opens its detail window, while
    // Boss5, still unowned, opens the purchase dialog.
    kingdom().ArmyInfo.ClassLevel[1] = kingdom().ArmyInfo.SelectClass[1] = kingdom().MonsterLevel.Level[0] = 1;

    // Keeps the four variants' pictures apart: the formation tab in upright Korean becomes
    // "kingdom-ko-tall-tab5".
    const std::string prefix = std::string(language == Language::Korean ? "ko-" : "en-") + (upright ? "tall-" : "");
    // With closes = false the window stays open, because the following steps press buttons inside
    // it; the test then has to close it or move on from there.
    const auto visit = [&](const std::string& button, const std::string& window, bool closes = true) {
        player.click(button);
        look(prefix + window);
        if (closes) player.press("Escape");
    };
    for (const Tab tab : {kHall, kTowers, kUnits, kBosses, kParts, kFormation, kDecks}) {
        open(tab);
        look(prefix + "tab" + std::to_string(tab));
    }
    visit("DeckTabs/Tab2", "wall", false);
    open(kTowers);
    visit("Building/Upgrade", "upgrade");
    visit("TowerList/Tower3", "tower");
    open(kUnits);
    visit("UnitList/Unit1", "unit", false);
    visit("UnitDetail/LevelUp", "level-up");
    visit("UnitDetail/Evolve", "evolution");
    visit("UnitDetail/Class", "classes", false);
    visit("UnitClasses/Option1/Choose", "class-change");
    player.click("UnitClasses/Close");
    player.click("UnitDetail/Close");
    open(kBosses);
    visit("BossList/Boss5", "purchase");
    visit("BossList/Boss0", "boss", false);
    player.click("UnitDetail/Class");
    visit("BossClasses/Tier1", "boss-classes");
    player.click("UnitDetail/Close");
    open(kParts);
    visit("PartList/Part0", "part", false);
    visit("PartDialog/Cost1", "material", false);
}

// The notices of two placements stack over the kingdom, which leaves no room above its title.
TEST_P(KingdomLooks, PlacedTrapsAreToldOfClearOfTheTitleAndTheTabs) {
    const auto [language, upright] = GetParam();
    player.language = language;
    startRich(30);
    if (upright) player.turnUpright();
    open(kFormation);
    player.click("FormationPage/Families/Tab1");
    // Takes the first card in the list, so the test does not depend on which trap kinds level 30
    // unlocks.
    place("FormationPage/Towers/[0]", "Plot04");
    const std::string notice = player.reads("Toasts/Toast0");
    EXPECT_EQ(notice, term("TOWERBATCH"));
    // Traps are stored as towers, but the notice must not call one a tower, in either language.
    EXPECT_EQ(notice.find(language == Language::Korean ? "타워" : "tower"), std::string::npos) << notice;
    player.click("FormationPage/Families/Tab2");
    place("FormationPage/Unit0", "Plot06");
    // The overlap checks mean something only while both notices are on screen, so the test stops
    // here if the second is missing.
    ASSERT_TRUE(player.isShown("Toasts/Toast1"));
    for (const char* toast : {"Toasts/Toast0", "Toasts/Toast1"}) {
        for (const char* covered : {"WarCenterWindow/Kingdom/Banner", "WarCenterWindow/Kingdom/Close", "KingdomTabs",
                                    "FormationPage/Families", "NextLine", "Plot04", "Plot06", "Plot00"})
            EXPECT_FALSE(player.overlap(toast, covered)) << toast << " over " << covered;
    }
    look(std::string(language == Language::Korean ? "ko-" : "en-") + (upright ? "tall-" : "") + "trap-notices");
}

// Two languages by two orientations, so each test of KingdomLooks runs four times.
INSTANTIATE_TEST_SUITE_P(, KingdomLooks,
                         testing::Values(std::pair{Language::English, false}, std::pair{Language::Korean, false},
                                         std::pair{Language::English, true}, std::pair{Language::Korean, true}));

}  // namespace
}  // namespace hw
