// Raising a kind, a tier, a class and a building: what each asks for, what it takes, and what the server keeps.

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/kingdom_rules.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "lobby/wallet.hpp"
#include "platform/ui/button.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

constexpr int kHall = 0, kTowerBuilding = 1;

class Growth : public GameTest {
protected:
    static DefenceUIManager& kingdom() { return *hub().defenceUIManager; }
    static int held(std::string_view id) { return amountHeld(id); }
    // Sets the holding to the amount instead of adding to it: with 1,000 held, an amount of 5
    // passes -995 on.
    static void give(std::string_view id, int amount) { hub().uIManager->addMaterial(id, amount - held(id)); }

    /// A hero with a bare kingdom, plenty of gold and gems and 1,000 of each material.
    void startRich(int level) {
        player.startAs({.userName = "Ann", .level = level, .gold = 500'000, .gems = 1000, .outfitted = false});
        for (const char* id : {"TOWER", "UNIT", "BOSS", "PART"}) give(id, 1000);
        // The materials were changed through the lobby's manager, so they are saved and waited for
        // here, before a test measures anything.
        gateway().ETCSave();
        settle();
    }
    /// Waits for the save that an action sent.
    void settle() {
        // The loading screen stands for a request under way; a restart before it is gone could
        // read the state from before the action.
        player.waitUntil([] { return !hub()._Loading->activeSelf(); });
    }
};

TEST_F(Growth, ALevelNeedsRoomInItsBuildingAndEachOfItsCostsAndIsPaidOnce) {
    startRich(10);
    kingdom().Wisdomsave.BuildLevel[kTowerBuilding] = 1;
    kingdom().SelectTower(0);
    // The level is written straight into the save, so the window is opened again for each try. A
    // refused try returns the level it was given, a paid one returns the next.
    const auto levelUp = [&](int from) {
        kingdom().TowerInfo.Level[0] = from;
        kingdom().ShowLevelupWindow();
        kingdom().LevelUp();
        settle();
        return kingdom().TowerInfo.Level[0];
    };
    // Level 81 would cost 81 * 81 * 40 = 262,440 gold, which the hero has, so the cap of 80 is
    // what refuses it.
    EXPECT_EQ(levelUp(levelCap(1)), levelCap(1)) << "at its building's cap";
    give("TOWER", ReturnETC(30) - 1);
    EXPECT_EQ(levelUp(30), 30) << "one short of the material";

    // Exactly the material for the step, so a paid level leaves 0. Level 32 is no tenth level,
    // hence gold and not gems.
    give("TOWER", ReturnETC(31));
    const int gold = held("GOLD");
    EXPECT_EQ(levelUp(31), 32);
    // The price goes by the level reached: 32 * 32 * 40 = 40,960.
    EXPECT_EQ(held("GOLD"), gold - 32 * 32 * 40);
    EXPECT_EQ(held("TOWER"), 0);

    // The restart loads what was kept, so the new level and both payments must have been saved
    // together, with nothing taken a second time.
    player.restartGame();
    EXPECT_EQ(kingdom().TowerInfo.Level[0], 32);
    EXPECT_EQ(held("GOLD"), gold - 32 * 32 * 40);
    EXPECT_EQ(held("TOWER"), 0);
}

TEST_F(Growth, ATierNeedsItsLevelAndOnlyAChangedClassCostsGems) {
    startRich(10);
    kingdom().Wisdomsave.BuildLevel[kTowerBuilding] = 1;
    kingdom().SelectTower(0);
    kingdom().ShowEvolutionWindow();
    kingdom().TowerInfo.Level[0] = 49;
    kingdom().Evelution(0);
    settle();
    EXPECT_EQ(kingdom().TowerInfo.ClassLevel[0], 0) << "a level short";

    // At level 50 the first tier takes 100 gems and 80 of the material; the level is a condition
    // and is not spent.
    kingdom().TowerInfo.Level[0] = 50;
    kingdom().Evelution(0);
    settle();
    EXPECT_EQ(kingdom().TowerInfo.ClassLevel[0], 1);
    EXPECT_EQ(held("GEM"), 1000 - 100);
    EXPECT_EQ(held("TOWER"), 1000 - 80);

    // One call picks the class and the next confirms it, and the gems are settled on confirming.
    kingdom().UpgradeWhat(1);
    kingdom().ConfirmValue();
    settle();
    EXPECT_EQ(held("GEM"), 900) << "the first pick is free";
    // setGem adds to the balance, so the gems held are subtracted to land one below the price. The
    // later setGem(1) supplies just the missing gem.
    hub().setGem(kClassChangePrice - 1 - held("GEM"));
    kingdom().UpgradeWhat(2);
    kingdom().ConfirmValue();
    settle();
    EXPECT_EQ(kingdom().TowerInfo.SelectClass[0], 1) << "a gem short of its price";
    EXPECT_EQ(held("GEM"), kClassChangePrice - 1);
    hub().setGem(1);
    kingdom().UpgradeWhat(2);
    kingdom().ConfirmValue();
    settle();
    EXPECT_EQ(kingdom().TowerInfo.SelectClass[0], 2) << "with exactly its price";
    EXPECT_EQ(held("GEM"), 0);

    player.restartGame();
    EXPECT_EQ(kingdom().TowerInfo.ClassLevel[0], 1);
    EXPECT_EQ(kingdom().TowerInfo.SelectClass[0], 2);
    EXPECT_EQ(held("GEM"), 0);
    EXPECT_EQ(held("TOWER"), 1000 - 80);
}

TEST_F(Growth, ABuildingWaitsForTheHallTheHallForTheHeroAndTheirCostsArePaidAtTheStart) {
    startRich(19);
    // Gives the reason why a building can't be raised, or 0 when it can. It also leaves that
    // building selected, which the BuildUpgrade below relies on.
    const auto offer = [&](int building, int level) {
        kingdom().Wisdomsave.BuildLevel[building] = level;
        kingdom().BuildSetting(building);
        kingdom().UpgradeBuild();
        return kingdom().WhyDisable;
    };
    kingdom().Wisdomsave.BuildLevel[kHall] = 1;
    // A building must stand below the hall: at 1 under a hall of 1 it is refused, at 0 it is let
    // through.
    EXPECT_NE(offer(kTowerBuilding, 1), 0) << "level with the hall";
    EXPECT_EQ(offer(kTowerBuilding, 0), 0);
    EXPECT_EQ(offer(kHall, 1), 20) << "the hero's level that the hall asks for";
    hub().playerInfo->Level = 20;
    ASSERT_EQ(offer(kHall, 1), 0);

    const int gold = held("GOLD"), gems = held("GEM");
    kingdom().BuildUpgrade();
    settle();
    // Either currency will do, since the test does not fix which one the hall asks for.
    EXPECT_TRUE(held("GOLD") < gold || held("GEM") < gems) << "the hall's cost is taken when it starts";
    const int spentGold = held("GOLD"), spentGems = held("GEM");

    // As if its time were up: the finished hall gives its points at once, and is kept.
    const int points = kingdom().Wisdomsave.HallRemind;
    kingdom().Wisdomsave.BuildTime[kHall] = 1;
    // The running game has to notice the finished building by itself, so it is given time for
    // that.
    player.wait(1.5s);
    EXPECT_EQ(kingdom().Wisdomsave.BuildLevel[kHall], 2);
    EXPECT_EQ(kingdom().Wisdomsave.HallRemind, points + kPointsPerHallLevel);
    player.restartGame();
    EXPECT_EQ(kingdom().Wisdomsave.BuildLevel[kHall], 2);
    // Two hall levels with nothing spent give twice the points of one; the point spent below then
    // comes off this sum.
    EXPECT_EQ(kingdom().Wisdomsave.HallRemind, 2 * kPointsPerHallLevel);
    EXPECT_EQ(held("GOLD"), spentGold);
    EXPECT_EQ(held("GEM"), spentGems);

    kingdom().ApplayHall(1);
    settle();
    player.restartGame();
    EXPECT_EQ(kingdom().Wisdomsave.HallPoint[1], 1) << "a spent point is kept";
    EXPECT_EQ(kingdom().Wisdomsave.HallRemind, 2 * kPointsPerHallLevel - 1);

    offer(kTowerBuilding, 0);
    // The price is read from the offer, so a change to the cost table does not break this test.
    const RequestSouce cost = kingdom().requestSouce;
    ASSERT_FALSE(cost.Name.empty());
    for (int i = 0; i < cost.Name.count(); ++i) {
        // This may be negative: a cost of 500 with 1,200 held gives -700. Gold and gems take the
        // difference, while give takes the final amount.
        const int more = cost.Num[i] - held(cost.Name[i]);
        if (cost.Name[i] == "GOLD") {
            hub().setGold(more);
        } else if (cost.Name[i] == "GEM") {
            hub().setGem(more);
        } else {
            give(cost.Name[i], cost.Num[i]);
        }
    }
    EXPECT_EQ(offer(kTowerBuilding, 0), 0) << "with exactly its cost";
}

TEST_F(Growth, WhatTheKingdomEarnedAwayIsKept) {
    player.startAs({.userName = "Ann", .level = 30, .wave = 40, .outfitted = false});
    player.wait(1s);
    // The start may bring an income window of its own, which is closed before the holding is read.
    if (player.isShown("OfflineIncome")) player.click("OfflineIncome/Confirm");
    const int before = held("TOWER");
    gateway().pushMessage->GoldTime = 3600;
    kingdom().GoldTime_7s();
    settle();
    const int earned = held("TOWER");
    // The income is drawn at random, so the amount seen is compared after the restart. Without a
    // gain that comparison would prove nothing.
    ASSERT_GT(earned, before);
    player.restartGame();
    EXPECT_EQ(held("TOWER"), earned);
}

}  // namespace
}  // namespace hw
