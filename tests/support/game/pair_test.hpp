#pragma once

#include "support/game/game_test.hpp"
#include "support/server_process.hpp"

namespace hw {

class SettledConnector;
class SharedClock;

/// How a paired game reaches the server.
enum class Pace {
    /// Through a line that waits for the server after every frame, so that the game's time is the only time,
    /// however slow the machine.
    Settled,
    /// Through the game's own link, as `hearthwall --server` plays, and in real time.
    Real,
};

/// One of two players whose games, each in its own process, take turns frame by frame on a server process.
class PairedPlayer : public GamePlayer {
public:
    /// `socket` leads to the other player.
    /// A settled game moves the server's time on, which `clock` (a file) holds.
    PairedPlayer(const Address& server, int socket, bool goesFirst, Pace pace, const std::string& clock);
    ~PairedPlayer() override;

    /// For a TestClient that prepares the account.
    Connector& directLine();
    /// Plays on until the other has come to its own call of this. Turns are taken from the first such call on.
    void meetPartner(Seconds limit = 60s);
    /// The same, but with the game frozen: it runs no frame, and so sends nothing.
    void freezeUntilPartnerComes();
    /// From now on, what this game and the server send each other takes so long to arrive. Settled games only.
    void delayLine(double seconds);
    /// For so long from now on, the line holds all that this game and the server send each other, and then
    /// delivers it, with its links kept open, as a lossy line does. Settled games only.
    void stallLine(double seconds);
    /// Ends the match's link, as an outage of the server would, and opens no other.
    void cutRelay();

private:
    void step() override;
    /// False once the partner has ended.
    bool passTurn();
    bool awaitTurn();

    /// Sleeps until the clock has caught up with the game.
    void keepPace();
    /// Until the two games first meet, waits while this one has run ahead of the other, which does real work or
    /// plays slower meanwhile: the server keeps the time of the one behind, and would otherwise run through the
    /// deadlines of this one's links at once when the other caught up.
    void keepStepWithPartner();

    TemporaryFolder folder_;
    std::unique_ptr<SettledConnector> connector_;
    std::unique_ptr<SharedClock> clock_;
    int socket_;
    bool goesFirst_;
    Pace pace_;
    std::chrono::steady_clock::time_point clockAtStart_;
    double gameAtStart_ = 0;
    std::uint8_t meetings_ = 0, partnersMeetings_ = 0;
};

/// Every test runs twice at once: as Ann, who starts the server and the second process, and in that one as Bob.
class PairTest : public testing::Test {
protected:
    explicit PairTest(Pace pace = Pace::Settled);
    void TearDown() override;

    const bool isAnn;

private:
    PairedPlayer& startPlayer(Pace pace);

    ErrorWatch errors_;
    TemporaryFolder serverHome_;
    std::optional<ServerProcess> server_;
    std::FILE* partner_ = nullptr;
    std::optional<PairedPlayer> player_;

protected:
    PairedPlayer& player;
    ErrorWatch& errors = errors_;
};

}  // namespace hw
