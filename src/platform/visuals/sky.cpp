#include "platform/visuals/sky.hpp"

#include "platform/visuals/preset.hpp"
#include "platform/visuals/terrain.hpp"

namespace hw {
namespace {

/// Sunlit ground is near its full colour already, so more light only shows in part.
constexpr float kShareOfExtraLight = 0.5f;
/// Fog is authored for a camera this high, and draws back from a higher one so that the field stays clear.
constexpr float kUsualCameraHeight = 25;

Asset<Atmosphere> authoredAtmosphere(Vec3 place) {
    if (!Sky::live().empty() && Sky::live().back()->atmosphere) return Sky::live().back()->atmosphere;
    if (const Terrain* terrain = Terrain::nearest(place)) return terrain->plan.biome->sky;
    return loadAsset<Atmosphere>("noon");
}

}  // namespace

HW_COMPONENT(Sky);
HW_COMPONENT(Light);

void loadValue(Atmosphere& value, const Json& json, Loader& loader) {
    loadPreset(value, json, loader);
}

void loadValue(Asset<Atmosphere>& value, const Json& json, Loader& loader) {
    findPreset(value, "terrain/skies", json, loader);
}

void Sky::describe(Fields& fields) {
    HW_FIELDS(atmosphere)
}

void Light::describe(Fields& fields){HW_FIELDS(intensity, color)}

Atmosphere atmosphereAt(Vec3 place) {
    Atmosphere atmosphere = *authoredAtmosphere(place);
    const float altitude = std::max(place.y - Terrain::groundHeight(place) - kUsualCameraHeight, 0.f);
    atmosphere.fogStart += altitude;
    atmosphere.fogEnd += altitude;
    if (Light::live().empty()) return atmosphere;
    const Light& light = *Light::live().back();
    const float strength = std::min(light.intensity, 1 + (light.intensity - 1) * kShareOfExtraLight);
    atmosphere.sun = atmosphere.sun * light.color * Color{strength, strength, strength};
    return atmosphere;
}

}  // namespace hw
