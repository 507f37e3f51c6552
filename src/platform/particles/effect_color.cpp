/*
 * Loads a colour from the table entry that the JSON names, or from the JSON itself when none
 * matches.
 */
#include "platform/particles/effect_color.hpp"

#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

void loadValue(EffectColor& color, const Json& json, Loader& loader) {
    const Json* named = DataFiles::read("tables/effect_colors").find(json.asString());
    // The cast selects the overload for a plain `Color`; without it this function would call
    // itself.
    loadValue(static_cast<Color&>(color), named ? *named : json, loader);
}

}  // namespace hw
