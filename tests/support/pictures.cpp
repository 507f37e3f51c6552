#include "support/pictures.hpp"

#include <cstdlib>

#include "platform/render/offscreen.hpp"
#include "platform/scene/world.hpp"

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
    if (const char* folder = std::getenv("HEARTHWALL_SHOTS")) savePicture(fmt::format("{}/{}.png", folder, name));
}

}  // namespace hw
