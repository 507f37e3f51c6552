#pragma once

#include <string>

#include "platform/render/picture.hpp"

namespace hw {

/// Draws the world that exists as the window would show it, interface included.
Picture takePicture();
/// Writes that picture as a PNG file.
void savePicture(const std::string& path);
/// Saves `<name>.png` in the folder that HEARTHWALL_SHOTS names; does nothing, at no cost, when it is not set.
void saveShot(const std::string& name);

}  // namespace hw
