#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Text;

/// One toast line; it is free while its object is inactive. Its tween calls `Bye`.
class TextAram : public Component {
public:
    Ref<Text> AramText;

    void describe(Fields& fields) override;
    void Enable_(const std::string& Aram);
    void Bye() { object().setActive(false); }
};

}  // namespace hw
