/*
 * Checks the ground, colliders, scenery and sky that a terrain makes from its JSON plan. Heights
 * and downward rays probe single places, so the visible ground and the physics are tested against
 * the same plan. Fields and paths are given relative to the terrain's object, while groundHeight
 * and the rays take world positions.
 */
#include "platform/visuals/terrain.hpp"

#include "platform/base/data_files.hpp"
#include "platform/physics/physics.hpp"
#include "platform/visuals/scenery.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using TerrainTest = WorldTest;

// The object stands at (100, 2, 0): the field covers x 70 to 130 and z -15 to 15 in the world, and
// the path runs along x 100 up to z 90. Level ground therefore has the height 2.
Ref<Terrain> buildTerrain(const std::string& biome) {
    return buildObject(R"({"position": [100, 2, 0], "Terrain": {"biome": ")" + biome + R"(",
        "fields": [{"size": [60, 30]}], "paths": [{"points": [[0, 0], [0, 90]]}]}})")
        ->get<Terrain>();
}

TEST_F(TerrainTest, FieldsAreLevelGroundAmidHills) {
    buildTerrain("meadow");
    // The y of 9 has no say in the answer; only x and z choose the place.
    EXPECT_EQ(Terrain::groundHeight({128, 9, 10}), 2);
    EXPECT_EQ(Terrain::groundHeight({100, 9, 70}), 2) << "a path cuts through the hills";
    EXPECT_GT(Terrain::groundHeight({160, 9, 70}), 4);

    const auto hit = Physics::raycast({120, 12, 5}, -kUp, 100, Mask::kGround);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2, 0.001f);
}

TEST_F(TerrainTest, CollidersFollowARoundFieldAndSolidProps) {
    buildObject(R"({"Terrain": {"biome": "snow", "fields": [{"size": 40, "round": 20}],
                                "props": [{"model": "stoneWall", "along": [[-6, 5], [6, 5]], "solid": true}]}})");
    const auto finds = [](float x, float z, LayerMask mask) {
        return Physics::raycast({x, 9, z}, -kUp, 20, mask).has_value();
    };
    // Size 40 with rounding 20 makes a circle of radius 20. (13, 13) is 18.4 from the middle and
    // inside; (16, 16) is 22.6 away and outside, though a square field would hold it.
    EXPECT_TRUE(finds(19, 0, Mask::kGround) && finds(0, -19, Mask::kGround) && finds(13, 13, Mask::kGround));
    EXPECT_FALSE(finds(16, 16, Mask::kGround));
    EXPECT_TRUE(finds(4, 5, Mask::kEnvironment));
    EXPECT_FALSE(finds(4, 6, Mask::kEnvironment));
}

/// What stops a walker is what stands below his head: a mushroom's stem, not its cap.
TEST_F(TerrainTest, ASolidPropStopsWalkersAtItsFootOnly) {
    buildObject(R"({"Terrain": {"biome": "forest", "fields": [{"size": 40}],
                                "props": [{"model": "giantMushroom", "at": [0, 0], "scale": 1.3, "solid": true}]}})");
    // The ray runs level at height 0.5, from 5 before the place to 5 behind it, so it meets what
    // stands at a walker's feet and passes below the cap.
    const auto blocks = [](float x, float z) {
        return Physics::raycast({x, 0.5f, z - 5}, kForward, 10, Mask::kEnvironment).has_value();
    };
    EXPECT_TRUE(blocks(0, 0)) << "the stem";
    EXPECT_FALSE(blocks(1.5f, 0)) << "under the cap";
    EXPECT_FALSE(blocks(-1.5f, 0)) << "under the cap";
}

TEST_F(TerrainTest, EveryBiomeHasSceneryAndLeavesFieldsAndPathsClear) {
    for (const auto& [biome, definition] : DataFiles::read("terrain/biomes").members()) {
        const Land& land = *buildTerrain(biome)->land();
        const std::vector<SceneryPiece> pieces = placeScenery(land);
        EXPECT_GT(pieces.size(), 200u) << biome;
        for (const SceneryPiece& piece : pieces) {
            const Land::Site site = land.siteAt({piece.position.x, piece.position.z});
            // Pieces lower than 1 may stand anywhere. Taller ones need a positive distance to both
            // field and road, since zero or less means standing on them.
            ASSERT_TRUE(piece.mesh->upper.y < 1 || (site.field > 0 && site.road() > 0)) << biome;
        }
    }
}

TEST_F(TerrainTest, WrongDataIsRefused) {
    EXPECT_THROW(buildTerrain("moon"), DataError);
    // A known biome is not enough: a terrain without fields is refused as well.
    EXPECT_THROW(buildObject(R"({"Terrain": {"biome": "meadow"}})"), DataError);
}

TEST_F(TerrainTest, SkyComesBeforeTheBiomeAndLightScalesTheSun) {
    const Atmosphere own = *buildTerrain("volcano")->plan.biome->sky;
    EXPECT_EQ(atmosphereAt({}).horizon, own.horizon);

    // The sky object outranks the biome's own sky, and its own horizon replaces that of its base.
    // The light of 0.5 halves the white sun, so its green reads 0.5; once the object is inactive,
    // both effects are gone.
    const Ref<Object> sky = buildObject(
        R"({"Sky": {"atmosphere": {"base": "dusk", "horizon": "#ff0000", "sun": "#ffffff"}}, "Light": 0.5})");
    EXPECT_EQ(atmosphereAt({}).horizon, (Color{1, 0, 0}));
    EXPECT_EQ(atmosphereAt({}).sun.g, 0.5f);
    sky->setActive(false);
    EXPECT_EQ(atmosphereAt({}).sun, own.sun);
}

}  // namespace
}  // namespace hw
