#pragma once

#include "realtime/combat_controller.hpp"

namespace hw {

/// Keeps a duel in step, from the roster to its one result.
class RealtimePVP : public CombatController {
public:
    enum class Side { Hero, Opponent };

    void Start_Session(int peer) override;
    void DisconnectPlayer(int peerId) override;
    void onConnectionLost() override;
    /// Both have accepted: fetches the opponent's hero, and then enters the arena.
    void Connect_User(const std::string& roster);

    /// The running content is a duel.
    static bool isInArena();
    /// The first death that this game sees decides the duel.
    void noteDeath(Side side);
    /// That side's count-down is over; credits the result if its death was the deciding one.
    void creditDeath(Side side);

private:
    void onHeroesFetched() override;
    /// No result, and no ticket spent.
    void abandon(std::string_view reason);

    std::optional<Side> loser_;
    bool credited_ = false;
};

}  // namespace hw
