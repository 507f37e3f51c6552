/*
 * Checks how a JSON canvas becomes rectangles, rows, grids and text. The fixture builds a canvas
 * from a string and runs frames so that it is laid out; the tests then compare rounded edges in
 * canvas units, where y counts upwards, or ask a TestPlayer what can be read and what looks wrong.
 * The last two tests need no world: they call layOutText directly and look at single glyphs.
 */
#include "platform/ui/layout.hpp"

#include "platform/base/data_files.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/screen.hpp"
#include "support/test_player.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using Edges = std::array<int, 4>;  // Left, bottom, right and top.

class Layouts : public WorldTest {
protected:
    // Takes the inside of a JSON list, so several objects may be given, parted by commas. The
    // former canvas goes first, which lets a test call this in a loop and still find just one
    // object by each name.
    void show(const std::string& children) {
        if (canvas) destroy(canvas);
        canvas = buildObject(R"({"Canvas": 0, "children": [)" + children + "]}");
        runFrames();
    }
    // The box is taken through the rectangle's transform, so the scale of a shrunk window shows in
    // the result. The path must lead to an object, since the outcome of find is dereferenced
    // unchecked.
    Edges edgesOf(const char* path) {
        Rect& rect = Rect::of(*canvas->find(path));
        const Box box = rect.state().value().transform.bounds(rect.box());
        return {roundToInt(box.min.x), roundToInt(box.min.y), roundToInt(box.max.x), roundToInt(box.max.y)};
    }

    Ref<Object> canvas;
    TestPlayer player;
};

// The canvas is 1280 by 720. "fill" takes its margins as left, top, right, bottom: 1280 - 30 =
// 1250 and 720 - 20 = 700. A star stretches along an axis with the offset kept at both ends, as in
// 8 to 1272, and "70,20" gives the top and the bottom margin apart. A quarter of the width is 320,
// hence 960.
TEST_F(Layouts, NotationPlacesARectangle) {
    const std::pair<const char*, Edges> cases[]{
        {"fill 10 20 30 40", {10, 40, 1250, 700}},      {"200 100", {540, 310, 740, 410}},
        {"center 10 20 200 100", {550, 330, 750, 430}}, {"top-right 10 20 200 100", {1070, 600, 1270, 700}},
        {"bottom 8 4 * 50", {8, 4, 1272, 54}},          {"left 5 70,20 300 *", {5, 20, 305, 650}},
        {"right 25% *", {960, 0, 1280, 720}},
    };
    for (const auto& [notation, edges] : cases) {
        show(fmt::format(R"({{"name": "A", "rect": "{}"}})", notation));
        EXPECT_EQ(edgesOf("A"), edges) << notation;
    }
    for (const char* wrong : {"middle 1 2", "top 1 2 3", "fill 1 2 3", "1 wide", "left 1,2 0 5 5"})
        EXPECT_THROW(show(fmt::format(R"({{"rect": "{}"}})", wrong)), DataError) << wrong;
}

TEST_F(Layouts, RowsShareSpareRoomAndGridsWrap) {
    // The row has 400 - 2 * 5 = 390 units inside its padding. Fixed takes 90 and the spacing 10,
    // so Rest gets 290, from 105 to 395; the inactive child takes neither room nor spacing. In the
    // grid two cells need 210 of the 250 units and a third would need 320, so it wraps, and the
    // automatic height is 40 + 10 + 40 = 90.
    show(R"({"name": "Row", "rect": "bottom-left 400 50", "Row": {"spacing": 10, "padding": 5}, "children": [
                {"name": "Fixed", "rect": "90 20"}, {"rect": "500 20", "active": false}, {"name": "Rest"}]},
            {"name": "Grid", "rect": "top-left 250 auto", "Grid": {"cell": [100, 40], "spacing": 10, "align": "top-left"},
             "children": [{"repeat": 3}]})");
    EXPECT_EQ(edgesOf("Row/Fixed"), (Edges{5, 15, 95, 35}));
    EXPECT_EQ(edgesOf("Row/Rest"), (Edges{105, 5, 395, 45}));
    EXPECT_EQ(edgesOf("Grid/2"), (Edges{0, 630, 100, 670}));
    EXPECT_EQ(edgesOf("Grid"), (Edges{0, 630, 250, 720}));
}

TEST_F(Layouts, PortraitHasItsOwnPlacesAndShrinksWideWindows) {
    show(R"({"name": "A", "rect": "left 100 100", "portrait": "top 100 100"},
            {"name": "Wide", "Rect": {"at": "1000 500", "shrinks": true}})");
    // A width of 1080 pixels counts as 720 canvas units and 1920 as 1280, so A hangs from 1280 and
    // is centred on 360. Wide keeps its proportions: 1000 by 500 becomes 692 by 346, with 14 units
    // left at either side.
    screen().resize(1080, 1920);
    runFrames();
    EXPECT_EQ(edgesOf("A"), (Edges{310, 1180, 410, 1280}));
    EXPECT_EQ(edgesOf("Wide"), (Edges{14, 467, 706, 813}));
}

TEST_F(Layouts, AMoveByTheGameIsKeptButACopyFollowsItsAnchors) {
    show(R"({"name": "Home", "rect": "100 100", "children": [{"name": "Icon", "rect": "20 20"}]},
            {"name": "Narrow", "rect": "left 200 50", "children": [{"name": "Mark", "rect": "right 10 10"}]})");
    // Found before it changes its parent, because the path through Home no longer leads to it
    // afterwards.
    const Ref<Object> icon = canvas->find("Home/Icon");
    icon->setParent(canvas);
    Rect::of(*icon).moveTo({300, 200});
    // The copy keeps the notation "right 10 10" but measures it against its new parent: it ends at
    // the canvas edge, 1280, and not at 200, the width of Narrow.
    instantiate(canvas->find("Narrow/Mark"), canvas);
    runFrames(2);
    EXPECT_EQ(edgesOf("Icon"), (Edges{290, 190, 310, 210}));
    EXPECT_EQ(edgesOf("Mark"), (Edges{1270, 355, 1280, 365}));

    icon->setParent(canvas->find("Home"));
    icon->setLocalPosition({0, 0, 0});
    runFrames();
    EXPECT_EQ(Rect::of(*icon).anchoredPosition(), Vec2(0, 0));
}

