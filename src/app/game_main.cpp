// hearthwall: the game in a window.

#include <CLI/CLI.hpp>

#include "app/game.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/window/game_window.hpp"

namespace hw {
namespace {

// Locals are destroyed in reverse, so the audio output and then the game go while the window still
// exists.
void play(const GameOptions& options) {
    GameWindow window("Hearthwall");
    Game game(options);
    AudioOutput audio;
    window.run([&] { audio.update(game.world()); });
}

}  // namespace
}  // namespace hw

int main(int count, char** arguments) {
    using namespace hw;
    std::string home = HomeFolder::defaultPath(), server, language, scene = GameOptions().firstScene;
    CLI::App line("Hearthwall: lead a hero, and hold your kingdom against the waves.", "hearthwall");
    line.add_option("--home", home, "Folder for saves, settings and the embedded server's database")
        ->type_name("DIR")
        ->capture_default_str();
    // CLI11 takes an empty string from a check as success and other text as the error to print.
    line.add_option("--server", server, "Play on this server in place of the embedded one")
        ->type_name("HOST:PORT")
        ->check([](const std::string& text) { return Address::parse(text) ? "" : "expected HOST:PORT"; });
    line.add_option("--language", language, "Language of the texts; by default the locale's")
        ->check(CLI::IsMember({"ko", "en"}));
    line.add_option("--scene", scene, "Start with this scene, such as samples/team_lobby")->type_name("NAME");
    // Returns from main by itself, for --help as for a bad argument.
    CLI11_PARSE(line, count, arguments);

    try {
        // A language code that yields nothing gives way to the system's language. Likewise a
        // server address that yields nothing leaves the choice to Game, which then starts the
        // embedded server.
        play({.home = home,
              .language = languageFromCode(language).value_or(systemLanguage()),
              .server = Address::parse(server),
              .firstScene = scene,
              .onDesktop = true});
    } catch (const std::exception& failure) {
        fmt::print(stderr, "hearthwall: {}\n", failure.what());
        return 1;
    }
}
