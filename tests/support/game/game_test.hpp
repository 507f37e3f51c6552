#pragma once

#include "platform/net/address.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/terms.hpp"
#include "support/test_player.hpp"
#include "support/test_server.hpp"
#include "support/world_test.hpp"

namespace hw {

class CredentialStore;
class Game;

enum class Job { Warrior = 1, Archer, Gunner, Wizard };

/// A person with the whole game: the shipped data, a home folder of their own and the real server.
/// The server's clock follows the game's calendar.
class GamePlayer : public TestPlayer {
public:
    GamePlayer();
    ~GamePlayer() override;

    /// Of the next start.
    Language language = Language::English;
    std::uint64_t seed = WorldOptions().seed;
    /// Another way to a server, in place of `server()`.
    Connector* connector = nullptr;
    /// A server to play on as `hearthwall --server` does, over a link of the game's own, in place of both.
    std::optional<Address> serverAddress;

    /// Starts the game and stops at the title screen.
    void launch();
    /// A fresh install, through every screen: consent, guest login, kingdom name, creation, main scene.
    void startAsNewHero(Job job, bool skipsTutorial = true);
    /// Prepares an account, logs in to it and waits for the main scene, without the tutorial:
    /// `startAs({.userName = "Ann", .job = 2, .level = 30, .gold = 9000, .wave = 12})`.
    /// To give it more first, `server().seed` it or use a TestClient; an account that exists is left as it is.
    void startAs(const AccountSeed& account = {.userName = "Ann"});
    /// Quits, stays away for a while, and comes back to the same hero in the main scene.
    void restartGame(Seconds away = 0s);
    /// The same, with the server started anew from its file. No TestClient may be alive.
    void restartGameAndServer(Seconds away = 0s);
    void quitGame();
    /// With no game running: closes the server's file, and opens it again.
    void stopServer() { server_.reset(); }
    void startServer();

    // The steps of the login scene.
    void giveConsent();
    void logInAsGuest();
    void logIn(const std::string& id, const std::string& password);
    /// From the version window to the character screen.
    void passVersionCheck();
    void nameKingdom(const std::string& name);
    void createHero(Job job, const std::string& nickname);
    /// With the selected hero; returns once its data and the Wave's field are there.
    void enterWorld(bool skipsTutorial = true);

    /// Opens a window through the HUD's two menus, by its tile: "Inventory", "Skills", "Online", "Shop", "Kingdom",
    /// "Hunts", "Achievements", "Mail", "Rewards", "Ranking", "Notices", "Coupons" or "Settings".
    void openMenu(const std::string& tile);
    /// Stands the screen upright through the settings window, and closes it again.
    void turnUpright();

    /// Runs frames until a shown text holds these words.
    void waitToSee(const std::string& words, Seconds limit = 5s);
    /// The script data of an event sent on the game's own connection: what the server holds, say.
    Json askServer(std::string key, Json::Members attributes = {});

    TestServer& server() { return *server_; }
    /// The player's user id, once logged in.
    std::string userId() const;

private:
    void comeBack(Seconds away);

    TemporaryFolder home_;
    TemporaryFolder serverHome_;
    std::shared_ptr<CredentialStore> credentials_;
    std::int64_t calendarSeconds_;  ///< where the calendar stands while no game runs
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<Game> game_;
    std::function<void()> logInAgain_;
};

/// A test that plays the whole game. Any logged error, unexpected refusal or unknown term fails it.
class GameTest : public testing::Test {
protected:
    /// A returning guest or games-service player logs in through a registration that finds the name taken.
    GameTest() { errors.allowRefusal("register", "TAKEN"); }

    ErrorWatch errors;
    GamePlayer player;
};

}  // namespace hw
