#include "support/game/wave_field_test.hpp"

namespace hw {
namespace {

using HallPoints = WaveFieldTest;

TEST_F(HallPoints, AreSpentOneAtATimeAndOnlyWhileSomeAreLeft) {
    DefenceUIManager& kingdom = *hub().defenceUIManager;
    kingdom.Wisdomsave.HallRemind = 1;
    kingdom.ApplayHall(2);
    kingdom.ApplayHall(2);
    kingdom.ApplayHall(3);  // there is no fourth ability
    EXPECT_EQ(kingdom.Wisdomsave.HallRemind, 0);
    EXPECT_EQ(kingdom.Wisdomsave.HallPoint, (List<int>{0, 0, 1}));
}

}  // namespace
}  // namespace hw
