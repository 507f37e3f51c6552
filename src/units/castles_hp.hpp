#pragma once

#include "platform/scene/record.hpp"
#include "platform/scene/ref.hpp"

namespace hw {

class Image;
class Object;
class Text;

/// The widgets of a castle's health bar.
struct CastlesHP {
    Ref<Object> CastleOBJ;
    Ref<Image> Ca_Back;  ///< lags behind the bar
    Ref<Image> Ca_Bar;
    Ref<Text> Ca_Text;
    Ref<Text> Ca_Level;
    HW_RECORD(CastlesHP, CastleOBJ, Ca_Back, Ca_Bar, Ca_Text, Ca_Level);
};

}  // namespace hw
