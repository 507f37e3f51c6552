// hearthwall-server: the backend and relay for several players, over TLS.

#include <fmt/format.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/user_folder.hpp"
#include "platform/net/tls_listener.hpp"
#include "server/server.hpp"

namespace hw {
namespace {

struct Arguments {
    std::string home = userDataFolder("hearthwall-server");
    std::string listen = "127.0.0.1:7420";
    int warningMinutes = 0;
    std::string settingsFile;
};

void prepareHome(const std::string& home) {
    umask(S_IRWXG | S_IRWXO);  // it holds the private key and the password hashes
    std::error_code error;
    std::filesystem::create_directories(home, error);
    if (error || access(home.c_str(), W_OK) != 0) {
        throw std::runtime_error(
            fmt::format("Cannot write to {}: {}", home, error ? error.message() : std::strerror(errno)));
    }
}

void serve(const Arguments& arguments) {
    const auto address = Address::parse(arguments.listen);
    if (!address) throw std::runtime_error(fmt::format("--listen wants HOST:PORT, not \"{}\"", arguments.listen));
    prepareHome(arguments.home);

    Json settings = Json::object();
    if (!arguments.settingsFile.empty()) {
        std::ifstream file(arguments.settingsFile);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const auto parsed = file ? Json::tryParse(text) : std::nullopt;
        if (!parsed || !parsed->isObject())
            throw std::runtime_error(fmt::format("--settings wants a JSON object in {}", arguments.settingsFile));
        settings = *parsed;
    }

    EventLoop loop;
    server::Server server(loop, {.databaseFile = arguments.home + "/server.db", .settings = settings});
    const TlsListener listener(loop, *address, arguments.home + "/identity.pem", server, server.linkLimits());
    server.perform([&](server::Context& context) { context.address = listener.address(); });

    bool warned = false;
    loop.onStopSignal([&] {
        if (arguments.warningMinutes == 0 || std::exchange(warned, true)) return loop.stop();
        server.announceShutdown(arguments.warningMinutes);
        loop.every(arguments.warningMinutes * 60'000, [&] { loop.stop(); });
    });
    fmt::print("Listening on {}\n", listener.address().text());
    std::fflush(stdout);
    loop.run();
}

}  // namespace
}  // namespace hw

int main(int argc, char** argv) {
    hw::Arguments arguments;
    CLI::App options("Hearthwall's server for several players.");
    options.add_option("--home", arguments.home, "Folder for the database and the certificate")->capture_default_str();
    options.add_option("--listen", arguments.listen, "HOST:PORT to listen on")->capture_default_str();
    options
        .add_option("--warn", arguments.warningMinutes,
                    "When told to stop, warn the players and run so many more minutes")
        ->check(CLI::Range(0, 24 * 60));
    options.add_option("--settings", arguments.settingsFile,
                       "A JSON file whose entries replace those of data/server/settings.json");
    CLI11_PARSE(options, argc, argv);
    try {
        hw::serve(arguments);
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
