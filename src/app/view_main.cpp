// hearthwall-view: pictures of authored data, for whoever makes it.

#include <CLI/CLI.hpp>

#include "app/game.hpp"
#include "app/viewer.hpp"
#include "platform/storage/temporary_folder.hpp"

namespace hw {
namespace {

// The options write straight into the request while the line is parsed, so it must live until
// then.
void addOptions(CLI::App& line, ViewRequest& request) {
    const auto addList = [&](const char* name, auto& values, const char* help) {
        // One argument holds the whole list, split at commas. Without extra arguments the next
        // word stays an item: "--yaw 0,90 oak" means two headings and the item oak.
        line.add_option(name, values, help)->delimiter(',')->allow_extra_args(false);
    };
    line.add_option("items", request.items,
                    "Models (oak, 'goblin*', a whole file models/scenery/trees) and templates (effects/heal, "
                    "'effects/*', 'templates/units/slime:*'), each in a cell of a contact sheet");
    addList("--scene", request.scenes, "Show these scenes, loaded in order, with the items put into them");
    addList("--show", request.show, "Activate these objects and all above them: Name or Name/Child");
    addList("--hide", request.hide, "Deactivate these objects");
    addList("--clip", request.clips, "A cell for each of these clips");
    addList("--phase", request.phases, "A cell for each of these points in the clip, 0 to 1 (0.5)");
    addList("--time", request.times, "A cell after each of these many seconds (0.35)");
    addList("--yaw", request.yaws, "A cell for each of these headings; 180 faces the camera (150)");
    addList("--camera", request.camera, "Put the camera at X,Y,Z");
    addList("--look", request.look, "Point the camera at X,Y,Z");
    line.add_option("--fov", request.fieldOfView, "The camera's field of view");
    line.add_option("--pitch", request.pitch, "How steeply the camera looks down on items")->capture_default_str();
    line.add_option("--zoom", request.zoom, "Above 1 moves in on items")->check(CLI::PositiveNumber);
    line.add_option("--biome", request.biome, "The ground under items")->capture_default_str();
    line.add_flag("--together", request.together, "All items side by side in one view, to compare their sizes");
}

}  // namespace
}  // namespace hw

int main(int count, char** arguments) {
    using namespace hw;
    ViewRequest request;
    std::string output = "view.png", language = "en";
    // CLI11 fills the pair from one text such as 640x480. It starts from the request's own
    // defaults and is copied back after parsing, so without --size they stay as they were.
    std::pair size{request.width, request.height};
    CLI::App line("Draws scenes, templates and models into a PNG file.", "hearthwall-view");
    addOptions(line, request);
    line.add_option("--size", size, "WIDTHxHEIGHT (1280x720)")->delimiter('x')->check(CLI::Range(16, 8192));
    line.add_option("--language", language)->check(CLI::IsMember({"ko", "en"}));
    line.add_option("-o,--output", output)->capture_default_str();
    CLI11_PARSE(line, count, arguments);
    // With nothing to draw it prints the help and returns CLI11's exit code for that, which is 0.
    if (request.items.empty() && request.scenes.empty()) return line.exit(CLI::CallForHelp());
    std::tie(request.width, request.height) = size;

    try {
        // Declared before the game, so the folder is still there while the game shuts down.
        const TemporaryFolder home;  // keeps the player's own saves out of it
        // The viewer reaches the world through functions such as world() and scenes(), so the game
        // has to exist although nothing below names it. The language can be dereferenced since the
        // option admits only ko and en, and en is the default. No first scene leaves the world
        // empty for the viewer.
        const Game game({.home = home.path(), .language = *languageFromCode(language), .firstScene = ""});
        Viewer(request).takePicture().save(output);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "hearthwall-view: {}\n", failure.what());
        return 1;
    }
}
