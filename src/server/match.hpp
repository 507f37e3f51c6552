#pragma once

#include <deque>
#include <set>

#include "platform/net/relay_packet.hpp"
#include "server/context.hpp"

namespace hw::server {

enum class MatchKind { Hunt, Duel, Town, Scramble, Prototype };

/// A monster's death as a game reported it to the relay.
struct KillReport {
    int monster = 0;
    int points = 0;
    std::int64_t at = 0;
};

/// One player's place in a match, from being matched until leaving.
struct Seat {
    int peer = 0;
    std::string account;
    std::string displayName;
    std::string token;
    std::int64_t matchedAt = 0;
    RemotePtr remote;  ///< null until the player has connected to the relay
    std::int64_t connectedAt = 0;
    bool greeted = false;               ///< it has sent a packet since it connected
    std::int64_t heardAt = 0;           ///< when it last sent a packet, or connected
    bool sawBossFall = false;           ///< its game has told the relay that the hunt's boss is dead
    std::string nickname;               ///< empty until the hello
    std::vector<int> missedDepartures;  ///< peers who left before this one connected
    int namedUpTo = 0;                  ///< the last peer that the list of participants named to it
    bool needsHuntState = false;
    bool acceptedDuel = false;
    bool readyForDuel = false;
    /// Deaths that its game reported while it did not host, newest last: they count if it comes to host before the
    /// host's game could report them.
    std::vector<KillReport> unhostedKills;
};

/// A running match on the relay: it passes its peers' packets on, and is itself peer 0, whose script
/// keeps the roster, the hunt's gauge and host, and the start of a duel.
class Match {
public:
    Match(Context& context, MatchKind kind, std::string group);

    /// Peer ids rise from 1 and are never reused. The reference lasts until the seats change.
    const Seat& addSeat(const std::string& account);
    /// A seat that never came to the relay is announced leaving only to those whose list of participants named it.
    void removeSeat(int peer);
    /// The seat has been sent the list of participants as it stands.
    void named(int peer);
    void connect(int peer, const RemotePtr& remote, std::int64_t now);
    void receive(int peer, RelayPacket packet);
    /// Counts the host's reports of deaths that waited for the hunt's pace to allow them.
    void countHeldKills();

    const std::vector<Seat>& seats() const { return seats_; }
    bool duelBegun() const { return duelStage_ >= DuelStage::Accepted; }
    /// Its boss is dead, so a newcomer would find nothing to hunt.
    bool huntWon() const { return huntWon_; }

    const std::string id;
    const MatchKind kind;
    const std::string group;
    /// What the player who opened it chose to show in the rooms list; empty for none.
    std::string name;

private:
    enum class DuelStage { Gathering, Prompted, Accepted, Started };

    Seat& seat(int peer);
    bool belongsToScript(int opCode) const;
    void tellDeparture(const Seat& to, int peer);
    void forward(RelayPacket packet, const Sending& sending = {Sending::Cause::Passing});
    void runScript(Seat& from, const RelayPacket& packet);
    void runPrototypeScript(const Seat& from, const RelayPacket& packet);
    void greet(Seat& from, const std::string& hello);
    /// A death counts on the host's word alone, once, as the host's game makes and counts the hunt's monsters.
    void countKill(Seat& from, const RelayData& report);
    /// The new host's reports of deaths since the old host's game was last heard count, as that game missed them.
    /// The reports of an old host that has left and that have not counted yet go with it.
    void handOverKills(int newHost, std::int64_t oldHostHeardAt, bool hostLeft);
    /// From when a hand-over would count a reporter's deaths: since the host was last heard, or since its oldest
    /// report that still waits, whichever is earlier.
    std::int64_t handOverSince(std::int64_t hostHeardAt) const;
    /// The host's report waits its turn: no more deaths count than the hunt's players can deal.
    void hold(const KillReport& kill);
    void refillAllowance();
    bool credit(const KillReport& kill);
    void tellGauge();
    /// The lowest seat that the games know, having had its hello, as every game takes the lowest peer that it knows.
    int lowestKnownSeat() const;
    /// A peer's claim to host is granted only when the host is silent; else the claimant is told who hosts.
    void claimHost(Seat& from);
    /// A hunt is won when its host's game has seen the boss fall: no other peer's word delists it.
    void settleVictory();
    void advanceDuel();
    RelayData roster() const;

    /// What a seat is told counts as its own doing when it comes of its own packet or its own connecting; else it is
    /// of `sending`'s kind.
    void tell(const Seat& to, const RelayMessage& message, Sending sending);
    void answer(const Seat& to, int opCode, RelayData data = {}, const Sending& sending = {});
    void announce(int opCode, const RelayData& data, const Sending& sending);

    Context& context_;
    std::vector<Seat> seats_;  ///< by rising peer id
    /// The link whose packet or connecting is being handled pays for what it makes us send to others.
    Remote* payer_ = nullptr;
    int nextPeer_ = 1;
    int host_ = 1;
    int gauge_ = 0;
    std::set<int> deadMonsters_;
    /// The host's reports that have not counted yet, oldest first, one for each monster.
    std::deque<KillReport> heldKills_;
    /// How many deaths may count now, and when that was last worked out.
    double deathAllowance_ = 0;
    std::int64_t allowanceAt_ = 0;
    bool huntWon_ = false;
    DuelStage duelStage_ = DuelStage::Gathering;
};

}  // namespace hw::server
