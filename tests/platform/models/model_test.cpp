/*
 * Checks models from their JSON definitions up to the posed, drawn result. Some tests build
 * shapes, textures and bundles straight from inline text and inspect the mesh or the pixels;
 * others build whole objects in a test world, run frames and compare where bones are drawn. The
 * shipped catalogues are walked by name, so new art is covered without a change here. Several
 * inline definitions lean on shipped entries such as orc, slime and sword, and renaming those
 * breaks these tests.
 */
#include "platform/models/model.hpp"

#include "platform/animation/animator.hpp"
#include "platform/animation/controller.hpp"
#include "platform/animation/definition.hpp"
#include "platform/base/data_files.hpp"
#include "platform/models/bundle.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/models/model_slot.hpp"
#include "platform/models/painted_texture.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

// Builds a T from inline JSON, by the same Definition constructor for shapes, textures and
// bundles. The parsed text is a named local so that it outlives the construction.
template <class T>
T make(std::string_view text) {
    const Json json = Json::parse(text);
    return T(Definition(json, "test"));
}

using ModelKit = WorldTest;

TEST_F(ModelKit, AllShippedArtBuilds) {
    for (const std::string& name : Controller::catalogue().names()) EXPECT_NO_THROW(sharedNamed<Controller>(name));
    for (const std::string& name : PaintedTexture::catalogue().names()) EXPECT_NO_THROW(PaintedTexture::named(name));
    for (const std::string& name : ModelShape::catalogue().names()) EXPECT_NO_THROW(ModelShape::named(name));
    for (const std::string& name : Bundle::catalogue().names()) {
        // A bundle loads in steps, so it is advanced until done. The error is asserted rather than
        // expected, because a failed load has no bundle to ask for textures below.
        BundleLoad load(name);
        while (!load.done()) load.advance();
        ASSERT_EQ(load.error(), "");
        for (const std::string& texture : load.bundle()->textureNames())
            EXPECT_NO_THROW(load.bundle()->texture(texture));
    }
}

TEST_F(ModelKit, SharedRigsHaveTheCommonClips) {
    for (const char* name : {"biped", "quadruped", "crawler", "blob", "flier", "turret", "siege"}) {
        for (const char* clip :
             {"idle", "walk", "run", "attack", "attack2", "skill", "cast", "roar", "hit", "stun", "death", "cheer"}) {
            EXPECT_TRUE(sharedNamed<Rig>(name)->clips().contains(clip)) << name << " " << clip;
        }
    }
}

// Each shape is placed at x = 5 and mirrored to x = -5. Two properties are checked: every normal
// points away from the centre of its own copy, and the faces leave no gap. Mirroring reverses the
// winding of corners, which is why both copies are needed.
TEST_F(ModelKit, ClosedShapesFaceOutwardAlsoWhenMirrored) {
    for (const char* shape :
         {R"("box": [1, 2, 3])", R"("box": 1, "bevel": 0.1)", R"("wedge": 1)", R"("cone": [1, 2])",
          R"("cylinder": [1, 2])", R"("sphere": 1)", R"("lathe": [[0, 1], [1, -1]])",
          R"("tube": [[0, 1, 0, 0.5], [0, -1, 0, 0.5]])", R"("tube": [[0, 0, 1, 0.5], [0, 0, -1, 0]])",
          R"("plate": [[-1, -1], [0, 1], [1, -1]])", R"("plate": [[1, -1], [0, 1], [-1, -1]], "ridge": true)"}) {
        const Mesh mesh =
            make<ModelShape>(fmt::format(R"({{"parts": [{{{}, "at": [5, 0, 0], "mirror": true}}]}})", shape)).mesh();
        Vec3 area{};
        for (const Face& face : mesh.faces) {
            const auto corner = [&](int i) { return mesh.vertices[face.corners[i]].position; };
            const Vec3 middle = (corner(0) + corner(1) + corner(2)) / 3.f;
            // The sign of the middle's x tells which copy the face belongs to, and so which centre
            // to measure from.
            EXPECT_GT(dot(face.normal, middle - Vec3(middle.x > 0 ? 5 : -5, 0, 0)), 0) << shape;
            // Cross products of a closed surface's triangles add up to zero; a missing or flipped
            // triangle leaves a remainder.
            area += cross(corner(1) - corner(0), corner(2) - corner(0));
        }
        EXPECT_LT(length(area), 1e-3f) << "a hole in " << shape;
    }
}

TEST_F(ModelKit, DerivedModelRecoloursDropsAndAddsParts) {
    const auto shape = make<ModelShape>(R"({
        "base": {"rig": "biped", "palette": {"skin": "#f00"}, "parts": [
            {"name": "hat", "on": "head", "box": 1}, {"on": "armR", "box": 0.1, "mirror": true, "color": "skin*0.5"}]},
        "scale": 2, "palette": {"skin": "#00f", "wood": "skin*0.5"}, "joints": {"armR": [1, 0, 0]},
        "without": "hat", "parts": [{"on": "handR", "model": "club"}]})");
    const Mesh& mesh = shape.mesh();
    std::vector<std::string> bones;
    for (const Mesh::Run& run : mesh.runs) bones.push_back(shape.rig()->bones()[run.bone].name);
    // The hat is gone, the base's arm box comes with its mirrored twin on armL, and the added club
    // comes last.
    EXPECT_EQ(bones, (std::vector<std::string>{"armR", "armL", "handR"}));
    // The overridden joint at 1 is scaled by 2, and the box's half width of 0.05 becomes 0.1, so
    // the mirrored arm reaches -(2 + 0.1) = -2.1.
    EXPECT_FLOAT_EQ(mesh.lower.x, -2.1f);
    // The derived palette wins over the base's red: half of the blue skin is (0, 0, 0.5), both for
    // the arm's own colour and for wood.
    for (const Face& face : mesh.faces) EXPECT_EQ(face.color, Vec3(0, 0, 0.5f));
}

