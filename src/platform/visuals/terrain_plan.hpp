#pragma once

#include "platform/models/model.hpp"
#include "platform/visuals/sky.hpp"

// What is authored of a terrain. Points are (x, z) from the terrain's object.
namespace hw {

/// Open is all bare ground, fields included; Border is the strip around the fields, and Wild the land beyond.
HW_ENUM(Zone, Open, Border, Wild, Path, Shore, Water);

/// Models strewn over one zone.
struct Scatter {
    List<ModelShapePtr> models;  ///< Name one twice to get more of it.
    Zone zone = Zone::Wild;
    float density = 1;   ///< Models on ten by ten units.
    float clumping = 0;  ///< From evenly spread at 0 to groves and glades at 1.
    Vec2 scale{0.8f, 1.25f};
    HW_RECORD(Scatter, models, zone, density, clumping, scale);
};

/// The colours and plants of one kind of country; an entry of data/terrain/biomes.json.
struct Biome {
    Asset<Atmosphere> sky;
    float hills = 0;
    Color ground, patch, wild, cliff, path, verge, paving, shore, foam, shallows, depths;
    bool waterGlows = false;
    List<Scatter> scatter;
    HW_RECORD(Biome, sky, hills, ground, patch, wild, cliff, path, verge, paving, shore, foam, shallows, depths,
              waterGlows, scatter);
};
/// A biome is named by its key alone: "meadow".
void loadValue(Biome& value, const Json& json, Loader& loader);
void loadValue(Asset<Biome>& value, const Json& json, Loader& loader);

HW_ENUM(Surface, Natural, Dirt, Paved);

/// A level rectangle with rounded corners; a square with `round` of half its size is a circle.
struct TerrainField {
    Vec2 at{0}, size{40};
    float round = 4;
    Surface surface = Surface::Natural;
    bool solid = true;  ///< Off, it is level but nobody walks there.
    HW_RECORD(TerrainField, at, size, round, surface, solid);

    float cornerRadius() const { return std::min({round, size.x / 2, size.y / 2}); }
};

/// A path or a river that curves through its points; with one point, a round patch or a pond.
struct TerrainBand {
    List<Vec2> points;
    float width = 5;
    bool paved = false;
    HW_RECORD(TerrainBand, points, width, paved);
};

/// A model set down by hand: once `at` a place, or every `spacing` units `along` a line and facing along it.
struct TerrainProp {
    ModelShapePtr model;
    Vec2 at{0};
    List<Vec2> along;
    float spacing = 3;
    float yaw = 0, scale = 1;
    bool solid = false;  ///< Whether units walk around its bounding box.
    HW_RECORD(TerrainProp, model, at, along, spacing, yaw, scale, solid);
};

/// Where one copy of a prop stands.
struct PropStand {
    Vec2 at;
    float yaw;
};
List<PropStand> standsOf(const TerrainProp& prop);

struct TerrainPlan {
    Asset<Biome> biome;
    int seed = 1;
    float margin = 70;  ///< How far the land goes on beyond the fields.
    List<TerrainField> fields;
    List<TerrainBand> paths, waters;
    List<TerrainProp> props;
    List<Scatter> scatter;  ///< On top of the biome's.
};

}  // namespace hw
