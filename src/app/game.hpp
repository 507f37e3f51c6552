#pragma once

#include <memory>
#include <optional>

#include "platform/net/address.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/home_folder.hpp"
#include "platform/text/terms.hpp"

namespace hw {

class Connector;
class CredentialStore;
class EmbeddedServer;

/// How a game is started. The defaults are those of a test: nothing but the home folder is touched, and the
/// same seed gives the same run.
struct GameOptions {
    std::string home;
    Language language = Language::English;
    /// Without it, and without a `connector`, the server is the embedded one with its database in the home folder.
    std::optional<Address> server;
    /// A way to a server that the caller keeps alive, for a test that shares one or comes between.
    Connector* connector = nullptr;
    /// Where the typed password is kept; without it, for this run only.
    std::shared_ptr<CredentialStore> credentials;
    WorldOptions world;
    /// Empty starts with no scene.
    std::string firstScene = "login";
    /// Use the machine's clocks, keyring, battery and browser, and give the embedded server its own thread.
    bool onDesktop = false;
};

/// One run of the game: its world, wired to the home folder, the device and a server. It shows and sounds
/// nothing by itself. Starting throws `std::runtime_error`, with a line for the player, if the home folder
/// cannot be used.
class Game {
public:
    explicit Game(const GameOptions& options);
    ~Game();

    World& world() { return *world_; }
    const HomeFolder& home() const { return home_; }
    /// Null when the server is elsewhere.
    EmbeddedServer* embeddedServer() const;

private:
    void connect(const GameOptions& options);

    HomeFolder home_;
    std::unique_ptr<Connector> connector_;  ///< Outlives the world, whose last saves go through it.
    std::unique_ptr<World> world_;
    std::int64_t lastMilliseconds_ = 0;
};

}  // namespace hw
