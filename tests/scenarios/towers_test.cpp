/*
 * Builds towers and traps in a running battle, sets enemies before them and waits until the effect
 * shows in the game's own state: an active bullet, damage, a slow, a push or a fall. Each test
 * calls player.startAs before it touches hub() or battle(). The fixture's helpers agree on slots:
 * towers stand on 0 to 3 and traps from 4, so towerOn and layTrap find what was built there.
 * Pictures are taken only once the awaited thing has been seen.
 */
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/sound/sound_stage.hpp"
#include "support/game/wave_field_test.hpp"
#include "towers/d_tower_shoot.hpp"
#include "towers/d_trap.hpp"

namespace hw {
namespace {

// Kinds 0 to 11 are towers and traps begin at 12, so three sets of four use up the towers.
constexpr int kTowerSlots = 4, kTrapSlots = 2, kFirstTrap = 12;
constexpr int kLevel = 1;

class TowersInBattle : public WaveFieldTest {
protected:
    // Switches off the base fixture's set-up, as each test picks its own options for
    // player.startAs.
    void SetUp() override {}

    /// Fills the first page of the formation with the `set`-th four towers and two traps.
    static void placeSet(int set, int classStep) {
        // The list is only appended to below, so a second call for a higher class step would
        // otherwise save each slot twice.
        hub().defenceUIManager->UnitSave.clear();
        for (int slot = 0; slot < kTowerSlots + kTrapSlots; ++slot) {
            // Slot 5 of set 1 gives 12 + 1 * 2 + 5 - 4 = 15, its second trap; slot 2 of set 1
            // gives tower 6.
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

    /// The only defence in the field, with no hero to help it.
    static Ref<D_Trap> layTrap(TrapKind kind, int classStep) {
        hub().playerInfo->PlayMode();
        battle().BuildTower(kTowerSlots, toInt(kind), classStep, kLevel);
        return placedOn<D_Trap>(kTowerSlots)[0];
    }

    void watchEachTowerFire() {
        for (int slot = 0; slot < kTowerSlots; ++slot) {
            const Ref<D_TowerShoot> tower = towerOn(slot);
            // One active bullet is enough. The towers are awaited in turn, each with its own 60
            // seconds.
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

TEST_F(TowersInBattle, AllTwelveStillFireAfterThreeWavesAndAChangeOfEnemies) {
    constexpr int kSlotsPerPage = 10, kFirstWave = 13;
    player.startAs();
    hub().playerInfo->PlayMode();
    List<Ref<D_TowerShoot>> towers;
    for (int kind = 0; kind < kFirstTrap; ++kind) {
        // Spreads the kinds over three pages of ten slots: kind 6 lands on 6 / 4 * 10 + 6 % 4 =
        // 12.
        const int slot = kind / kTowerSlots * kSlotsPerPage + kind % kTowerSlots;
        hub().defenceUIManager->UnitSave.push_back({.Batch = kind, .Base = slot});
        battle().BuildTower(slot, kind, 0, kLevel);
        towers.push_back(towerOn(slot));
    }
    // Runs four waves, 13 to 16, with the same towers throughout; the last is the one after three
    // finished waves.
    for (int wave = kFirstWave; wave <= kFirstWave + 3; ++wave) {
        startWave(wave);
        List<Ref<DefenceUnit>> targets;
        for (const Ref<D_TowerShoot>& tower : towers) targets.push_back(dummyAt(tower->position() + Vec3(4, 0, 0)));
        for (int kind = 0; kind < towers.count(); ++kind) {
            player.waitUntil([&] { return damageTo(targets[kind]) > 0; }, 8s,
                             fmt::format("{} to strike in wave {}", towers[kind]->object().name, wave));
        }
        battle().WaveDone();
        winWave();
        player.waitUntilShown("ResultWindow");
    }
}

TEST_F(TowersInBattle, TrapsSlowThrowBackAndInfectRealEnemies) {
    constexpr int kSpreadingClass = 6;
    player.startAs();
    const Vec3 spot = layTrap(TrapKind::Ice, 0)->position() + Vec3(1, 0, 0);
    const Ref<DefenceUnit> chilled = dummyAt(spot);
    chilled->stopAllRoutines();
    chilled->Stun = false;
    player.waitUntil([&] { return chilled->Ice; }, 6s, "the slow");
    chilled->DestroyObject();

    layTrap(TrapKind::Hammer, 0);
    const Ref<DefenceUnit> struck = dummyAt(spot);
    struck->stopAllRoutines();
    struck->Stun = false;
    // The dummy's own routines are stopped, so a gain of more than 2 in x is put down to the
    // hammer.
    player.waitUntil([&] { return struck->position().x > spot.x + 2; }, 8s, "the push");
    struck->DestroyObject();

    const Ref<D_Trap> fumes = layTrap(TrapKind::Poison, kSpreadingClass);
    ASSERT_TRUE(fumes->Specal);
    dummyAt(fumes->position() + Vec3(fumes->Range, 0, 0));
    // Starts 4 beyond the trap's Range, while the first dummy stands right at its edge to pass the
    // poison on.
    const Ref<DefenceUnit> bystander = dummyAt(fumes->position() + Vec3(fumes->Range + 4, 0, 0));
    player.waitUntil([&] { return damageTo(bystander) > 0; }, 10s, "the poison to spread");

    layTrap(TrapKind::Skull, 3);
    player.waitUntil([&] { return placedOn<D_Trap>(kTowerSlots)[0]->Effect[0]->activeSelf(); }, 7s, "the guardians");
    player.wait(1s);
    shootField("guardians");
}

TEST_F(TowersInBattle, ATowerThatABossFellsStandsAgainAtTheNextWave) {
    player.startAs();
    hub().playerInfo->PlayMode();
    placeSet(0, 0);
    const Ref<D_TowerShoot> tower = towerOn(2);
    const Ref<Object> boss =
        *std::ranges::find(battle().WaveBoss, "TowerBreaker", [](auto& unit) { return unit->name; });
    boss->setActive(true);
    boss->get<DefenceUnit>()->init(60, 0);
    player.wait(0.5s);
    boss->get<NavAgent>()->warp(tower->position() + Vec3(8, 0, -3));
    player.waitUntil([&] { return tower->isDeath; }, 30s, "the tower to fall");
    player.wait(0.2s);
    shootField("tower-falls");
    // The fallen tower is switched off, not destroyed, so the same Ref can be asked again after
    // the next start.
    EXPECT_FALSE(tower->object().activeSelf());
    // Takes the boss away first, or it could fell the tower again.
    boss->get<DefenceUnit>()->DestroyObject();

    player.click("Hud/Start");
    EXPECT_EQ(tower->getHP(), 1);
    player.waitUntil([&] { return soundStage().timesPlayed(tower->AUDIO) > 0; }, 60s, "it to fire");
}

}  // namespace
}  // namespace hw
