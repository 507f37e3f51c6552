#pragma once

#include <list>

#include "server/match.hpp"
#include "server/request.hpp"

namespace hw::server {

/// Puts players into matches and leads their relay links to their seats. A player has one seat at most.
/// Duels are pairs in the order of asking; every other match starts at once and can be joined while it runs.
class Matchmaker {
public:
    /// Throws `std::runtime_error` when the admission table lacks the allowance that the seats' coming and going
    /// spend.
    explicit Matchmaker(Context& context) : context_(context) { context.admission.allowanceNamed(kPushesToOthers); }

    void addScripts(Scripts& scripts);

    /// False for a token that opens no seat. A token works once.
    bool connect(const RemotePtr& remote, const std::string& token);
    /// False for a malformed message.
    bool relay(const RemotePtr& remote, const std::string& message);
    void disconnect(const RemotePtr& remote);

    /// Frees the seats of players who never came to the relay, or who came and said nothing.
    void releaseUnclaimedSeats();
    /// Counts the deaths that the hosts' games reported faster than their hunts' pace, as the pace allows.
    void countHeldKills();
    /// Whether the player sits in a match with its link to the relay open.
    bool isSeated(const std::string& account) const;

private:
    struct Place {
        Match* match = nullptr;
        int peer = 0;
    };

    Json findMatch(Request& request);
    Json cancel(Request& request);
    Json listMatches(Request& request);
    Json joinMatch(Request& request);
    Json describeMatchOf(Request& request);

    void queueForDuel(const Session& session);
    /// A new match takes the room's name.
    void seatIn(Match* match, MatchKind kind, const std::string& group, const std::string& account,
                const std::string& roomName = {});
    /// The seat's player is told where to connect, as the answer to its own request or, in a duel, of the other's.
    void sendMatchFound(Match& match, const Seat& seat, const std::string& asker);
    bool hasRoom(const Match& match) const;
    Place find(const std::function<bool(const Seat&)>& test);
    Place placeOf(const std::string& account);
    void withdraw(const std::string& account);
    void leave(Place place);
    void leaveCharged(Place place);
    /// The seat's player pays for what was told to others since `since`, as for what its requests send.
    void charge(Place place, std::size_t since);
    void charge(const std::string& account, std::size_t since);

    Context& context_;
    std::list<Match> matches_;
    std::unordered_map<Remote*, Place> connected_;
    /// The kind of each player's last request, which stands until it is cancelled.
    std::unordered_map<std::string, MatchKind> standing_;
    std::string waitingDuellist_;
    std::weak_ptr<Remote> waitingLink_;  ///< the wait ends with the session that asked
};

}  // namespace hw::server
