#pragma once

#include "platform/base/math.hpp"

namespace hw {

class Json;
class Loader;

/// A colour that data may also give by its name in tables/effect_colors, so that all fire looks alike.
struct EffectColor : Color {
    EffectColor(Color color = {}) : Color(color) {}
};

void loadValue(EffectColor& color, const Json& json, Loader& loader);

}  // namespace hw