TEST_F(Layouts, TextFollowsTheLanguageAndFlawsAreListed) {
    // Term is sound and the other four each have one flaw: an unknown term, an unknown sprite, a
    // text too long for 30 by 12, and a button reaching from -50 to 50 across the left edge.
    // Counting line ends shows that nothing else is listed.
    show(
        R"({"name": "Term", "term": "Ui.Cancel"}, {"name": "Typo", "term": "Ui.Nope"}, {"name": "Art", "sprite": "nope"},
            {"name": "Tight", "rect": "30 12", "text": "Far too many words"},
            {"name": "Lost", "base": "ui/button", "rect": "left -50 0 100 50"})");
    EXPECT_EQ(player.reads("Term"), "Cancel");
    world().system<Localization>().setLanguage(Language::Korean);
    EXPECT_EQ(player.reads("Term"), "취소");
    const std::string flaws = player.flaws();
    EXPECT_EQ(std::ranges::count(flaws, '\n'), 4) << flaws;
    for (const char* name : {"Typo:", "Art:", "Tight:", "Lost:"}) EXPECT_NE(flaws.find(name), flaws.npos) << name;
}

TEST_F(Layouts, ALongNumberIsReadWithItsThousandsSeparated) {
    // A run of four digits such as 1500 is flagged, while decimals, as in 400.7812, and the year
    // of a date are not.
    const std::pair<const char*, bool> cases[]{
        {"0/1500", true},
        {"+10613", true},
        {"Health 20439(400.78)", true},
        {"1,039 pts", false},
        {"36,415/36,415", false},
        {"400.7812", false},
        {"2026-12-29 21:55", false},
        {"719:50:09", false},
        {"<color=red>999</color>", false},
    };
    for (const auto& [shown, flawed] : cases) {
        show(fmt::format(R"({{"name": "Figure", "rect": "400 40", "text": "{}"}})", shown));
        EXPECT_EQ(player.flaws().find("thousands") != std::string::npos, flawed) << shown;
    }
    // A literal text is exempt, so the four digits of a typed name count as no flaw.
    show(R"({"name": "Typed", "rect": "400 40", "Text": {"text": "Guest1234", "literal": true}})");
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Layouts, AClickOnAReadyControlThatIsRefusedIsAFlaw) {
    show(R"({"name": "Buy", "base": "ui/button", "rect": "200 60"})");
    const Ref<Button> buy = canvas->find("Buy")->get<Button>();
    buy->onClick.listen(buy.get(), [] { world().system<Interface>().noteRefusal("Not enough gold."); });
    player.click("Buy");
    EXPECT_NE(player.flaws().find("Buy: is lit and refuses: \"Not enough gold.\""), std::string::npos)
        << player.flaws();

    TestPlayer another;
    // A button that cannot be pressed stops the player with an exception instead of adding a flaw.
    buy->interactable = false;
    runFrames();
    EXPECT_THROW(another.click("Buy"), PlayerIsStuck);
    EXPECT_EQ(another.flaws(), "");
}

TEST(TextLayouts, WrapsAtBlanksAndShrinksBeforeCuttingAWord) {
    // The blank gets no glyph, so six remain and number 3 opens the second line, at x 0 and with a
    // lower y. The size stays 20 since wrapping is enough.
    const TextLayout wrapped = layOutText("성벽을 지켜라", {.size = 20, .minSize = 10, .align = {0, 1}}, {100, 60});
    EXPECT_EQ(wrapped.fontSize, 20);
    ASSERT_EQ(wrapped.glyphs.size(), 6u);
    EXPECT_EQ(wrapped.glyphs[3].pen.x, 0);
    EXPECT_LT(wrapped.glyphs[3].pen.y, wrapped.glyphs[2].pen.y);

    // A single word has no blank to wrap at. The box is high enough for more lines, so equal
    // heights of the first and last glyph prove that the size gave way and the word stayed whole.
    const TextLayout shrunk = layOutText("Reinforcement", {.size = 30, .minSize = 10}, {120, 200});
    EXPECT_LT(shrunk.fontSize, 30);
    EXPECT_EQ(shrunk.glyphs.front().pen.y, shrunk.glyphs.back().pen.y);
    EXPECT_FALSE(shrunk.overflows);
}

TEST(TextLayouts, TagsStyleTheTextUnlessAPlayerTypedThem) {
    // The closing "<3" is no tag and stays as text. The glyphs are a, b, < and 3, so index 2 is
    // the first one after the closing tags and must have lost both colour and weight.
    const std::string text = "a<color=#ff0000><b>b</b></color><3";
    const TextLayout rich = layOutText(text, {}, {500, 50});
    EXPECT_EQ(stripTags(text), "ab<3");
    EXPECT_EQ(rich.glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(rich.glyphs[1].bold && !rich.glyphs[2].bold && !rich.glyphs[2].color);
    // Read literally, each of the 34 ASCII characters becomes a glyph, tags included.
    EXPECT_EQ(layOutText(text, {.literal = true}, {900, 50}).glyphs.size(), text.size());
    EXPECT_EQ(stripTags(escapeTags(text)), text);
}

}  // namespace
}  // namespace hw
