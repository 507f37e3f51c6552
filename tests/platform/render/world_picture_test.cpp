/*
 * Draws small pictures of a world and reads single pixels to check models, shadows, decals, camera
 * effects and fading. World points are turned into pixels by the same camera that takes the
 * picture, so a test can name a place on the ground and ask for its colour. Red objects stand out
 * from the green grass, which makes the colour tell what is seen there. The last test measures
 * drawing cost instead.
 */
#include "platform/models/model.hpp"
#include "platform/render/batch.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/visuals/camera.hpp"
#include "platform/visuals/camera_effects.hpp"
#include "platform/visuals/screen.hpp"
#include "support/pictures.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

/// A small picture of bare grass from above, with the sun in the west.
class WorldPictureTest : public WorldTest {
protected:
    WorldPictureTest() {
        screen().resize(320, 240);
        buildObject(R"({"Terrain": {"biome": {"base": "meadow", "scatter": []}, "fields": [{"size": 60}], "margin": 1},
                        "Sky": {"atmosphere": {"base": "noon", "sunPitch": 45, "sunYaw": 90}}})");
    }

    // Each call takes a new picture, which also moves on whatever changes from picture to picture,
    // such as a fade. The colour is that of whatever covers the point, and the point must fall
    // inside the picture.
    Color seenAt(Vec3 point) {
        const Vec3 pixel = camera->worldToScreen(point);
        return takePicture().at(toInt(pixel.x), toInt(pixel.y));
    }
    // The margin keeps grass, lit or shaded, from passing as red.
    static bool isRed(Color color) { return color.r > color.g + 0.2f; }

    // As a member initializer this runs after the base class has set up the world but before the
    // constructor's body, so the camera exists before the terrain and the sky.
    Ref<Camera> camera =
        buildObject(R"({"position": [0, 30, -10], "rotation": [70, 0, 0], "Camera": 40})")->get<Camera>();
};

constexpr const char* kRedBlock =
    R"({"position": [-4, 1, 2], "Model": {"shape": {"parts": [{"box": 2, "color": "#c02020"}]}}})";

TEST_F(WorldPictureTest, AModelIsDrawnWhereTheCameraSaysWithItsShadowTintAndRim) {
    const Vec3 top{-4, 2, 2}, inShadow{-2, 0, 2};
    // Taken before the block exists, as the measure for both the shadow and its later
    // disappearance.
    const Color sunny = seenAt(inShadow);
    const Ref<Model> block = buildObject(kRedBlock)->get<Model>();
    EXPECT_TRUE(isRed(seenAt(top)));
    // The block is 2 high and ends at x = -3. With the sun in the west at 45 degrees its shadow
    // reaches x = -1, so it covers the point at -2.
    EXPECT_LT(seenAt(inShadow).g, sunny.g - 0.1f);

    // A black tint takes away the block's own red, so blue at the top can come only from the rim.
    block->tint = {0, 0, 0};
    block->rim = {0, 0, 1};
    EXPECT_GT(seenAt(top).b, seenAt(top).r + 0.2f);

    block->object().setActive(false);
    EXPECT_EQ(seenAt(inShadow), sunny);
}

TEST_F(WorldPictureTest, DecalsCoverTheirShapeOnTheGround) {
    struct Case {
        const char* fields;
        Vec3 inside, outside;
    };
    // The yaw of 90 degrees turns each shape's forward to +x. The fan therefore covers 5.5 ahead
    // but not 4 to the side, and the box runs 8 forward from its object, not 4 each way. The
    // object hangs at y = 5 while the mark is looked for on the ground.
    for (const Case& one : {Case{R"("shape": "Disc", "radius": 4)", {0, 0, -3.7f}, {0, 0, -4.5f}},
                            Case{R"("shape": "Ring", "radius": 4, "thickness": 1)", {3.5f, 0, 0}, {1, 0, 0}},
                            Case{R"("shape": "Fan", "radius": 6)", {5.5f, 0, 0}, {0, 0, 4}},
                            Case{R"("shape": "Box", "size": [2, 8])", {7.5f, 0, 0}, {-1, 0, 0}}}) {
        const Ref<Object> decal = buildObject(
            fmt::format(R"({{"position": [0, 5, 0], "rotation": [0, 90, 0], "Decal": {{{}}}}})", one.fields));
        EXPECT_TRUE(isRed(seenAt(one.inside))) << one.fields;
        EXPECT_FALSE(isRed(seenAt(one.outside))) << one.fields;
        // Switched off so that the next shape is not judged by the red of this one.
        decal->setActive(false);
    }
}

TEST_F(WorldPictureTest, CameraEffectsShowOnlyWhileEnabled) {
    const Color clear = takePicture().at(5, 5);
    const Ref<Blindness> blindness = camera->object().add<Blindness>();
    EXPECT_LT(takePicture().at(5, 5).g, 0.1f);
    EXPECT_GT(takePicture().at(160, 120).g, 0.5f);

    const Ref<MotionBlur> blur = camera->object().add<MotionBlur>();
    // Gives the blur a picture with dark corners to remember.
    takePicture();
    blindness->setEnabled(false);
    // The new picture counts for 1 - amount and the remembered dark corner adds almost nothing;
    // the tolerance allows for a corner that is not quite black.
    EXPECT_NEAR(takePicture().at(5, 5).g, clear.g * (1 - blur->amount), 0.05f);
    blur->setEnabled(false);
    EXPECT_EQ(takePicture().at(5, 5), clear);
}

