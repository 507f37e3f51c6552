#include "support/pictures.hpp"

#include <cstdlib>

#include "platform/render/offscreen.hpp"
#include "platform/scene/world.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

/// Keeps the context, and what has been baked in it, for as long as the world.
struct PictureTaker : System {
    Offscreen offscreen;
};

}  // namespace

Picture takePicture() {
    return world().system<PictureTaker>().offscreen.take();
}

void savePicture(const std::string& path) {
    takePicture().save(path);
}

void saveShot(const std::string& name) {
    const char* folder = std::getenv("HEARTHWALL_SHOTS");
    if (!folder) return;
    // As the player sees it: in a window of another shape, with the bars beside the picture.
    Picture window{.width = toInt(screen().windowSize().x), .height = toInt(screen().windowSize().y)};
    window.rgba.assign(static_cast<std::size_t>(window.width) * window.height * 4, 0);
    window.paste(takePicture(), toInt(screen().corner().x), toInt(screen().corner().y));
    window.save(fmt::format("{}/{}.png", folder, name));
}

}  // namespace hw
