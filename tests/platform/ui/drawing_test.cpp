/*
 * Builds scenes from JSON, lets them be drawn and checks the result, by reading single pixels or
 * by asking the player for flaws in the layout. The pixel tests use plain colours and pick points
 * close to an edge, so a small shift in the drawing changes a value. The wider scenes are also
 * saved as named shots. Pixels are counted from the bottom left, with y going up.
 */
#include <fstream>

#include "platform/base/data_files.hpp"
#include "platform/models/texture.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/visuals/screen.hpp"
#include "support/pictures.hpp"
#include "support/test_player.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

class Drawing : public WorldTest {
protected:
    TestPlayer player;
};

TEST_F(Drawing, GalleryHasNoFlawsInAnyLanguageOrShape) {
    std::ifstream file(DataFiles::path("../tests/platform/ui/gallery.json"));
    // The gallery lies with the tests and not with the data files, so its text has to be provided
    // under this name before loadTemplate() can find it.
    DataFiles::provide("gallery", {std::istreambuf_iterator<char>(file), {}});
    for (const Language language : {Language::English, Language::Korean}) {
        const std::string name = languageName(language);
        world().system<Localization>().setLanguage(language);
        // The second half of each round leaves another shape behind, so the size is set afresh for
        // the next language.
        screen().resize(1280, 720);
        const Ref<Object> gallery = instantiate(loadTemplate("gallery:" + name));
        // The click and the hover put the field and the button into those states for the first
        // shot.
        player.click("Window/Name");
        player.hover("Equip");
        EXPECT_EQ(player.flaws(), "");
        player.shot("gallery-" + name);

        player.find("Dialog")->setActive(true);
        player.find("Toast")->setActive(true);
        language == Language::English ? screen().resize(720, 1280) : screen().resize(1920, 1080);
        player.wait(0.5s);
        EXPECT_EQ(player.flaws(), "");
        player.shot("gallery-dialog-" + name);
        destroy(gallery);
        runFrames();
    }
}

TEST_F(Drawing, FillsMasksAndTheFaderCoverTheRightPixels) {
    // Plain white shapes on black make a pixel's green its brightness, so the half-transparent
    // group reads 0.5.
    buildObject(R"({"Canvas": 0, "sprite": "plain", "tint": "black", "children": [
        {"rect": "bottom-left 0 0 100 100", "Image": {"sprite": "plain", "fill": 0.3}},
        {"rect": "bottom-left 200 0 100 100", "Image": {"sprite": "plain", "fill": 0.7, "fillMethod": "Clockwise"}},
        {"rect": "bottom-left 400 0 100 100", "Mask": true, "children": [{"rect": "fill -50", "sprite": "plain"}]},
        {"rect": "bottom-left 600 0 100 100", "Group": 0.5, "children": [{"sprite": "plain"}]}]})");
    const Picture picture = takePicture();
    // A fill of 0.3 ends at x = 30, between the points at 28 and 32. A clockwise fill of 0.7
    // covers 252 degrees from the top, so (210, 46), at about 264 degrees, stays dark. The mask's
    // child reaches 50 beyond it on each side, yet (510, 50) must be dark.
    const struct {
        int x, y;
        float light;
    } points[]{{28, 50, 1},  {32, 50, 0},  {275, 75, 1}, {225, 25, 1},    {225, 75, 0},
               {210, 46, 0}, {450, 95, 1}, {405, 95, 0}, {650, 50, 0.5f}, {510, 50, 0}};
    for (const auto& [x, y, light] : points) EXPECT_NEAR(picture.at(x, y).g, light, 0.02f) << x << ", " << y;

    // With no time to fade out, the very next picture must already be black where it was white
    // before.
    world().system<ScreenFader>().play(0, 1, 1);
    EXPECT_EQ(takePicture().at(28, 50).g, 0);
}

TEST_F(Drawing, ATextureIsShownUprightAndFollowsItsEdits) {
    const auto texture = std::make_shared<Texture>(1, 2, Pixel{255, 0, 0, 255});
    buildObject(R"({"Canvas": 0, "TextureView": {}})")->get<TextureView>()->texture = texture;
    EXPECT_EQ(takePicture().at(640, 10), (Color{1, 0, 0, 1}));
    // Pixel 0 is the bottom row, so only the lower half turns blue. The view is not given the
    // texture again; it has to notice the edit.
    texture->edit()[0] = {0, 0, 255, 255};
    const Picture edited = takePicture();
    EXPECT_EQ(edited.at(640, 10), (Color{0, 0, 1, 1}));
    EXPECT_EQ(edited.at(640, 710), (Color{1, 0, 0, 1}));
}

TEST_F(Drawing, WorldWidgetsHangOverTheirPoints) {
    buildObject(R"({"position": [0, 0, -20], "Camera": {}})");
    // The camera stands at z = -20 and looks at the origin, so the bar there falls on the middle
    // of the screen, while Behind, at z = -30, must not be drawn.
    buildObject(R"({"children": [
        {"name": "Bar", "base": "ui/widgets:world_bar", "with": {"color": "#00ff00"}},
        {"name": "Behind", "base": "ui/widgets:world_label", "with": {"text": "Behind"}, "position": [0, 0, -30]},
        {"base": "ui/widgets:world_label", "with": {"text": "Aldric", "height": 0.2}},
        {"base": "ui/widgets:world_number", "with": {"text": "1,280"}, "position": [3, 0, 0]},
        {"base": "ui/widgets:drop_label", "position": [6, 0, 0], "override": {"Label": {"text": "Iron Helm", "color": "rare"}}},
        {"base": "ui/widgets:bubble", "with": {"text": "Fine blades, fair prices! Come and see what I have."},
         "position": [-6, 0, 0]}]})");
    player.wait(0.3s);
    EXPECT_EQ(takePicture().at(640, 360), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(player.isShown("Behind"));
    EXPECT_EQ(player.flaws(), "");
    player.shot("world-widgets");
}

}  // namespace
}  // namespace hw
