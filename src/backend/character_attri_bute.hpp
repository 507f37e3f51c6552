#pragma once

#include <string>

#include "platform/scene/record.hpp"

namespace hw {

/// A character's job and looks.
struct CharacterAttriBute {
    int Job = 1;     ///< 1 to 4
    int Gender = 1;  ///< 1 male, 2 female
    int Tribe = 1;   ///< 1 human, 2 orc
    int Hair = -1;
    int Beard = -1;
    int HairColor = 0;
    int Impression = 0;
    HW_RECORD(CharacterAttriBute, Job, Gender, Tribe, Hair, Beard, HairColor, Impression);
};

/// A hero's face for its job's sprite: each job's face has a heroine's twin beside it.
inline std::string portraitOf(const std::string& jobSprite, int gender) {
    return gender == 2 && !jobSprite.empty() ? jobSprite + "_female" : jobSprite;
}

}  // namespace hw
