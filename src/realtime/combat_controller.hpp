#pragma once

#include "realtime/duel_records.hpp"
#include "realtime/session_controller.hpp"
#include "units/damage.hpp"

namespace hw {

class PVPEnemy;

/// A match of heroes against each other. Every game owns only its own hero: a hit on an avatar is sent to that
/// avatar's player, who applies it and answers with the damage taken.
class CombatController : public SessionController {
public:
    CombatController();

    void Start_Session(int peer) override;
    void DisconnectPlayer(int peerId) override;
    /// `objects[i]` is the avatar of `peers[i]`. Starts the reports and the clock.
    void StartPVP(const List<Ref<Transform>>& objects, const List<int>& peers);
    void destroyPVP();
    const HandArenaInfo& getHandInfo() const { return arenaCha; }
    /// Keeps the first record of each peer.
    void AreanaAdd(const ArenaCha& record);

    void SendDamage(const NetworkUserDamage& hit, int peer);
    void Sendcondition(Mezzcondition condition, const NetworkUserDamage& hit, Vec3 hitPoint, int peer, float slowTime);

    // Packet handlers.
    void getDamage(const RelayPacket& packet);
    void getCondition(const RelayPacket& packet);
    void getHP(const RelayPacket& packet);
    void getHitResult(const RelayPacket& packet);
    void MultigetTargets(const RelayPacket& packet);
    void SinglegetTargets(const RelayPacket& packet);
    void getSommonTarget(const RelayPacket& packet);

    /// The owner's hero, in place of a summon's number.
    static constexpr int kTheHero = -1;

protected:
    bool takeHero(const ArenaCha& hero) override;
    /// Hits and crowd control from the wire no longer reach the hero.
    virtual bool refusesBlows() const { return false; }
    void place(const OhterUser& user, float t) override;

    HandArenaInfo arenaCha;

private:
    Ref<PVPEnemy> opponent(int peer);
    Ref<Transform> targetOf(int owner, int unit);
    void creditAttacker(int sender);
    /// The most that a hit from the wire may claim: what takes the hero's whole health; a blow that claims more is
    /// forged.
    float largestBlow() const;

    DamageInfo damage;           ///< the last hit received; a stun deals it again
    float largestReported_ = 0;  ///< the largest hit on an opponent that this game has reported in the match
};

}  // namespace hw
