/*
 * Prepares, switches, resets and empties the battlefield on which the waves run. `StartWave` looks
 * up the two views of the scene, and the calls that switch between them do nothing until it has.
 * Both clean-ups stop the running routines before they clear the enemies, so nothing new spawns
 * meanwhile. `WaveReset` keeps the formation and readies it again, while `WaveDestroy` removes it
 * and cuts the allies down to the hero.
 */
#include "defence/enemy_manager.hpp"

#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "core/unit_table.hpp"
#include "defence/ally_boss.hpp"
#include "defence/defence_ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "towers/abstract_tower.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/close_wave.hpp"

namespace hw {
namespace {

constexpr int kHall = 0;
constexpr int kArcherBuilding = 1;
constexpr int kFewestArchers = 4;

Ref<AllUniOBJ> unitOn(const Ref<Object>& object) {
    return object ? object->get<AllUniOBJ>() : nullptr;
}

}  // namespace

HW_COMPONENT(EnemyManager);

void EnemyManager::describe(Fields& fields) {
    HW_FIELDS(EnemyDataBase, EliteEnemyDataBase, HumanDataBase, towerDataBase, NeceMonster, StageMonster, units,
              EnemyUnits, BossUnit, MiddleBoss, WaveBoss, SiegeMonster, SiegeTower, FlyTurtle);
    HW_FIELDS(battlefield, castleUnit, CastleArrow, TowerPos, Wave1Pos, Wave2Pos, Wave3Pos, Enemy_GO_pos, BuildPos,
              WarringWaveWindow);
    HW_OPERATIONS(ChangeCamera, WaveDone);
}

void EnemyManager::start() {
    Temas = dice().range(0, NeceMonster.Monsterinfo.count());
}

void EnemyManager::StartWave() {
    if (!Castle) {
        Castle = scenes().find("WISDOM");
        WaveLand = scenes().find("WaveLand");
    }
    battlefield->setActive(true);
    hub().defenceUIManager->WaveLoadingOn();
    hub().PlayerPosMove(Enemy_GO_pos->position());
    hub().Player->setRotation(Enemy_GO_pos->rotation());
    CastlOff();
    // The hall's level decides the wave step, which later selects the spawn points in `planWave`.
    WallStep(hub().defenceUIManager->Wisdomsave.BuildLevel[kHall]);
    for (int i = 0; i < archerCount(); ++i) CastleArrow[i]->object().setActive(true);
}

int EnemyManager::archerCount() const {
    const int level = hub().defenceUIManager->Wisdomsave.BuildLevel[kArcherBuilding];
    // Four archers stand even at level 0, and level 3 gives 7, but never more than `CastleArrow`
    // holds, so callers can index it up to this count.
    return std::min(saturatedSum(level, kFewestArchers), CastleArrow.count());
}

void EnemyManager::showKingdom(bool shown) {
    if (!WaveLand) return;
    WaveLand->setActive(!shown);
    Castle->setActive(shown);
    BuildPos->setActive(shown);
}

void EnemyManager::ChangeCamera() {
    if (!WaveLand) return;
    // An active `WaveLand` means that the field is in view, so its state passed on as `shown`
    // brings up the other view.
    showKingdom(WaveLand->activeSelf());
    hub().CameraChange();
}

void EnemyManager::BuildHide() {
    BuildPos->setActive(false);
    battlefield->setActive(false);
}

void EnemyManager::Buildshow() {
    BuildPos->setActive(true);
}

void EnemyManager::stopWave() {
    for (const RoutineHandle handle : {Wave1, Wave2, Wave3, Wave4, Wave5, WaveComplete}) stop(handle);
}

void EnemyManager::resetDefences() {
    for (const hw::BuildDefence& entry : BuildDefence) {
        // Relies on each entry holding a living object with an `AllUniOBJ`.
        unitOn(entry.Defence)->ResetObject();
        entry.Defence->setActive(true);
    }
}

void EnemyManager::WaveReset() {
    castleUnit->ResetObject();
    stopWave();
    // A projectile whose target is destroyed in flight would stay busy.
    for (const hw::BuildDefence& entry : BuildDefence) {
        if (const Ref<AbstractTower> tower = entry.Defence->get<AbstractTower>()) tower->pauseProjectiles();
    }
    resetDefences();
    // The hub's list is emptied first and the loop walks the old content, so calls made on the
    // units cannot disturb it.
    for (const Enemys_info& enemy : std::exchange(hub().Enemys, {})) {
        const Ref<AllUniOBJ> unit = unitOn(enemy.Enemys);
        if (!unit) continue;
        unit->ResetObject();
        // The list was also the pool, so nothing would find a stream's enemy again.
        if (enemy.Enemys->has<CloseWave>()) unit->DestroyObject();
    }
}

void EnemyManager::WaveDestroy() {
    stopWave();
    for (const hw::BuildDefence& entry : std::exchange(BuildDefence, {})) dismiss(entry);
    DestroyUnit();
    for (const BossMonster& group : MiddleBoss) group.Monsterinfo->setActive(false);
    for (const Enemys_info& enemy : std::exchange(hub().Enemys, {})) {
        if (const Ref<AllUniOBJ> unit = unitOn(enemy.Enemys)) unit->DestroyObject();
    }
    // The wave bosses are placed once, so their common parent is hidden and they are not
    // destroyed.
    WaveBoss[0]->parent()->setActive(false);
    Gamemanger::Systemtheorem();
}

void EnemyManager::DestroyUnit() {
    const Ref<Object> hero = hub().Player;
    // The hero goes straight into the new list and is skipped in the old one, so he stays
    // registered as an ally throughout.
    for (const Ref<Object>& ally : std::exchange(hub().Ally, {hero})) {
        if (const Ref<AllUniOBJ> unit = ally == hero ? nullptr : unitOn(ally)) unit->DestroyObject();
    }
}

}  // namespace hw
