#pragma once

#include <string>

#include "backend/character_attri_bute.hpp"
#include "platform/base/list.hpp"

namespace hw {

/// The names, inside one appearance bundle, of all that a gender and tribe can choose from.
/// A colour table holds `HairColor_Period` textures for each model, model after model.
struct AppearanceTables {
    std::string BundleName;
    int HairColor_Period = 0;
    List<std::string> Facestr, Beardstr, BeardColor, HairStr, HairColor;
    std::string labelTerm;  ///< what the beard slot is called: females wear an accessory in it
    std::string labelIcon;  ///< and the sprite of its row

    /// A female orc has the human woman's tables, in the orcs' bundle, which puts them on orc skins.
    static const AppearanceTables& of(const CharacterAttriBute& look);
};

/// The look with each number that is out of range for its gender and tribe put back to its default.
CharacterAttriBute validLook(CharacterAttriBute look);

}  // namespace hw
