/*
 * Builds one run of the game and takes it down again. The constructor makes a world, gives it
 * storage, language and interface, then a way to a server, and loads the first scene last, once
 * all of these are in place. The server is a remote one, the caller's connector or an embedded
 * one, in that order of preference. Teardown runs the other way, and the world goes before the
 * connector it talks through.
 */
#include "app/game.hpp"

#include <chrono>
#include <ctime>

#include "platform/net/tls_connector.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/device.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/interface.hpp"
#include "server/embedded_server.hpp"

namespace hw {
namespace {

/// Enough for a test to cover hashing without waiting for it.
constexpr int kQuickPasswordCost = 4;

WorldOptions desktopWorld() {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {
        .seed = static_cast<std::uint64_t>(system_clock::now().time_since_epoch().count()),
        .realClock = [start = steady_clock::now()] { return duration<double>(steady_clock::now() - start).count(); },
        .calendarClock = [] { return duration_cast<Ticks>(system_clock::now().time_since_epoch()).count(); },
        .utcOffsetSeconds = static_cast<int>(local.tm_gmtoff),
    };
}

// A store from the caller wins even on the desktop, so a test can look into it.
std::shared_ptr<CredentialStore> credentialsFor(const GameOptions& options) {
    if (options.credentials) return options.credentials;
    return options.onDesktop ? openKeyring(options.home) : std::make_shared<MemoryCredentialStore>();
}

}  // namespace

Game::Game(const GameOptions& options)
    : home_(options.home), world_(std::make_unique<World>(options.onDesktop ? desktopWorld() : options.world)) {
    world_->install<Storage>(home_, credentialsFor(options));
    world_->system<Localization>().setLanguage(options.language);
    world_->system<Interface>();
    if (options.onDesktop) device().useDesktop();
    connect(options);
    if (!options.firstScene.empty()) scenes().load(options.firstScene);
}

Game::~Game() {
    world_->quit();
    // Taken while the world still has a time to read: the embedded server's clock falls back to
    // this value once the world is gone.
    lastMilliseconds_ = Time::nowMilliseconds();
    world_.reset();
    connector_.reset();
}

void Game::connect(const GameOptions& options) {
    if (options.server) {
        connector_ = std::make_unique<TlsConnector>(*options.server, home_.file("known_servers"));
    } else if (!options.connector) {
        server::Options embedded{.databaseFile = home_.file("server.db"), .threaded = options.onDesktop};
        if (!options.onDesktop) {
            embedded.clock = [this] { return worldExists() ? Time::nowMilliseconds() : lastMilliseconds_; };
            embedded.passwordCost = kQuickPasswordCost;
        }
        connector_ = std::make_unique<EmbeddedServer>(std::move(embedded));
    }
    // With no connector of its own the game uses the caller's, which cannot be null here because
    // the branches above cover that case.
    world_->install<BackendClient>(connector_ ? *connector_ : *options.connector);
}

// Also null when the caller passed a connector, whatever its type.
EmbeddedServer* Game::embeddedServer() const {
    return dynamic_cast<EmbeddedServer*>(connector_.get());
}

}  // namespace hw
