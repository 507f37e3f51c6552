// hearthwall-server: the backend and relay for several players, over TLS.

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/base/user_folder.hpp"
#include "platform/net/link_clock.hpp"
#include "platform/net/tls_listener.hpp"
#include "server/server.hpp"

namespace hw {
namespace {

// The values here are the defaults that the command line overwrites and shows in its help. The
// listening address is a loopback one, so other machines get in only when --listen names another.
struct Arguments {
    std::string home = userDataFolder("hearthwall-server");
    std::string listen = "127.0.0.1:7420";
    int warningMinutes = 0;
    std::string settingsFile;
    std::string clockFile;
};

/// Time since the start as someone else counts it: microseconds, as the first eight bytes of a file that another
/// process moves on, such as a test whose games run faster or slower than the wall's clock.
class FollowedClock {
public:
    // Maps the eight bytes as shared, so that what the other process writes later shows up here
    // without reading the file again.
    explicit FollowedClock(const std::string& file) {
        const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        void* mapped =
            descriptor < 0 ? MAP_FAILED : mmap(nullptr, sizeof(std::int64_t), PROT_READ, MAP_SHARED, descriptor, 0);
        // A mapping outlives its descriptor, so this can be closed at once, whether or not the
        // mapping succeeded.
        if (descriptor >= 0) close(descriptor);
        if (mapped == MAP_FAILED) throw std::runtime_error(fmt::format("--clock cannot read {}", file));
        elapsed_ = static_cast<const std::int64_t*>(mapped);
    }

    std::chrono::microseconds elapsed() const {
        // The atomic load keeps a value from being read half written. The cast is there because
        // atomic_ref wants a non-const object; nothing is stored through it, and the page is
        // mapped for reading only.
        return std::chrono::microseconds(std::atomic_ref(*const_cast<std::int64_t*>(elapsed_)).load());
    }

private:
    const std::int64_t* elapsed_;
};

void prepareHome(const std::string& home) {
    // Holds for the whole process and for what it creates from here on, so it must come before the
    // folder is made: a file asked for with mode 666 ends up as 600.
    umask(S_IRWXG | S_IRWXO);  // it holds the private key and the password hashes
    std::error_code error;
    std::filesystem::create_directories(home, error);
    // An existing folder is no error to create_directories, so writing is tested separately; errno
    // counts only when that second test is the one that failed.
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
        // The iterators read from the buffer and leave the stream's state alone, so this still
        // tells whether the file opened. A file that did not open and text that is not JSON end in
        // the same error.
        const auto parsed = file ? Json::tryParse(text) : std::nullopt;
        if (!parsed || !parsed->isObject())
            throw std::runtime_error(fmt::format("--settings wants a JSON object in {}", arguments.settingsFile));
        settings = *parsed;
    }

    server::Options options{.databaseFile = arguments.home + "/server.db", .settings = settings};
    std::optional<FollowedClock> followed;
    if (!arguments.clockFile.empty()) {
        // The lambdas below hold a reference into the optional, which is declared before the loop
        // and the server and so is destroyed after them.
        const FollowedClock& clock = followed.emplace(arguments.clockFile);
        // Both starting points are taken once, and both clocks then advance by the same counter:
        // at 2,500,000 microseconds the link clock is 2.5 seconds past its start and the server's
        // clock 2500 milliseconds past its own.
        const auto steadyStart = std::chrono::steady_clock::now();
        const std::int64_t calendarStart = server::systemClock();
        link_clock::follow([&clock, steadyStart] { return steadyStart + clock.elapsed(); });
        options.clock = [&clock, calendarStart] {
            return calendarStart + std::chrono::duration_cast<std::chrono::milliseconds>(clock.elapsed()).count();
        };
        options.tickMilliseconds = 10;  // that time may run faster than the steady clock
    }
    EventLoop loop;
    server::Server server(loop, std::move(options));
    const TlsListener listener(loop, *address, arguments.home + "/identity.pem", server, server.linkLimits());
    // The listener is handed the server and so is made after it; its address can reach the context
    // only now.
    server.perform([&](server::Context& context) { context.address = listener.address(); });

    bool warned = false;
    loop.onStopSignal([&] {
        // With no warning time the first signal stops the loop. Otherwise the first one announces
        // the shutdown, and a second stops at once without waiting out the minutes.
        if (arguments.warningMinutes == 0 || std::exchange(warned, true)) return loop.stop();
        server.announceShutdown(arguments.warningMinutes);
        // A repeating timer serves as a single one, as its first firing ends the loop. The longest
        // warning, 1440 minutes, is 86,400,000 milliseconds and fits an int.
        loop.every(arguments.warningMinutes * 60'000, [&] { loop.stop(); });
    });
    fmt::print("Listening on {}\n", listener.address().text());
    // Output to a pipe is buffered in blocks, so without this a process waiting for the line would
    // not see it while the loop runs.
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
    options.add_option("--clock", arguments.clockFile,
                       "Keep the time that another process writes to this file (microseconds since the start, as "
                       "eight bytes) rather than the system's, as a test does whose games keep their own time");
    CLI11_PARSE(options, argc, argv);
    try {
        hw::serve(arguments);
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
