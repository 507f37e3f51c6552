#pragma once

#include "defence/formation.hpp"
#include "defence/wave_plan.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

class AllyBoss;
class CastleUnit;
class CastleUnitArcher;
struct TowerDataBase;
struct UIUnitDataBase;

/// One placed object: a tower, an allied boss or a single soldier of a group.
struct BuildDefence {
    int Batch = 0;  ///< which tower, soldier or boss
    int Base = 0;   ///< its slot
    Family Kind = Family::Tower;
    Ref<Object> Defence;
};

/// The templates that a stream draws from.
struct Monster {
    List<Ref<Object>> Monsterinfo;
    HW_RECORD(Monster, Monsterinfo);
};

/// A group of middle bosses.
struct BossMonster {
    Ref<Object> Monsterinfo;  ///< its children are the members
    int Numbers = 0;          ///< the most that one wave calls up
    HW_RECORD(BossMonster, Monsterinfo, Numbers);
};

/// The templates of one kind of soldier: by class step, or for the opponent's side by tier.
struct UnitOB {
    List<Ref<Object>> Units;
    HW_RECORD(UnitOB, Units);
};

/// The wave battle. It spawns each wave and watches for its end, and keeps the formation standing on the field.
class EnemyManager : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;

    // The field (enemy_manager.cpp).
    /// Prepares the field once its scene has loaded.
    void StartWave();
    void WallStep(int Level) { CurrentWaveStep = waveStepOf(Level); }
    /// Switches between the view of the field and that of the kingdom.
    void ChangeCamera();
    void CastlOn() { showKingdom(true); }
    void CastlOff() { showKingdom(false); }
    /// Another content takes the stage.
    void BuildHide();
    void Buildshow();
    /// Clears the field after a lost wave; the formation stays.
    void WaveReset();
    /// Removes everyone but the hero.
    void WaveDestroy();
    /// Removes every ally but the hero.
    void DestroyUnit();

    // Waves (enemy_manager_waves.cpp).
    /// Starts the next wave, unless the formation is empty.
    void SettingWave();
    void ConfirmDefenceDone();
    void WaveDone() { DefenceWaveDone = true; }

    // Placed defences (enemy_manager_defences.cpp). `skill` is a class step, or a boss's class code.
    void SPwanUnit(int Batch, int Base, int skill, int Level);
    void BuildTower(int Base, int Tower, int Skill, int Level);
    void SpwanBoss(int Batch, int Base, int skill, int Level);
    void UnitLevelUp(int Batch, int Level);
    void towerLevelUp(int TowerBatch, int Level);
    void BossLevelUp(int Batch, int Level);
    void UnitClassUp(int Batch, int skill, int Level);
    void TowerClassUp(int batch, int Skill, int Level);
    void BossClassUp(int Batch, int Class);
    /// Clears a slot, whichever `Type` of defence stands on it.
    void DeleteBuild(int Base, int Type);

    // Progress
    int CurrentWave = 1;
    int CurrentStage = 1;       ///< of the story
    int CurrentWaveStep = 0;    ///< see `waveStepOf`
    int CurrentWaveMaxMin = 0;  ///< steps back after lost waves in a row

    // The running wave
    MonsterSpwanInfo spwanInfo;
    bool DefenceWaveDone = false;  ///< the spawning counts as finished
    int Temas = 0;                 ///< the theme: which slime comes
    int PreWave = 0;               ///< which of `StageMonster` comes
    int CurrentMiddleWave = 0;     ///< and which of `MiddleBoss`
    List<Ref<Transform>> EnemysPos;
    List<hw::BuildDefence> BuildDefence;

    // Tables and templates
    Asset<UIUnitDataBase> EnemyDataBase, EliteEnemyDataBase, HumanDataBase;
    Asset<TowerDataBase> towerDataBase;
    Monster NeceMonster;  ///< the first stream's slime for each theme
    List<Monster> StageMonster;
    List<UnitOB> units, EnemyUnits;
    List<Ref<Object>> BossUnit;

    // Enemies that are placed once and called up
    List<BossMonster> MiddleBoss;
    List<Ref<Object>> WaveBoss, SiegeMonster, SiegeTower;
    List<Ref<Object>> FlyTurtle;  ///< holders, each with its turtle as the first child

    // The field
    Ref<Object> battlefield;  ///< holds the castle, the slots and the spawn points
    Ref<CastleUnit> castleUnit;
    List<Ref<CastleUnitArcher>> CastleArrow;
    List<Ref<Transform>> TowerPos;
    List<Ref<Transform>> Wave1Pos, Wave2Pos, Wave3Pos;  ///< the spawn points of each step
    Ref<Transform> Enemy_GO_pos;                        ///< where the hero starts
    Ref<Transform> BuildPos;                            ///< holds the kingdom's buildings
    Ref<Object> Castle, WaveLand;                       ///< the two views of the wave scene, while it is loaded
    Ref<Object> WarringWaveWindow;

private:
    void showKingdom(bool shown);
    void stopWave();
    void resetDefences();
    int archerCount() const;

    void armArchers();
    void changeTheme();
    void planWave();
    void callElites();
    int drawLevel(LevelRange levels) const;
    void spawnPooled(const Ref<Object>& original, LevelRange levels);
    /// Calls up one member of the group, unless it is already fighting, and tells whether it did.
    bool callMiddleBoss(Object& member, LevelRange levels);
    Routine Manager();
    Routine StartWave(int Tema);
    Routine StartWave2(int num);
    Routine middleBossPhase(LevelRange levels);
    Routine AddBoss(int count);
    Routine AddSiege(int count);
    Routine AddMonster(int towers, int turtles);

    hw::BuildDefence& entryOn(int Base);
    Object& place(hw::BuildDefence& entry, const Ref<Object>& original);
    void placeSoldier(hw::BuildDefence& entry, int skill, int Level, Vec3 offset);
    void placeTower(hw::BuildDefence& entry, int Skill, int Level);
    static void dismiss(const hw::BuildDefence& entry);
    static void bindSkillSlot(int slot, AllyBoss& boss);

    RoutineHandle Wave1, Wave2;  ///< the two streams
    RoutineHandle Wave3;         ///< siege towers and turtles
    RoutineHandle Wave4;         ///< bosses
    RoutineHandle Wave5;         ///< siege engines
    RoutineHandle WaveComplete;  ///< the victory watcher
};

}  // namespace hw
