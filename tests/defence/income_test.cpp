#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/gamemanger.hpp"
#include "core/relic_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

/// The kingdom's reckoning of what it earned alone, with just enough of the hub.
class OfflineIncome : public WorldTest {
protected:
    OfflineIncome() {
        const Ref<Object> asleep = buildObject(R"({"active": false})");
        Gamemanger::gamemanger = asleep->add<Gamemanger>();
        hub().RelicsValue.resize(RelicRow::kElements + 1);
        hub().enemyManager = asleep->add<EnemyManager>();
        hub().defenceUIManager = kingdom = asleep->add<DefenceUIManager>();
    }

    void reachWave(int wave, int hall) {
        hub().enemyManager->CurrentWave = wave;
        kingdom->Wisdomsave.BuildLevel[kHallBuilding] = hall;
    }

    /// The least and the most of many draws.
    static std::pair<int, int> spanOf(const std::function<int()>& draw) {
        int least = std::numeric_limits<int>::max(), most = std::numeric_limits<int>::min();
        for (int i = 0; i < 200; ++i) {
            const int amount = draw();
            least = std::min(least, amount);
            most = std::max(most, amount);
        }
        return {least, most};
    }

    Ref<DefenceUIManager> kingdom;
};

TEST_F(OfflineIncome, FollowsTheWaveTheHallAndTheTimeAway) {
    const struct {
        int wave, hall;
        float seconds;
        std::pair<int, int> gold, experience, towerMaterial;
    } cases[] = {
        // A wave every 3 minutes and 0.15 s: 19 waves of 45 monsters in an hour.
        {2, 0, 3600, {2604, 3614}, {34884, 49302}, {45, 57}},
        // 184 waves of 65, 90 or 155 monsters, as the hall grows.
        {101, 2, 36000, {356503, 535028}, {1430784, 2146176}, {618, 772}},
        {101, 3, 36000, {501351, 724444}, {2007072, 2914560}, {618, 772}},
        {101, 5, 36000, {501351, 724444}, {2007072, 2914560}, {618, 772}},
        {101, 6, 36000, {862626, 1265713}, {3457728, 5087232}, {618, 772}},
        // At most 8 minutes a wave.
        {2001, 8, 4800, {1391284, 2049865}, {4177080, 6159840}, {216, 270}},
        // Less than a wave, or no wave won yet.
        {101, 8, 190, {0, 0}, {0, 0}, {0, 0}},
        {1, 8, 36000, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("wave {}, hall {}, {} s", expected.wave, expected.hall, expected.seconds));
        reachWave(expected.wave, expected.hall);
        const auto [leastGold, mostGold] = spanOf([&] { return kingdom->ReturnTimeGold(expected.seconds); });
        EXPECT_GE(leastGold, expected.gold.first);
        EXPECT_LE(mostGold, expected.gold.second);
        const auto [leastExp, mostExp] = spanOf([&] { return kingdom->ReturnTimeExp(expected.seconds); });
        EXPECT_GE(leastExp, expected.experience.first);
        EXPECT_LE(mostExp, expected.experience.second);
        const auto [leastTower, mostTower] =
            spanOf([&] { return kingdom->returnTimeMaterial(expected.seconds, 0.012f); });
        EXPECT_GE(leastTower, expected.towerMaterial.first);
        EXPECT_LE(mostTower, expected.towerMaterial.second);
        // The draws spread over most of their band.
        const float band = static_cast<float>(expected.gold.second - expected.gold.first);
        EXPECT_GE(static_cast<float>(mostGold - leastGold), 0.6f * band);
    }
}

TEST_F(OfflineIncome, TheGoldRelicAddsTwiceItsShareOfTheWavesWonToEachWave) {
    reachWave(101, 2);
    hub().RelicsValue[1] = 1000;
    // 184 waves, each with 0.3 of twice 100,000 besides what they would give without the relic.
    const auto [least, most] = spanOf([&] { return kingdom->ReturnTimeGold(36000); });
    EXPECT_GE(least, 0.65 * 184 * 60000 + 356503);
    EXPECT_LE(most, 0.85 * 184 * 60000 + 535028);
}

}  // namespace
}  // namespace hw
