/*
 * Puts a random name for the character's gender into the input field, drawing again while the name
 * has bad words or is too long.
 */
#include "town/name_gen_demo.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"
#include "platform/text/name_generator.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/input_field.hpp"
#include "town/create_character.hpp"

namespace hw {

HW_COMPONENT(NameGenDemo);

void NameGenDemo::describe(Fields& fields) {
    HW_FIELDS(createCharacter, txt);
    HW_OPERATIONS(NameRandom);
}

void NameGenDemo::NameRandom() {
    // Measured in UTF-16 units, so an emoji may count as two.
    constexpr int kLongest = 11;
    std::string name;
    do {
        name = randomName(createCharacter->CurrentAttriBute.Gender, dice());
    } while (createCharacter->hasBadWords(name) || utf16Length(name) > kLongest);
    txt->setText(name);
}

}  // namespace hw
