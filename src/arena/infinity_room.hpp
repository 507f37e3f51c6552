#pragma once

#include "arena/infinity_plan.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class CastleUnit;

/// Runs the levels of the Infinity room: it counts down, lets the planned monsters in, and reports the outcome
/// to the hub. A group is an object whose children are the monsters of one kind, used again level after level.
class InfinityRoom : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;

    /// Goes on from a won level; after every third, through an advertisement if one is loaded.
    void infinitySetting();
    /// Starts the level that the player has reached.
    void GoInfinity();
    void LosePlayer();
    /// Removes the monsters for good, which ends the level without an outcome.
    void UnitDestory();

    Ref<Object> PlayerPos;
    Ref<Object> Staus;  ///< the castle of the defence stages
    List<Ref<Object>> EtcMonster, EtcMonster_Part, Named, TribeBoss;

    int CurrentLevel = 0;
    int UnitLevel = 0;
    InfinityInfos SpwanInfos;
    Ref<CastleUnit> castleUnit;

private:
    Routine CountTimeCo();
    void planLevel();
    const List<Ref<Object>>& groupsOf(InfinityMonsterKind kind) const;
    void spawn(const InfinityMonsterInfo& entry);
    Routine killStage();
    Routine InfinityDefence();
    /// The castle counts as fallen only while enemies remain.
    bool castleHasFallen() const;
    void raiseCastle();
    void removeCastle();
    void winLevel();

    int spawned_ = 0;  ///< in this level
    RoutineHandle handle, KindHandler;
};

}  // namespace hw
