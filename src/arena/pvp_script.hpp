#pragma once

#include "core/pvp_map.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class CastleUnit;
class DefencePVP;
class SimulArena;
struct AvatarTable;
struct HandArenaInfo;
struct SimulInfos;

/// The duel's map.
class ArenaPVP : public Component {
public:
    void describe(Fields& fields) override;

    List<Ref<Transform>> Character_Pos;  ///< the lower peer stands on the first
};

/// The simulated arena's map, which calls the hero to its start.
class AutoArenaPVP : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;

    Ref<Transform> MyPos, EnemyPos;
};

/// A tower or boss that waits on the defence map for the end of the countdown.
struct DefenceTempInfo {
    Ref<Object> game;
    int Level = 0;
    int Class = 0;
    int HallPoint = 0;
    int Relics = 0;
};

/// Sets up the match that the hub's `PVPNAME` names: the map, the opponent, the ticket and the countdown.
class PVPSCRIPT : public Component {
public:
    /// The match that is on.
    static inline Ref<PVPSCRIPT> current;

    void describe(Fields& fields) override;
    void start() override;

    /// The relay's go for the duel; a repeated one is ignored.
    void PVP_INIT(const HandArenaInfo& roster);
    /// True only once. The fight goes on after its result, and nothing that falls then counts.
    bool claimResult() { return !std::exchange(hasResult_, true); }
    bool hasResult() const { return hasResult_; }

    PVPMAP pVPMAP;
    Asset<AvatarTable> CharacterList;     ///< the simulated opponents
    Asset<AvatarTable> CharacterListPVP;  ///< the duel's avatars

    bool Arenaing = false;  ///< the duel's go has come
    Ref<SimulArena> opponent;
    Ref<DefencePVP> defencePvp;
    List<DefenceTempInfo> AllyDefenceObj, EnemyDefenceObj;

private:
    /// Keeps the screen dark until the duel's map is set.
    void coverUntilDuel();
    void setUpAutoArena();
    void placeOpponent(Ref<Object> map, const Transform& place);
    Routine countDownSimulated(SimulInfos rival);

    // pvp_script_duel.cpp
    void setUpDuel(const HandArenaInfo& roster);
    Routine ArenaCountTime();

    // pvp_script_defence.cpp
    void setUpDefenceArena();
    void wakeDefences() const;

    bool hasResult_ = false;
    RoutineHandle Counts;
};

}  // namespace hw
