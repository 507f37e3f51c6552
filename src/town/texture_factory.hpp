#pragma once

#include <string>

namespace hw {

/// What a texture shows of a character; flags.
enum class TextureType {
    Skin = 1,
    Eye = 2,
    Eyebrow = 4,
    Beard = 8,
    Hair = 16,
    Scar = 32,
    FaceFeature = 64,
    Head = 128,
    Pants = 256,
    Torso = 512,
    Shoe = 1024,
    Glove = 2048,
    Belt = 4096,
    RobeLong = 8192,
    RobeShort = 16384,
    Cloak = 32768,
};

/// Where each kind of texture lies in the 512 x 512 skin atlas.
class TextureFactory {
public:
    /// "x/y/width/height", or empty for anything but a single flag.
    static std::string Return_XY(TextureType type);
};

}  // namespace hw
