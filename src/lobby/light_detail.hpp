#pragma once

#include "platform/scene/record.hpp"
#include "platform/scene/ref.hpp"

namespace hw {

class Button;
class Image;
class Text;

/// The widgets of a small detail panel.
struct LightDetail {
    Ref<Image> Icon;
    Ref<Text> Name, Power, Descript;
    Ref<Button> buttons;
    HW_RECORD(LightDetail, Icon, Name, Power, Descript, buttons);
};

}  // namespace hw
