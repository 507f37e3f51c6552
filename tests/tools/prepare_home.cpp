// Makes a home folder whose embedded server holds one account with a hero well on in the game, so that the
// contents that open at higher levels can be played by hand in a real window:
//
//   build/prepare-home /tmp/home --job 3 --level 40 --wave 30
//   build/hearthwall --home /tmp/home        then log in as "Tester" with "open sesame"
//
// The account is prepared as the whole-game tests prepare theirs, and its arena deck also stands on the wall.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/embedded_server.hpp"
#include "support/test_client.hpp"

namespace {

int usage() {
    std::fputs("usage: prepare-home DIR [--user NAME] [--job 1-4] [--level N] [--gold N] [--gems N] [--wave N]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return usage();
    const std::string home = argv[1];
    hw::AccountSeed seed{.userName = "Tester", .level = 40, .gold = 50000, .gems = 3000, .wave = 30};
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--user") {
            seed.userName = value;
            seed.kingdom = value + "land";
            seed.nickname = value;
        } else if (option == "--job") {
            seed.job = std::atoi(value.c_str());
        } else if (option == "--level") {
            seed.level = std::atoi(value.c_str());
        } else if (option == "--gold") {
            seed.gold = std::atoi(value.c_str());
        } else if (option == "--gems") {
            seed.gems = std::atoi(value.c_str());
        } else if (option == "--wave") {
            seed.wave = std::atoi(value.c_str());
        } else {
            return usage();
        }
    }
    seed.outfitted = seed.level > 1;
    seed.defendsTheWall = true;

    std::filesystem::create_directories(home);
    hw::EmbeddedServer server({.databaseFile = home + "/server.db", .threaded = false});
    const hw::TestClient client(server, seed);
    std::printf("Prepared %s (job %d, level %d) in %s; log in with the password \"%s\".\n", seed.userName.c_str(),
                seed.job, seed.level, home.c_str(), seed.password.c_str());
}
