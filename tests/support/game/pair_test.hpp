#pragma once

#include "support/game/game_test.hpp"
#include "support/server_process.hpp"

namespace hw {

class SettledConnector;

/// One of two players whose games, each in its own process, take turns frame by frame on a server process.
/// A frame sees all that was sent before it, so the game's time is the only time, however slow the machine.
class PairedPlayer : public GamePlayer {
public:
    /// `socket` leads to the other player.
    PairedPlayer(const Address& server, int socket, bool goesFirst);
    ~PairedPlayer() override;

    /// For a TestClient that prepares the account.
    Connector& directLine();
    /// Plays on until the other has come to its own call of this. Turns are taken from the first such call on.
    void meetPartner(Seconds limit = 60s);
    /// The same, but with the game frozen: it runs no frame, and so sends nothing.
    void freezeUntilPartnerComes();

private:
    void step() override;
    /// False once the partner has ended.
    bool passTurn();
    bool awaitTurn();

    TemporaryFolder folder_;
    std::unique_ptr<SettledConnector> connector_;
    int socket_;
    bool goesFirst_;
    std::uint8_t meetings_ = 0, partnersMeetings_ = 0;
};

/// Every test runs twice at once: as Ann, who starts the server and the second process, and in that one as Bob.
class PairTest : public testing::Test {
protected:
    PairTest();
    void TearDown() override;

    const bool isAnn;

private:
    PairedPlayer& startPlayer();

    ErrorWatch errors_;
    TemporaryFolder serverHome_;
    std::optional<ServerProcess> server_;
    std::FILE* partner_ = nullptr;
    std::optional<PairedPlayer> player_;

protected:
    PairedPlayer& player;
};

}  // namespace hw
