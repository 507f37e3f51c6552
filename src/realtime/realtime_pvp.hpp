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
    /// A hero has fallen. From the first fall on, no blow lands either way; if both fall in one exchange, the
    /// lower peer wins, which both games can tell alike.
    void noteDeath(Side side);
    /// That side's count-down is over; credits the result if that side has lost.
    void creditDeath(Side side);
    /// Someone has fallen, as far as this game has seen.
    bool isDecided() const { return heroFell_ || opponentFell_; }

protected:
    bool refusesBlows() const override { return isDecided(); }

private:
    std::optional<Side> loser() const;
    void onHeroesFetched() override;
    /// No result, and no ticket spent.
    void abandon(std::string_view reason);

    bool heroFell_ = false, opponentFell_ = false;
    bool credited_ = false;
};

}  // namespace hw
