#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class CreateCharacter;
class InputField;

/// The random-name button of the creation screen.
class NameGenDemo : public Component {
public:
    void describe(Fields& fields) override;
    void NameRandom();

    Ref<CreateCharacter> createCharacter;
    Ref<InputField> txt;
};

}  // namespace hw
