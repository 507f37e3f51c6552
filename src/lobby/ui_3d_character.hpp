#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

struct CharacterAttriBute;
struct LightCostumeInfo;

/// The preview's model for one tribe and gender.
struct ViewList {
    int Tribe = 0;
    int Gender = 0;
    Ref<Object> Character;
    HW_RECORD(ViewList, Tribe, Gender, Character);
};

/// The 3D character that the inventory and the profile show.
class UI3dCharacter : public Component {
public:
    List<ViewList> character;

    void describe(Fields& fields) override;
    /// `costume` may be null, and `weapon`, a model's name, empty.
    void CharacterView(const CharacterAttriBute& appearance, const LightCostumeInfo* costume,
                       const std::string& weapon);
};

}  // namespace hw
