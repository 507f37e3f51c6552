/*
 * Spreads the copies of a prop along its line, or sets one at its place, and loads biomes from
 * presets.
 */
#include "platform/visuals/terrain_plan.hpp"

#include "platform/visuals/preset.hpp"

namespace hw {

List<PropStand> standsOf(const TerrainProp& prop) {
    if (prop.along.empty()) return {{prop.at, prop.yaw}};
    List<PropStand> stands;
    for (int i = 1; i < prop.along.count(); ++i) {
        const Vec2 from = prop.along[i - 1], step = prop.along[i] - from;
        // A stretch of 10 with a spacing of 3 gets three copies, at about 1.7, 5 and 8.3; a short
        // stretch still gets one.
        const int count = std::max(roundToInt(length(step) / prop.spacing), 1);
        const float yaw = prop.yaw + yawOf({step.x, 0, step.y});
        for (int k = 0; k < count; ++k) stands.push_back({from + step * ((k + 0.5f) / count), yaw});
    }
    return stands;
}

void loadValue(Biome& value, const Json& json, Loader& loader) {
    loadPreset(value, json, loader);
}

void loadValue(Asset<Biome>& value, const Json& json, Loader& loader) {
    findPreset(value, "terrain/biomes", json, loader);
}

}  // namespace hw
