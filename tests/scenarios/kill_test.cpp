/*
 * Kills the game or its server and checks that every answered save is still there after a new
 * start. One test forks a child that plays with its own server and reports each answered amount
 * through a pipe. The other runs the server as a separate process and keeps the game alive. Both
 * use earnAndSave, which adds one coin for each save, so the gold itself counts the saves.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/net/tls_connector.hpp"
#include "platform/storage/storage.hpp"
#include "support/game/game_test.hpp"
#include "support/patient_connector.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

/// Earns a coin and saves; returns the gold once the server has answered. Answers come in the order of asking.
int earnAndSave(GamePlayer& player) {
    hub().setGold(1);
    gateway().ResourceSave();
    player.askServer("getPlayerinfo");
    return hub().getGold();
}

/// Plays and saves without end, and writes each answered amount to the pipe.
[[noreturn]] void playUntilKilled(GamePlayer& player, int pipe) {
    try {
        player.startServer();
        player.restartGame();
        for (;;) {
            // Written on each pass, so that the kill may also strike during a local save. The
            // Keepsake entry shows whether the rest survived.
            localSave().save("Scribble", hub().getGold());
            const int gold = earnAndSave(player);
            if (write(pipe, &gold, sizeof gold) != sizeof gold) break;
        }
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
    }
    // Leaves without unwinding into the test runner, of which this child is a copy.
    _exit(1);
}

/// Kills the game, with the server inside it, while it is saving. Returns the last amount that was answered.
int killAfterSaves(GamePlayer& player, int saves) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    const pid_t game = fork();
    if (game == 0) playUntilKilled(player, ends[1]);
    // While the parent held a writing end, read would never report the end of the pipe and the
    // loop would hang.
    close(ends[1]);
    int answered = -1, status = 0;
    // After the kill, amounts still in the pipe are read too, so the last one answered is
    // returned.
    for (int gold = 0; read(ends[0], &gold, sizeof gold) == sizeof gold; answered = gold) {
        if (--saves == 0) kill(game, SIGKILL);
    }
    close(ends[0]);
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
    return answered;
}

using Kill = GameTest;

TEST_F(Kill, KilledGameStartsAgainWithEveryAnsweredSave) {
    player.startAs({.userName = "Ann", .gold = 100});
    localSave().save("Keepsake", 7);
    player.quitGame();
    player.stopServer();

    const int first = killAfterSaves(player, 1);
    const int answered = killAfterSaves(player, 40);
    // Each answered save adds one coin: from 101, forty more give at least 141.
    EXPECT_GE(answered, first + 40);

    player.startServer();
    player.restartGame();
    EXPECT_GE(hub().getGold(), answered);
    // At most one save can be under way unanswered, so after 141 the server holds 141 or 142.
    EXPECT_LE(hub().getGold(), answered + 1);
    EXPECT_EQ(localSave().load("Keepsake", 0), 7) << "the local save was damaged";
}

TEST_F(Kill, KilledServerIsMissedAndComesBackWithEveryAnsweredSave) {
    const TemporaryFolder home;
    std::optional<ServerProcess> server(home.path());
    const Address address = server->address();
    PatientConnector connector(address, home.file("known_servers"));
    const AccountSeed account{.userName = "Ann", .gold = 100};
    {
        TlsConnector direct(address, home.file("known_servers"));
        const TestClient seeder(direct, account);
    }
    player.connector = &connector;
    player.startAs(account);
    const auto storedGold = [&] { return player.askServer("getPlayerinfo")["infolist"]["Zero"]["General"].asString(); };

    EXPECT_EQ(earnAndSave(player), 101);
    server->kill();
    player.waitUntilShown("NoConnection", 15s);

    // The same folder and port let the waiting game find its server and account again.
    server.emplace(home.path(), address.port);
    player.waitUntilHidden("NoConnection", 20s);
    EXPECT_EQ(storedGold(), "1/0/101/0");
    earnAndSave(player);
    EXPECT_EQ(storedGold(), "1/0/102/0");
    player.quitGame();
}

}  // namespace
}  // namespace hw
