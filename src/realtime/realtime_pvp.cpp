/*
 * Carries a duel through its stages: the roster starts the hero fetch, the end of the fetch enters
 * the arena, and falls are noted before a result is credited. The two fall flags decide both the
 * loser and whether a departure or a lost line still voids the duel.
 */
#include "realtime/realtime_pvp.hpp"

#include "core/gamemanger.hpp"
#include "core/scene_managers.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {

HW_COMPONENT(RealtimePVP);

void RealtimePVP::Start_Session(int peer) {
    CombatController::Start_Session(peer);
    heroFell_ = opponentFell_ = credited_ = false;
}

void RealtimePVP::Connect_User(const std::string& roster) {
    // A repeated roster does nothing, since the flag stays set after the first.
    if (std::exchange(realtimeArena->ConnectUserManager.ChangeScene, true)) return;
    realtimeArena->ConnectUserManager.name(roster);
    fetchHeroes();
}

void RealtimePVP::onHeroesFetched() {
    realtimeArena->AskMatchingStart->setActive(false);
    // Without an opponent's hero there is nobody to place in the arena.
    if (arenaCha.arenaChas.empty()) return abandon("Duel.NoOpponent");
    hub().HandPVP_Start();
}

bool RealtimePVP::isInArena() {
    return hub().CurrentContent == Content::PVP && hub().PVPNAME == "ARENA";
}

void RealtimePVP::noteDeath(Side side) {
    if (isInArena()) (side == Side::Hero ? heroFell_ : opponentFell_) = true;
}

std::optional<RealtimePVP::Side> RealtimePVP::loser() const {
    if (!heroFell_ || !opponentFell_) {
        if (heroFell_) return Side::Hero;
        if (opponentFell_) return Side::Opponent;
        return std::nullopt;
    }
    // Each saw its own hero fall first. Both games know both peers, and so they agree.
    const bool opponentIsLower = !arenaCha.arenaChas.empty() && arenaCha.arenaChas[0].Peer < MyPeer;
    // With peers 2 and 5, game 5 sees a lower opponent and its own hero loses, while game 2 names
    // its opponent; peer 2 wins in both.
    return opponentIsLower ? Side::Hero : Side::Opponent;
}

void RealtimePVP::creditDeath(Side side) {
    // The credit is claimed last, so a call for the side that has not lost does not use it up.
    if (loser() != side || !isInArena() || std::exchange(credited_, true)) return;
    hub().PvPsaveComplete(side == Side::Hero);
}

void RealtimePVP::DisconnectPlayer(int peerId) {
    if (peerId == MyPeer) return;
    CombatController::DisconnectPlayer(peerId);
    if (!isDecided()) return abandon("Duel.OpponentLeft");
    // Its count-down has gone with the avatar.
    creditDeath(Side::Opponent);
}

void RealtimePVP::onConnectionLost() {
    // After a death the result stands, and a duel that the player has cancelled is over already.
    if (realtimeArena->ArenaMatching && !(isDecided() && isInArena())) abandon("Duel.ConnectionLost");
}

void RealtimePVP::abandon(std::string_view reason) {
    if (!isInArena()) {
        hub().toast(reason);
        return realtimeArena->DisConnectReal();
    }
    hub().ChangeContent("Wave");
    // The message waits for the arrival because the content is changing.
    hub().sceneManagers->tellOnArrival(std::string(reason));
}

}  // namespace hw
