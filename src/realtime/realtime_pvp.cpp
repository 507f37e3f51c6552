#include "realtime/realtime_pvp.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {

HW_COMPONENT(RealtimePVP);

void RealtimePVP::Start_Session(int peer) {
    CombatController::Start_Session(peer);
    loser_.reset();
    credited_ = false;
}

void RealtimePVP::Connect_User(const std::string& roster) {
    if (std::exchange(realtimeArena->ConnectUserManager.ChangeScene, true)) return;
    realtimeArena->ConnectUserManager.name(roster);
    fetchHeroes();
}

void RealtimePVP::onHeroesFetched() {
    realtimeArena->AskMatchingStart->setActive(false);
    if (arenaCha.arenaChas.empty()) return abandon("Duel.NoOpponent");
    hub().HandPVP_Start();
}

bool RealtimePVP::isInArena() {
    return hub().CurrentContent == Content::PVP && hub().PVPNAME == "ARENA";
}

void RealtimePVP::noteDeath(Side side) {
    if (!loser_ && isInArena()) loser_ = side;
}

void RealtimePVP::creditDeath(Side side) {
    if (loser_ != side || !isInArena() || std::exchange(credited_, true)) return;
    hub().PvPsaveComplete(side == Side::Hero);
}

void RealtimePVP::DisconnectPlayer(int peerId) {
    if (peerId == MyPeer) return;
    CombatController::DisconnectPlayer(peerId);
    if (!loser_) return abandon("Duel.OpponentLeft");
    // Its count-down has gone with the avatar.
    creditDeath(Side::Opponent);
}

void RealtimePVP::onConnectionLost() {
    // After a death the result stands, and a duel that the player has cancelled is over already.
    if (realtimeArena->ArenaMatching && !(loser_ && isInArena())) abandon("Duel.ConnectionLost");
}

void RealtimePVP::abandon(std::string_view reason) {
    hub().toast(reason);
    if (isInArena()) return hub().ChangeContent("Wave");
    realtimeArena->DisConnectReal();
}

}  // namespace hw
