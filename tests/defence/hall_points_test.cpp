/*
 * On a running wave field, these tests write the kingdom's save or the time away directly, call
 * the manager's own method, and read the result back from the save, the income window and the push
 * message.
 */
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "defence/defenceui_manager2.hpp"
#include "platform/ui/text.hpp"
#include "support/game/wave_field_test.hpp"

namespace hw {
namespace {

using HallPoints = WaveFieldTest;
using OfflineIncomeWindow = WaveFieldTest;

TEST_F(HallPoints, AreSpentOneAtATimeAndOnlyWhileSomeAreLeft) {
    DefenceUIManager& kingdom = *hub().defenceUIManager;
    kingdom.Wisdomsave.HallRemind = 1;
    kingdom.ApplayHall(2);
    kingdom.ApplayHall(2);
    kingdom.ApplayHall(3);  // there is no fourth ability
    EXPECT_EQ(kingdom.Wisdomsave.HallRemind, 0);
    // A single point was there, so just the first call counts: the balance stops at 0 instead of
    // going below it, and the third entry holds 1, not 2.
    EXPECT_EQ(kingdom.Wisdomsave.HallPoint, (List<int>{0, 0, 1}));
}

TEST_F(OfflineIncomeWindow, ShowsEachMaterialAtItsOwnRateOnceAndInItsOwnLine) {
    DefenceUIManager& kingdom = *hub().defenceUIManager;
    // Wave 1001 means 1000 waves won, and 3300 s at 330 s a wave make exactly ten.
    battle().CurrentWave = 1001;  // a wave every 5.5 minutes
    kingdom.Wisdomsave.BuildLevel[kHallBuilding] = 0;
    gateway().pushMessage->GoldTime = 3300;
    kingdom.GoldTime_7s();
    const OfflineReward& window = kingdom.DefenceuiManager2->offlineReward;
    EXPECT_TRUE(window.Windows->activeSelf());
    // Ten waves of 3 and the rate of 1000 waves won, at 0.8 to 1.
    const struct { int line, least, most; } materials[] = {{1, 120, 150}, {3, 72, 90}, {2, 48, 60}, {0, 48, 60}};
    for (const auto& [line, least, most] : materials) {
        const int amount = std::stoi(window.MeterialText[line]->text());
        EXPECT_GE(amount, least) << "line " << line;
        EXPECT_LE(amount, most) << "line " << line;
    }
    EXPECT_EQ(gateway().pushMessage->GoldTime, 0) << "given once";
}

}  // namespace
}  // namespace hw
