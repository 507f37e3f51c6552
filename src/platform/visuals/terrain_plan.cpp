#include "platform/visuals/terrain_plan.hpp"

#include "platform/visuals/preset.hpp"

namespace hw {

void loadValue(Biome& value, const Json& json, Loader& loader) {
    loadPreset(value, json, loader);
}

void loadValue(Asset<Biome>& value, const Json& json, Loader& loader) {
    findPreset(value, "terrain/biomes", json, loader);
}

}  // namespace hw
