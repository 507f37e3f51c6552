#pragma once

#include "realtime/combat_controller.hpp"

namespace hw {

/// The scramble match: a duel's combat with a channel's membership. It collects the participants' heroes, and
/// places no avatars.
class RealtimeScrable : public CombatController {
public:
    void awake() override { borrowLinks(); }
    void Start_Session(int peer) override;

private:
    void onHeroesFetched() override;
};

}  // namespace hw
