#pragma once

#include "platform/scene/asset.hpp"
#include "platform/scene/record.hpp"
#include "platform/visuals/listed.hpp"

namespace hw {

class Loader;

/// The sun, the sky and the fog at one time of day; an entry of data/terrain/skies.json.
struct Atmosphere {
    Color zenith, horizon;  ///< Fog has the colour of the horizon.
    float fogStart = 70, fogEnd = 260;
    float sunPitch = 50, sunYaw = 0;  ///< Which way the light travels.
    Color sun;
    Color skyLight, groundLight;  ///< What faces get from above and from below, also out of the sun.
    Color shade;                  ///< Multiplies the ground in a shadow.
    HW_RECORD(Atmosphere, zenith, horizon, fogStart, fogEnd, sunPitch, sunYaw, sun, skyLight, groundLight, shade);

    Vec3 sunDirection() const { return fromEuler(sunPitch, sunYaw, 0) * kForward; }
};

/// An atmosphere is named by its key alone: "dusk".
void loadValue(Atmosphere& value, const Json& json, Loader& loader);
void loadValue(Asset<Atmosphere>& value, const Json& json, Loader& loader);

/// Sets the atmosphere in place of the terrain's own. The latest to be enabled holds.
class Sky : public Listed<Sky> {
public:
    void describe(Fields& fields) override;

    Asset<Atmosphere> atmosphere;
};

/// Dims, brightens or tints the sun. The latest to be enabled holds.
class Light : public Listed<Light> {
public:
    void describe(Fields& fields) override;

    float intensity = 1;
    Color color;
};

/// The atmosphere for a camera at `place`: a Sky's, the nearest terrain's or noon, with the Light applied.
Atmosphere atmosphereAt(Vec3 place);

}  // namespace hw
