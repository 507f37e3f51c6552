#include "lobby/ui_3d_character.hpp"

namespace hw {

// TODO(#13)
void UI3dCharacter::CharacterView(const CharacterAttriBute&, const CostumeInfo*, const std::string&) {}

}  // namespace hw
