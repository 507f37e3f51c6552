#pragma once

#include <array>

#include "defence/defence_records.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class AllyWave;
class CastleUnit;
class PvPWorker;
class SimulArena;

/// Where one side stands.
struct Dpvp_Batch {
    Ref<Transform> Heros;
    List<Ref<Transform>> Defence;  ///< by deck slot; soldiers come out around the last three
    HW_RECORD(Dpvp_Batch, Heros, Defence);
};

/// A soldier that has been made, and is used again after its death.
struct CastlePoor {
    Ref<AllyWave> PoorObject;
    int Number = 0;  ///< its entry in the side's `Army`
};

/// One of the two kingdoms in the defence arena.
struct ArenaSide {
    Dpvp_Batch Pos;
    Ref<CastleUnit> castle;
    Ref<Transform> RecoverSam;  ///< the middle of its heal zone
    Ref<Object> WorksParent;
    List<Ref<PvPWorker>> Worker;
    List<Ref<Transform>> Mine;  ///< the last is the drop point at the castle
    HW_RECORD(ArenaSide, Pos, castle, RecoverSam, WorksParent, Worker, Mine);

    LeveAndSkill progress;
    List<int> Army;  ///< what it can buy: the worker, then its kinds of soldier
    List<CastlePoor> Poor;
    int ScoreValue = 0;
    bool GOToAttack = false;
    /// Of its soldiers, as the formation gave them; only the opponent's are known.
    int HallPoint = 0, Relics = 0;

    int activeWorkers() const;
    int activeUnits() const;
    /// March on the other castle, or hold.
    void order(bool attack);
};

/// The defence arena's map, on which workers earn both sides the points for soldiers. It runs the player's
/// unit panel and queue, and decides for the opponent. The castles themselves report the end.
class DefencePVP : public Component {
public:
    /// Stands for the worker in a list of soldier kinds.
    static constexpr int kWorkerKind = 1000;

    void describe(Fields& fields) override;
    void start() override;

    void SettingArmy(const LeveAndSkill& My, const LeveAndSkill& enemy);
    /// Sets the match up with what each side can buy, and gives each its first worker.
    /// `Point` holds the opponent's hall points and relics.
    void WhatArmy(List<int> My, List<int> Enemy, std::array<int, 2> Point);
    void StartPVP();

    /// Buys and queues a slot of the panel: 0 is a worker, and the others a pair of soldiers.
    void Swpan(int Number);
    void GoTOAttack(bool GoTo);
    void ScoreChange(int Value);
    void EnemyScoreChange(int Value) { rival.ScoreValue += Value; }

    ArenaSide ally, rival;
    Ref<SimulArena> Arenas;  ///< the opponent's hero
    List<int> UnitQueue;

private:
    void startWorker(ArenaSide& side);
    void spawnUnit(ArenaSide& side, int number);
    int queued(int slot) const;
    void showQueue() const;

    Routine RecoverSam();
    void healHeroes() const;
    void advanceQueue();
    void decideForRival();
    void commandRival();

    float queueCounter_ = 0;
    int rivalsAtLastOrder_ = 0;
    RoutineHandle Handler;
};

}  // namespace hw
