#pragma once

#include "platform/scene/record.hpp"
#include "platform/scene/ref.hpp"

namespace hw {

class Image;
class Object;
class Text;

/// The widgets of a result panel, or of one slot in a list of results.
struct GoodsWindowResult {
    Ref<Image> Icon;
    Ref<Text> Title;
    Ref<Text> Number;
    Ref<Object> Window;
    HW_RECORD(GoodsWindowResult, Icon, Title, Number, Window);
};

}  // namespace hw
