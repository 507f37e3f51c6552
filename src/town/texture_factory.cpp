/*
 * Turns a single texture kind into its fixed rectangle, written as text; kinds that are drawn on
 * the head share one rectangle, and the eye's lies in its upper right corner.
 */
#include "town/texture_factory.hpp"

namespace hw {

std::string TextureFactory::Return_XY(TextureType type) {
    using enum TextureType;
    switch (type) {
        case Skin: return "0/0/512/512";
        case Eye: return "480/0/32/32";
        case Eyebrow:
        case Beard:
        case Hair:
        case Scar:
        case FaceFeature:
        case Head: return "192/0/320/192";
        case Pants:
        case RobeLong:
        case RobeShort: return "0/24/256/576";
        case Torso: return "0/256/512/256";
        case Shoe: return "0/0/192/224";
        case Glove: return "256/192/256/224";
        case Belt: return "0/256/256/128";
        case Cloak: return "0/0/256/256";
    }
    // Combined flags, such as Hair with Scar (48), match no case and end here.
    return "";
}

}  // namespace hw
