// Starting a wave, its spawn routines and the watch for its victory.

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/text/strings.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/combat.hpp"
#include "units/wave_middle.hpp"

namespace hw {
namespace {

constexpr float kVictoryCheckInterval = 5;
constexpr float kSecondStreamDelay = 5;
constexpr float kBossDelay = 10.5f, kBossInterval = 4.5f;
constexpr float kSiegeDelay = 2.5f, kSiegeInterval = 1.25f;
constexpr float kCarrierDelay = 5.5f, kCarrierInterval = 1;

void callUp(Object& unit, int level) {
    unit.setActive(true);
    unit.get<DefenceUnit>()->init(level, 0);
}

}  // namespace

void EnemyManager::SettingWave() {
    Gamemanger& GM = hub();
    // Without a formation no wave starts: the warning opens, the start button returns and nothing
    // else is touched.
    if (GM.defenceUIManager->UnitSave.empty()) {
        WarringWaveWindow->setActive(true);
        GM.StartButton->setActive(true);
        GM.WavIng = false;
        return;
    }
    GM.Portal->setActive(false);
    GM.FalseActiveWindow();
    castleUnit->ResetObject();
    // The old streams stop before the flag is cleared, since their middle boss phase would
    // otherwise raise it again during the new wave.
    for (const RoutineHandle handle : {Wave1, Wave2, Wave3, WaveComplete}) stop(handle);
    DefenceWaveDone = false;
    resetDefences();
    armArchers();
    if (PreWave != waveSetOf(CurrentWave, StageMonster.count())) changeTheme();
    // Has to follow `changeTheme`, which may move `CurrentMiddleWave`, the group whose limit the
    // plan uses.
    planWave();

    GM.WavIng = true;
    GM.playerInfo->ContentTime = 0;  // the result tells this wave's time, not that of the visit before it
    WaveComplete = run(Manager());
    Wave1 = run(StartWave(Temas));
    Wave2 = run(StartWave2(PreWave));
    callElites();
}

void EnemyManager::armArchers() {
    const CastleInfo& castle = castleUnit->castleInfo;
    for (int i = 0; i < archerCount(); ++i) {
        CastleArrow[i]->AttackSpeed = 1 - castle.SamMP;
        // Archers are numbered on from the formation's entries: with 6 entries the first gets 6
        // and the second 7. Every soldier counts as one entry.
        CastleArrow[i]->init(toInt(castle.SamHP), BuildDefence.count() + i);
    }
}

void EnemyManager::changeTheme() {
    Temas = dice().range(0, NeceMonster.Monsterinfo.count());
    for (const Enemys_info& enemy : std::exchange(hub().Enemys, {})) {
        // The pooled enemies go with the old theme. Middle bosses are placed once and called up
        // again later, so they are only taken off the list.
        if (enemy.Enemys && !enemy.Enemys->has<WaveMiddle>()) enemy.Enemys->get<AllUniOBJ>()->DestroyObject();
    }
    Gamemanger::Systemtheorem();
    PreWave = waveSetOf(CurrentWave, StageMonster.count());
    CurrentMiddleWave = waveSetOf(CurrentWave, MiddleBoss.count());
}

void EnemyManager::planWave() {
    // Steps 0 and 1 have their own spawn points, and any other step uses the third list.
    EnemysPos = CurrentWaveStep == 0 ? Wave1Pos : CurrentWaveStep == 1 ? Wave2Pos : Wave3Pos;
    const float bossShare = dice().range(0.07f, 0.109f);
    spwanInfo = planStreams(CurrentWave, CurrentWaveStep, bossShare, MiddleBoss[CurrentMiddleWave].Numbers);
}

void EnemyManager::callElites() {
    const WaveElites elites = planElites(CurrentWave);
    hub().MusicStart(elites.bosses > 0 ? "WaveBoss" : "Wave");
    // Each count is capped by the number of placed objects, as the routines index those lists.
    // Turtles share the routine of the siege towers and come only in waves that have some.
    if (elites.bosses > 0) Wave4 = run(AddBoss(std::min(elites.bosses, WaveBoss.count())));
    if (elites.siegeEngines > 0) Wave5 = run(AddSiege(std::min(elites.siegeEngines, SiegeMonster.count())));
    if (elites.siegeTowers > 0) {
        Wave3 = run(
            AddMonster(std::min(elites.siegeTowers, SiegeTower.count()), std::min(elites.turtles, FlyTurtle.count())));
    }
}

// The end of a wave

Routine EnemyManager::Manager() {
    // The first check runs before any wait, so `SettingWave` clears `DefenceWaveDone` before it
    // starts this.
    for (;; co_await seconds(kVictoryCheckInterval)) ConfirmDefenceDone();
}

void EnemyManager::ConfirmDefenceDone() {
    Gamemanger& GM = hub();
    // An empty field is not enough, because it can also occur in a pause between two spawns. The
    // flag tells the two cases apart.
    if (!DefenceWaveDone || std::ranges::any_of(GM.Enemys, isOnField, &Enemys_info::Enemys)) return;
    MiddleBoss[CurrentMiddleWave].Monsterinfo->setActive(false);
    // Ends the watch before the result is handed over, so the same victory is not reported at the
    // next check.
    stop(WaveComplete);
    GM.WaveSaveComplete(GM.playerInfo->ContentTime, false, false, true);
    GM.playerInfo->ContentTime = 0;
}

// The two streams

int EnemyManager::drawLevel(LevelRange levels) const {
    return dice().range(levels.lowest, levels.above);
}

void EnemyManager::spawnPooled(const Ref<Object>& original, LevelRange levels) {
    const List<Enemys_info>& pool = hub().Enemys;
    const auto free = std::ranges::find_if(pool, [&](const Enemys_info& enemy) {
        // Reuses an inactive enemy of the same kind before making a new one. The match is by
        // contained text, so template names must not contain one another.
        return enemy.Enemys && !enemy.Enemys->activeSelf() && containsText(enemy.Name, original->name);
    });
    // A reused enemy gets -1 where a new one gets the index of its spawn point.
    if (free != pool.end()) return free->Enemys->get<DefenceUnit>()->init(drawLevel(levels), -1);

    const int point = dice().range(0, EnemysPos.count());
    const Ref<Object> enemy = instantiate(original, EnemysPos[point]);
    enemy->setLocalPosition(Vec3(0));
    enemy->get<DefenceUnit>()->init(drawLevel(levels), point);
}

Routine EnemyManager::StartWave(int Tema) {
    const LevelRange levels = enemyLevelsOf(CurrentWave);
    for (int i = 0; i < spwanInfo.SlimeNumber; ++i) {
        // With 10 slimes, five come first, then the middle bosses, then the other five. The stream
        // waits while the bosses are called.
        if (i == spwanInfo.SlimeNumber / 2) {
            MiddleBoss[CurrentMiddleWave].Monsterinfo->setActive(true);
            co_await middleBossPhase(levels);
        }
        spawnPooled(NeceMonster.Monsterinfo[Tema], levels);
        co_await seconds(spwanInfo.SlimeSpawanTime);
    }
}

Routine EnemyManager::StartWave2(int num) {
    const LevelRange levels = enemyLevelsOf(CurrentWave);
    co_await seconds(kSecondStreamDelay);
    // The planned number is doubled: 6 gives 12 enemies, each of a kind drawn anew.
    for (int i = 0; i < 2 * spwanInfo.NecNumber; ++i) {
        const List<Ref<Object>>& kinds = StageMonster[num].Monsterinfo;
        spawnPooled(kinds[dice().range(0, kinds.count())], levels);
        co_await seconds(spwanInfo.NecTime);
    }
    co_await middleBossPhase(levels);
}

Routine EnemyManager::middleBossPhase(LevelRange levels) {
    // The members are held by value, so the walk keeps its own list across the waits.
    const List<Ref<Object>> members = MiddleBoss[CurrentMiddleWave].Monsterinfo->children();
    int called = 0;
    for (const Ref<Object>& member : members) {
        // A member already fighting does not count towards `BossNumber`, though its turn still
        // costs the wait. If two are due and the first is busy, the second and third are called.
        called += callMiddleBoss(*member, levels);
        if (called == spwanInfo.BossNumber) break;
        co_await seconds(spwanInfo.BossTime);
    }
    // Both streams reach this, and the flag then stays up until `SettingWave` clears it.
    DefenceWaveDone = true;
}

bool EnemyManager::callMiddleBoss(Object& member, LevelRange levels) {
    const Vec3 point = EnemysPos[dice().range(0, EnemysPos.count())]->position();
    if (member.activeSelf()) return false;
    // The agent itself is moved, so that its navigation starts from the drawn point.
    member.get<NavAgent>()->warp(point);
    const Ref<WaveMiddle> boss = member.get<WaveMiddle>();
    boss->RealParent = MiddleBoss[CurrentMiddleWave].Monsterinfo;
    boss->init(drawLevel(levels), 0);
    return true;
}

// Bosses and siege units

Routine EnemyManager::AddBoss(int count) {
    co_await seconds(kBossDelay);
    const List<int> drawn = Gamemanger::getRandomint(count, 0, WaveBoss.count());
    for (const int index : drawn) {
        // Three bosses come about 10.5, 15 and 19.5 seconds after the routine starts. Their level
        // is the wave number itself, not a draw from a range.
        WaveBoss[index]->get<DefenceUnit>()->init(CurrentWave, 0);
        co_await seconds(kBossInterval);
    }
}

Routine EnemyManager::AddSiege(int count) {
    co_await seconds(kSiegeDelay);
    // Clears engines left standing from an earlier wave, also those beyond `count`.
    for (const Ref<Object>& engine : SiegeMonster) engine->setActive(false);
    for (int i = 0; i < count; ++i) {
        callUp(*SiegeMonster[i], CurrentWave);
        co_await seconds(kSiegeInterval);
    }
}

Routine EnemyManager::AddMonster(int towers, int turtles) {
    const LevelRange levels = enemyLevelsOf(CurrentWave);
    co_await seconds(kCarrierDelay);
    for (int i = 0; i < towers; ++i) {
        callUp(*SiegeTower[i], drawLevel(levels));
        co_await seconds(kCarrierInterval);
    }
    // The second delay runs from the end of the towers' last pause: with two towers the first
    // turtle comes after about 13 seconds.
    co_await seconds(kCarrierDelay);
    for (int i = 0; i < turtles; ++i) {
        // The holder is opened first, since a child under an inactive parent stays inactive in the
        // scene.
        FlyTurtle[i]->setActive(true);
        callUp(*FlyTurtle[i]->child(0), drawLevel(levels));
        co_await seconds(kCarrierInterval);
    }
}

}  // namespace hw
