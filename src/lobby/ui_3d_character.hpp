#pragma once

#include "platform/scene/component.hpp"

namespace hw {

struct CharacterAttriBute;
struct CostumeInfo;

/// The preview of a character inside a window.
class UI3dCharacter : public Component {
public:
    void CharacterView(const CharacterAttriBute& attributes, const CostumeInfo* costume, const std::string& weapon);
};

}  // namespace hw