TEST_F(ModelKit, WrongModelsAreRejectedWithThePlace) {
    // Pairs the components of an object with a piece of text that the error must contain, so that
    // whoever wrote the data can find the mistake.
    const std::pair<const char*, const char*> cases[] = {
        {R"("Model": {"shape": {"parts": [{"box": 1}, {"box": 1, "color": "skn"}]}})", "parts/1/color"},
        {R"("Model": {"shape": {"base": "orc", "parts": [{"box": 1, "on": "nose"}]}})", "unknown bone"},
        {R"("Model": {"shape": {"parts": [{"cone": [1, 2, 3]}]}})", "2 numbers"},
        {R"("Model": {"shape": {"parts": [{"at": 1}]}})", "needs a shape"},
        {R"("Model": {"shape": {"base": "orc", "without": "crown"}})", "no part"},
        {R"("Model": "unicorn")", "unicorn"},
        {R"("Model": "slime", "Animator": {"controller": ["uppercut"]})", "uppercut"},
        {R"("Model": "slime", "children": [{"ModelSlot": "handR"}])", "handR"},
    };
    for (const auto& [components, mention] : cases) {
        try {
            buildObject(fmt::format("{{{}}}", components));
            // Reached only if the wrong definition was accepted.
            ADD_FAILURE() << components;
        } catch (const DataError& error) {
            EXPECT_TRUE(std::string_view(error.what()).find(mention) != std::string_view::npos) << error.what();
        }
    }
}

TEST_F(ModelKit, WornPartFollowsTheHandAndTheClipStrikesWithTheEvent) {
    const auto hero = buildObject(R"({"position": [3, 0, 1], "rotation": [0, 90, 0], "Model": "mannequin",
        "Animator": {"controller": {"base": "walker", "states": {"Go": {"clip": "thrust", "length": 2, "blowAt": 0.25}}}},
        "children": [{"name": "Hand", "ModelSlot": "handR"}]})");
    const Ref<Model> body = hero->get<Model>(), sword = Model::create(ModelShape::named("sword"), hero->find("Hand"));
    const int hand = body->rig()->findBone("handR");
    // Where a point given in model space is drawn in the world once the bone has its pose.
    const auto drawnAt = [](const Model& model, int bone, Vec3 point) {
        std::vector<Mat4> matrices;
        model.boneMatrices(matrices);
        return Vec3(matrices[bone] * Vec4(point, 1));
    };
    hero->get<Animator>()->setTrigger("Go");
    runFrames(15);
    const Vec3 grip = drawnAt(*sword, 0, {});
    EXPECT_LT(distance(grip, drawnAt(*body, hand, body->shape()->joint(hand))), 1e-3f);
    // The difference is the sword's own forward direction; a dot product above 0.9 keeps it within
    // about 26 degrees of the hero's.
    EXPECT_GT(dot(drawnAt(*sword, 0, kForward) - grip, hero->forward()), 0.9f);
    // Shows the clip directly at 0.5, to compare the hand there with the grip recorded while the
    // animator was playing the state.
    body->showClip("thrust", 0.5f);
    EXPECT_LT(distance(grip, hero->find("Hand")->get<ModelSlot>()->posedPosition()), 1e-2f);

    EXPECT_EQ(world().system<Models>().all().size(), 2u);
    // An inactive object must leave the list of models, though the sword still exists.
    sword->object().setActive(false);
    EXPECT_EQ(world().system<Models>().all().size(), 1u);
}

TEST_F(ModelKit, OverlayBlendsByAlphaAndIsCutAtTheEdge) {
    Texture skin = make<PaintedTexture>(R"({"size": [4, 4], "fill": "#c80000"})");
    const auto before = skin.revision();
    // The overlay's painted top row lands on y = 2, its first two columns on x = 2 and 3, and the
    // third falls off the edge.
    skin.blend(make<PaintedTexture>(R"({"size": [3, 3], "paint": [{"rect": [0, 0, 3, 1], "color": "#00ff0080"}]})"), 2,
               2);
    // With alpha 128 of 255, red is 200 * 127 / 255 = 99, and alpha is (128 * 128 + 255 * 127) /
    // 255 = 191, both rounded down.
    EXPECT_EQ(skin.pixel(3, 2), (Pixel{99, 128, 0, 191}));
    // These lie left of the overlay, under its unpainted part, and where the cut column would land
    // if it wrapped into the next row.
    for (const auto& [x, y] : {std::pair{1, 2}, {2, 3}, {0, 3}}) EXPECT_EQ(skin.pixel(x, y), (Pixel{200, 0, 0, 255}));
    EXPECT_NE(skin.revision(), before);
}

TEST_F(ModelKit, BundleServesOnlyItsOwnNames) {
    const auto bundle = make<Bundle>(R"({"models": ["goblin_*", {"Blade": "sword"}], "textures": "tunic"})");
    EXPECT_EQ(bundle.model("Blade"), ModelShape::named("sword"));
    EXPECT_TRUE(bundle.model("goblin_archer"));
    EXPECT_TRUE(bundle.texture("tunic"));
    // A model that exists is still refused when the bundle doesn't list it, and a texture's name
    // does not serve as a model's.
    EXPECT_FALSE(bundle.model("orc"));
    EXPECT_FALSE(bundle.model("tunic"));

    BundleLoad missing("nowhere");
    missing.advance();
    EXPECT_TRUE(missing.done());
    EXPECT_NE(missing.error(), "");
    EXPECT_FALSE(missing.bundle());
}

}  // namespace
}  // namespace hw
