#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/sound/sound_stage.hpp"
#include "support/game/game_test.hpp"
#include "towers/d_tower_shoot.hpp"

namespace hw {
namespace {

constexpr int kTowerSlots = 4, kTrapSlots = 2, kFirstTrap = 12;
constexpr int kLevel = 1;

class TowersInBattle : public GameTest {
protected:
    /// Fills the first page of the formation with the `set`-th four towers and two traps.
    static void placeSet(int set, int classStep) {
        hub().defenceUIManager->UnitSave.clear();
        for (int slot = 0; slot < kTowerSlots + kTrapSlots; ++slot) {
            const int kind =
                slot < kTowerSlots ? set * kTowerSlots + slot : kFirstTrap + set * kTrapSlots + slot - kTowerSlots;
            hub().defenceUIManager->UnitSave.push_back({.Batch = kind, .Base = slot});
            hub().enemyManager->BuildTower(slot, kind, classStep, kLevel);
        }
    }

    void shootField(const std::string& name) {
        player.find("OfflineIncome")->setActive(false);
        player.shot(name);
    }

    static Ref<D_TowerShoot> towerOn(int slot) {
        return hub().enemyManager->TowerPos[slot]->getInChildren<D_TowerShoot>();
    }

    void watchEachTowerFire() {
        for (int slot = 0; slot < kTowerSlots; ++slot) {
            const Ref<D_TowerShoot> tower = towerOn(slot);
            const auto isFiring = [&] { return std::ranges::any_of(tower->Bullet, &Object::activeSelf); };
            player.waitUntil(isFiring, 60s, tower->object().name + " to fire");
        }
    }
};

TEST_F(TowersInBattle, EveryKindFightsARealWave) {
    for (int set = 0; set < 3; ++set) {
        player.startAs({.userName = fmt::format("Ann{}", set), .wave = 40});
        placeSet(set, 0);
        player.click("Hud/Start");
        for (const int classStep : {0, 3, 6}) {
            placeSet(set, classStep);
            player.wait(0.1s);
            watchEachTowerFire();
            for (int picture = 0; picture < 2; ++picture) {
                player.wait(1.15s);
                shootField(fmt::format("towers-{}-step-{}-{}", set, classStep, picture));
            }
        }
        player.quitGame();
    }
}

TEST_F(TowersInBattle, AFallenTowerStandsAgainAtTheNextWave) {
    player.startAs();
    placeSet(0, 0);
    const Ref<D_TowerShoot> tower = towerOn(2);
    tower->NormalHit({.Damage = 1e8f, .Who = {}}, false);
    player.wait(0.2s);
    shootField("tower-falls");
    EXPECT_FALSE(tower->object().activeSelf());

    player.click("Hud/Start");
    EXPECT_EQ(tower->getHP(), 1);
    player.waitUntil([&] { return soundStage().timesPlayed(tower->AUDIO) > 0; }, 60s, "it to fire");
}

}  // namespace
}  // namespace hw
