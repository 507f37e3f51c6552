#pragma once

#include "platform/net/backend_session.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/net/relay_session.hpp"

namespace hw {

/// An account with one hero, under the key "Zero", whose daily reset is done. Only `userName` has to be given.
struct AccountSeed {
    std::string userName;
    std::string password = "open sesame";
    std::string kingdom = userName + "land";
    std::string nickname = userName;
    int job = 1;
    int gender = 1;
    int level = 1;
    int gold = 0;
    int gems = 0;
    int wave = 1;
    int stage = 1;
    /// With the gear, spells, kingdom and deck of a rival of its level. The game gives a starter
    /// weapon only to a hero at level 1 who has nothing at all.
    bool outfitted = level > 1;
    /// Outfitted, it wears the best quality that its level may wear, as a player who has played up to that level
    /// does: each quality drops some levels before it may be worn, and a rival of that level lags far behind.
    bool wearsBestQuality = false;
    /// Outfitted, its arena deck also stands on the wall's first line, as a player of that level has defences there.
    bool defendsTheWall = false;
};

/// Another player without a game around it: a friend, a party member, a peer in a match.
/// It speaks to any server, embedded or over TLS, and keeps what it is told for the test to look at.
class TestClient {
public:
    explicit TestClient(Connector& connector);
    /// Logged in to the account, which is prepared first unless it exists.
    TestClient(Connector& connector, const AccountSeed& account);
    TestClient(const TestClient&) = delete;

    /// Sends a request and waits for its answer.
    BackendAnswer ask(const BackendRequest& request);
    /// The script data of an event that must succeed; throws otherwise.
    Json event(std::string key, Json::Members attributes = {});
    const std::string& userId() const { return session.userId(); }

    /// Takes in what has arrived.
    void poll();
    /// Polls until the condition holds, and tells whether it did in time. Only a real server process needs the waiting.
    bool pollUntil(const std::function<bool()>& condition, double limitSeconds = 30);

    /// Asks for a match and enters it; a duel is entered with `enterMatch` once there is an opponent.
    void joinMatch(const std::string& shortCode, const std::string& group);
    /// Connects to the last match found and says hello.
    void enterMatch();
    void sendToPeers(int opCode, RelayData data = {});
    void sendToRelay(int opCode, RelayData data = {});

    /// Polls, then hands over and forgets the pushes with this code.
    std::vector<ScriptMessage> takePushes(std::string_view code);
    std::vector<RelayPacket> takePackets(int opCode);

    BackendSession session;
    RelaySession relay;
    std::string nickname;
    std::vector<ScriptMessage> pushes;
    std::vector<TeamChatMessage> chat;
    std::vector<MatchFoundMessage> matches;
    std::vector<RelayPacket> packets;
    std::vector<int> peersLeft;
    std::optional<std::string> terminatedWith;

private:
    void prepare(const AccountSeed& account);
    void copyOutfit(const AccountSeed& account, const Json& looks);
    void placeDeckOnTheWall();

    Connector& connector_;
    double polls_ = 0;
};

/// Reports as many deaths of the strongest hunt monsters, numbered from `firstMonster` on, as fill a hunt's boss
/// gauge: the relay counts no report for more than one death gives, and only those of the peer that hosts.
void fillBossGauge(TestClient& peer, int firstMonster);

}  // namespace hw