TEST_F(WorldPictureTest, ATargetCameraDrawsItsSubjectAloneOnAClearBackground) {
    const Ref<Camera> booth =
        buildObject(R"({"position": [-4, 1, -8], "Camera": {"target": [64, 32]}})")->get<Camera>();
    booth->subject = buildObject(kRedBlock);
    // Called for its side effect: it fills the booth's target texture. The picture it returns is
    // not needed.
    takePicture();
    const Pixel middle = booth->targetTexture()->pixel(32, 16);
    EXPECT_GT(middle.r, middle.g + 50);
    EXPECT_EQ(middle.a, 255);
    // An alpha of zero shows that neither sky nor terrain was drawn, though both are in the world.
    EXPECT_EQ(booth->targetTexture()->pixel(2, 2).a, 0);
}

TEST_F(WorldPictureTest, SceneryModelInTheWayOfTheFollowedObjectFadesAndComesBack) {
    const Ref<Object> hero = buildObject(R"({"position": [0, 0, 4]})");
    const auto tallBlock = [&](bool fades) {
        return buildObject(fmt::format(
                               R"({{"position": [0, 3, 2.5], "Model": {{"shape": {{"parts": [{{"box": [2, 6, 2],
                                    "color": "#c02020"}}]}}, "fadesInTheWay": {}}}}})",
                               fades))
            ->get<Model>();
    };
    // Seen from the camera, the line to this point passes z = 3.5 at a height of about 2.2, and so
    // runs through the block, which is 6 high.
    const Vec3 chest = hero->position() + Vec3(0, 1.2f, 0);
    const auto fadesAfterAWhile = [&] {
        // The fade advances with pictures and not with frames, so several are taken before the
        // colour is read.
        for (int picture = 0; picture < 8; ++picture) takePicture();
        return !isRed(seenAt(chest));
    };
    const Ref<Model> marked = tallBlock(true);
    EXPECT_TRUE(isRed(seenAt(chest)));
    camera->keepsInSight = hero;
    EXPECT_TRUE(fadesAfterAWhile());
    // Only the object that is kept in sight counts.
    hero->setPosition({8, 0, 4});
    // The pixel read is still that of the old place. The line to the hero at x = 8 now passes
    // beside the block, so the block must be solid red again.
    EXPECT_FALSE(fadesAfterAWhile());

    marked->object().setActive(false);
    tallBlock(false);
    // The hero goes back behind an equal block without the mark, so only the flag can make the
    // difference.
    hero->setPosition({0, 0, 4});
    EXPECT_FALSE(fadesAfterAWhile());
}

TEST_F(WorldPictureTest, AStandingEffectMarkedToFadeLetsTheFollowedObjectBeSeen) {
    const Ref<Object> hero = buildObject(R"({"position": [0, 0, 4]})");
    const auto redDisc = [&](bool fades) {
        return buildObject(
            fmt::format(R"({{"position": [0, 0, 2.5], "ParticleSystem": {{"loop": true, "fadesInTheWay": {},
                                           "emitters": [{{"burst": 1, "hold": true, "life": 0.6, "attached": true,
                                           "offset": [0, 3, 0], "sprite": "Dot", "facing": "Forward", "size": 6,
                                           "color": "#c02020ff", "glow": 0}}]}}}})",
                        fades));
    };
    const Vec3 chest = hero->position() + Vec3(0, 1.2f, 0);
    const auto hidden = [&] {
        // Frames must run first: the disc is a particle, and before it is emitted nothing would
        // hide the point.
        runFrames(2);
        for (int picture = 0; picture < 8; ++picture) takePicture();
        return isRed(seenAt(chest));
    };
    camera->keepsInSight = hero;
    const Ref<Object> marked = redDisc(true);
    EXPECT_FALSE(hidden());
    marked->setActive(false);
    redDisc(false);
    EXPECT_TRUE(hidden());
}

using SamplePictureTest = WorldTest;

TEST_F(SamplePictureTest, SamplesStayWithinTheDrawingBudget) {
    Offscreen offscreen;
    for (const char* name : {"samples/field", "samples/crowd"}) {
        scenes().load(name);
        runFrames(30);
        offscreen.draw();
        // The second of two draws in a row is the one measured.
        const DrawStatistics cost = offscreen.draw();
        // The lower bound catches a sample that shows next to nothing and would meet the limits
        // for that reason alone.
        EXPECT_GT(cost.triangles, 10'000) << name;
        EXPECT_LE(cost.triangles, 100'000) << name;
        EXPECT_LE(cost.drawCalls, 200) << name;
    }
}

}  // namespace
}  // namespace hw
