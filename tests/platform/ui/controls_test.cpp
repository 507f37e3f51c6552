/*
 * Builds small interfaces from JSON and works them as a person would, through a test player or
 * through raw input events, then checks what the controls reported. Most tests gather the reports
 * in one string, so a single comparison covers which events came, in what order, how often and
 * with what values. Positions are screen points with y counted upwards from the bottom, and (640,
 * 360) is the middle. Raw events are only queued when pushed, so frames must run before their
 * effect is checked.
 */
#include "platform/input/input.hpp"
#include "platform/ui/debug_console.hpp"
#include "platform/ui/drop_label.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/ui/scroll_list.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "support/test_player.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using Kind = InputEvent::Kind;

// Each test calls show() first, which builds the canvas and runs frames so that the layout is in
// place. record() ties its listeners to that canvas, so it cannot come before show().
class Controls : public WorldTest {
protected:
    void show(const std::string& children) {
        canvas = buildObject(R"({"Canvas": 0, "children": [)" + children + "]}");
        runFrames();
    }
    template <class T>
    Ref<T> at(const char* path) {
        return player.find(path)->get<T>();
    }
    template <class... Args>
    void record(Event<Args...>& event, std::string word) {
        // Adds the word, then "=" and the value for each argument, then a space. An event without
        // arguments leaves "down ", and one that carries 1 leaves "tab=1 ".
        event.listen(canvas.get(),
                     [this, word](Args... values) { heard += (word + ... + fmt::format("={}", values)) + " "; });
    }

    Ref<Object> canvas;
    TestPlayer player;
    std::string heard;
};

TEST_F(Controls, OnlyAButtonThatAPersonCouldPressIsClicked) {
    // The panel comes after Covered and so lies on top of it. The gem and its text lie over Good
    // in the same way, but must let the click through.
    show(
        R"({"name": "Covered", "base": "ui/button", "rect": "left 100 50"}, {"rect": "left 200 200", "sprite": "panel"},
            {"name": "Hidden", "base": "ui/button", "active": false},
            {"name": "Outside", "base": "ui/button", "rect": "right -200 0 100 50"},
            {"rect": "top 200 80", "Group": {"interactable": false}, "children": [{"name": "Disabled", "base": "ui/button"}]},
            {"name": "Good", "base": "ui/button"}, {"rect": "60 60", "sprite": "gem", "text": "no obstacle"})");
    for (const char* name : {"Covered", "Hidden", "Outside", "Disabled", "Good"})
        record(at<Button>(name)->onClick, name);
    // The player refuses a button that cannot be reached by throwing, also when there is none of
    // that name.
    for (const char* name : {"Covered", "Hidden", "Outside", "Disabled", "Missing"})
        EXPECT_THROW(player.click(name), PlayerIsStuck) << name;
    // These two clicks go to bare points, the middles of Covered and Disabled, so no check by name
    // stands in their way; the buttons must still stay silent.
    player.clickAt({50, 360});
    player.clickAt({640, 680});
    // A press that is let go of 200 below the button is no click.
    player.dragBy("Good", {0, -200});
    player.click("Good");
    EXPECT_EQ(heard, "Good ");
}

TEST_F(Controls, EscapeClosesTheTopWindowAndOnlyThenReachesTheGame) {
    show(R"({"name": "Bag", "base": "ui/window"}, {"name": "Ask", "base": "ui/window:dialog"})");
    // Ask comes later in the canvas and so lies on top. Each press of Escape may close one window
    // only, and the game must not see that press.
    for (const char* name : {"Ask", "Bag"}) {
        EXPECT_TRUE(player.isShown(name));
        player.holdKey("Escape");
        EXPECT_FALSE(input().backPressed());
        player.releaseKey("Escape");
        EXPECT_FALSE(player.isShown(name));
    }
    player.holdKey("Escape");
    EXPECT_TRUE(input().backPressed());
}

TEST_F(Controls, ATapThatClosesAWindowStillCountsAsOverTheInterface) {
    show(R"({"name": "Once", "base": "ui/button", "Button": {"closes": "."}})");
    // The same tap is made twice. The first meets the button, which closes itself, and still
    // counts as over the interface; the second finds nothing there.
    for (const bool isOver : {true, false}) {
        // Press and release are queued together before any frame runs, so one tap has to show up
        // as both pressed and released.
        input().push({Kind::Press, 0, {640, 360}});
        input().push({Kind::Release, 0, {640, 360}});
        runFrames();
        EXPECT_TRUE(input().primary().pressed && input().primary().released);
        EXPECT_EQ(world().system<Interface>().isPointerOver(), isOver);
    }
}

TEST_F(Controls, StickAndAttackAreHeldTogetherByFingersOrKeys) {
    show(R"({"name": "Stick", "base": "ui/widgets:joystick", "rect": "bottom-left 200 200"},
            {"name": "Attack", "base": "ui/icon_button:action", "with": {"key": "attack"}},
            {"name": "Chat", "base": "ui/widgets:input", "rect": "top 300 50"})");
    const Ref<Joystick> stick = at<Joystick>("Stick");
    record(at<Button>("Attack")->onDown, "down");
    record(at<Button>("Attack")->onUp, "up");

    // Finger 0 takes the middle of the stick and finger 1 the attack button; each control must
    // follow its own finger.
    input().push({Kind::Press, 0, {100, 100}});
    input().push({Kind::Press, 1, {640, 360}});
    // The finger goes 500 up, far outside the stick, and the direction still has a length of 1.
    input().push({Kind::Move, 0, {100, 600}});
    runFrames();
    EXPECT_EQ(stick->direction(), Vec2(0, 1));
    EXPECT_EQ(heard, "down ");
    input().releaseAll();
    runFrames();
    EXPECT_EQ(stick->direction(), Vec2(0, 0));

    player.holdKey("Left");
    player.press("attack");
    EXPECT_EQ(stick->direction(), Vec2(-1, 0));
    // With the focus in the field, keys belong to typing: the stick drops the Left key that is
    // still held, and the attack key adds no third "down up".
    player.click("Chat");
    player.press("attack");
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
    EXPECT_EQ(heard, "down up down up ");
}

// Writes down each drag, hover and drop event under its object's name. The pointer to the string
// must be set before the first event, as say() writes through it unchecked.
struct DragSpy : Component, DragHandler, HoverHandler, DropHandler {
    std::string* heard = nullptr;
    void onBeginDrag(const PointerEvent&) override { say("begin"); }
    void onEndDrag(const PointerEvent&) override { say("end"); }
    void onPointerEnter(const PointerEvent&) override { say("enter"); }
    void onPointerExit(const PointerEvent&) override { say("exit"); }
    void onDrop(const PointerEvent& event) override { say("takes" + event.dragged->name); }
    void say(const std::string& word) { *heard += object().name + "." + word + " "; }
};

TEST_F(Controls, ADragEndsBeforeTheSlotUnderItIsLeft) {
    show(R"({"name": "Icon", "rect": "left 100 100"}, {"name": "Slot", "rect": "right 100 100"})");
    // Both spies write into the same string, which is what makes the order between the two objects
    // visible.
    for (const Ref<Object>& child : canvas->children()) child->add<DragSpy>()->heard = &heard;
    // The slot takes the drop while the drag is still on; then the icon's drag ends, and only
    // after that does the pointer leave the slot.
    player.drag("Icon", "Slot");
    EXPECT_EQ(heard, "Icon.enter Icon.begin Icon.exit Slot.enter Slot.takesIcon Icon.end Slot.exit ");
}

/// Writes down the presses that reach it; a pad takes drags too.
struct PressSpy : Component, PressHandler {
    std::string* heard = nullptr;
    void onPointerDown(const PointerEvent&) override { say("down"); }
    void onPointerUp(const PointerEvent&) override { say("up"); }
    void onPointerClick(const PointerEvent&) override { say("click"); }
    void say(const std::string& word) const { *heard += object().name + "." + word + " "; }
};
// As a PressSpy it would also write down a press that reached the pad along with the knob on it.
struct PadSpy : PressSpy, DragHandler {
    void onBeginDrag(const PointerEvent&) override { say("begin"); }
    void onDrag(const PointerEvent&) override { say("drag"); }
    void onEndDrag(const PointerEvent&) override { say("end"); }
};

TEST_F(Controls, PressesAndDragsReachOnlyWhatWasPressedWhileItCanHear) {
    show(R"({"name": "Pad", "rect": "left 300 300", "children": [{"name": "Knob", "rect": "100 100"}]},
            {"name": "Other", "rect": "right 100 100"}, {"name": "Third", "rect": "bottom 100 100"},
            {"name": "Deaf", "rect": "top 100 100"})");
    player.find("Pad")->add<PadSpy>()->heard = &heard;
    for (const char* name : {"Knob", "Other", "Third", "Deaf"}) player.find(name)->add<PressSpy>()->heard = &heard;
    player.find("Deaf")->get<PressSpy>()->setEnabled(false);
    std::string unheard;
    // A second spy on Third is switched off and writes to a string of its own, so a call to it
    // shows even though its neighbour on the same object hears the press.
    const Ref<PressSpy> asleep = player.find("Third")->add<PressSpy>();
    asleep->heard = &unheard;
    asleep->setEnabled(false);
    const auto centre = [&](const char* name) { return player.screenBox(player.find(name))->center(); };
    // Frames run after each event, so every step is handled before the next one is queued.
    const auto step = [&](Kind kind, Vec2 at) {
        input().push({kind, 0, at});
        runFrames();
    };
    // Knob sits in the middle of Pad, so a press here lands on Knob, while a drag goes to Pad, the
    // parent that takes drags.
    const Vec2 pad = centre("Pad");
    step(Kind::Press, pad);
    step(Kind::Move, pad + Vec2(5, 0));
    EXPECT_EQ(heard, "Knob.down ") << "too short a move is no drag";
    // At 20 from the press the drag begins: Knob is let go of without a click, and Pad hears the
    // begin and a first drag from this one move. The move to 30 adds the second drag.
    step(Kind::Move, pad + Vec2(20, 0));
    step(Kind::Move, pad + Vec2(30, 0));
    EXPECT_EQ(heard, "Knob.down Knob.up Pad.begin Pad.drag Pad.drag ");
    heard.clear();
    // The move made while Pad is hidden must add nothing, and the end must be told exactly once
    // although Pad is back before the release.
    player.find("Pad")->setActive(false);
    step(Kind::Move, pad + Vec2(40, 0));
    player.find("Pad")->setActive(true);
    step(Kind::Release, pad + Vec2(40, 0));
    EXPECT_EQ(heard, "Pad.end ") << "a hidden draggable is dragged no further";

    // A press that is never let go of ends when the next one comes.
    heard.clear();
    // The second press comes with no release before it. Other gets its up then, but no click, and
    // Third goes through a whole click of its own.
    step(Kind::Press, centre("Other"));
    step(Kind::Press, centre("Third"));
    step(Kind::Release, centre("Third"));
    EXPECT_EQ(heard, "Other.down Other.up Third.down Third.up Third.click ");

    // What was hidden while pressed is told of the end, but not clicked; a switched-off handler hears nothing.
    heard.clear();
    step(Kind::Press, centre("Other"));
    player.find("Other")->setActive(false);
    step(Kind::Release, centre("Other"));
    step(Kind::Press, centre("Deaf"));
    step(Kind::Release, centre("Deaf"));
    EXPECT_EQ(heard, "Other.down Other.up ");
    EXPECT_EQ(unheard, "");
}

TEST_F(Controls, ButtonsTogglesAndSlidersKeepTheirCounts) {
    show(R"x({"name": "Locked", "base": "ui/button", "Button": {"interactable": false}},
            {"name": "Shut", "base": "ui/button", "rect": "left 100 50", "Button": {"closes": ".", "onClick": "../Tick.setActive(true)"}},
            {"name": "Tick", "base": "ui/widgets:toggle", "rect": "top 60 60"},
            {"name": "Count", "base": "ui/widgets:slider", "rect": "bottom 300 40", "Slider": {"maximum": 10}})x");
    const Ref<Button> locked = at<Button>("Locked");
    record(locked->onDown, "down");
    const Vec2 middle = player.screenBox(player.find("Locked"))->center();
    player.clickAt(middle);
    EXPECT_EQ(heard, "") << "a press that a locked button did not take is not let go of either";
    locked->interactable = true;
    record(locked->onUp, "up");
    player.holdAt(middle);
    EXPECT_EQ(heard, "down ");
    // The up is heard at once, with no frame in between, and the later release must not add
    // another.
    player.find("Locked")->setActive(false);
    EXPECT_EQ(heard, "down up ") << "a held button that is hidden is let go of";
    player.letGo();
    EXPECT_EQ(heard, "down up ");

    player.click("Shut");
    EXPECT_TRUE(player.isShown("Shut")) << "a button with its own deed does not close by itself";

    heard.clear();
    const Ref<Toggle> tick = at<Toggle>("Tick");
    record(tick->onChanged, "tick");
    // Only the first of these three calls is told: the second changes nothing, and the third
    // changes the state silently. As the state has flipped twice, the value heard is the opposite
    // of the present one: a toggle that began on has told "false".
    tick->setOn(!tick->isOn());
    tick->setOn(tick->isOn());
    tick->setOnSilently(!tick->isOn());
    EXPECT_EQ(heard, fmt::format("tick={} ", tick->isOn() ? "false" : "true"));

    const Ref<Slider> count = at<Slider>("Count");
    // Values are held between 0 and the maximum: 99 becomes 10, and -5 becomes 0.
    count->setValue(99);
    EXPECT_EQ(count->value(), 10);
    count->setValue(-5);
    EXPECT_EQ(count->value(), 0);
}

TEST_F(Controls, ClearingTakesTheListenersAndLeavesTheAuthoredDeeds) {
    show(
        R"x({"name": "Go", "base": "ui/button", "Button": {"onClick": "../Flag.setActive(false)"}}, {"name": "Flag"})x");
    const Ref<Button> go = at<Button>("Go");
    record(go->onClick, "go");
    // The receiver is destroyed before the click, and its listener must go with it.
    auto gone = std::make_unique<Tracked>();
    go->onClick.listen(gone.get(), [this] { heard += "gone "; });
    gone.reset();
    player.click("Go");
    EXPECT_EQ(heard, "go ") << "a listener whose receiver is gone is not called";
    EXPECT_FALSE(player.find("Flag")->activeSelf());

    // The flag has to be shown again first, or the last check would pass even if the deed written
    // in the JSON had been cleared too.
    player.find("Flag")->setActive(true);
    go->onClick.clearListeners();
    player.click("Go");
    EXPECT_EQ(heard, "go ");
    EXPECT_FALSE(player.find("Flag")->activeSelf());
}

TEST_F(Controls, AnImagesFillReadsBackWithinItsEnds) {
    // A fill given in the data is held to its range just as one set by code: 2 reads back as 1.
    show(R"({"name": "Bar", "sprite": "panel", "Image": {"fill": 2}})");
    const Ref<Image> bar = at<Image>("Bar");
    EXPECT_EQ(bar->fill(), 1);
    for (const auto& [given, read] : {std::pair{-0.5f, 0.f}, {0.25f, 0.25f}, {1.5f, 1.f}}) {
        bar->setFill(given);
        EXPECT_EQ(bar->fill(), read) << given;
    }
}

TEST_F(Controls, ListsClipScrollAndKeepToTheirEnd) {
    // Forty rows of 50 in a list 200 high leave most of them out of sight; Row5 begins at 250 at
    // the earliest.
    show(R"({"name": "List", "base": "ui/widgets:list", "rect": "300 200",
             "children": [{"repeat": 40, "name": "Row$i", "base": "ui/button", "rect": "* 50"}]})");
    const Ref<ScrollList> list = at<ScrollList>("List");
    record(at<Button>("Row1")->onClick, "1");
    record(at<Button>("Row30")->onClick, "30");
    EXPECT_FALSE(player.canClick("Row5"));
    // The drag starts on a button but must scroll and not click, so "1" is not heard yet. Position
    // 1 is the top of the list and 0 its end.
    player.dragBy("Row1", {0, 40});
    EXPECT_LT(list->scrollPosition(), 1);
    // Row30 is far out of sight, so the player has to scroll down to it and then back up for Row1.
    player.click("List/[30]");
    player.click("Row1");
    EXPECT_EQ(heard, "30 1 ");

    // Copies of Row0 are added at the end. The position is set before a frame has laid them out,
    // so the list must still be at its end once it has grown.
    for (int i = 0; i < 3; ++i) instantiate(player.find("Row0"), list->object())->name = fmt::format("New{}", i);
    list->setScrollPosition(0);
    runFrames();
    EXPECT_TRUE(player.canClick("New2"));
    list->reveal(*player.find("Row9"));
    EXPECT_TRUE(player.canClick("Row9"));
}

TEST_F(Controls, TabsShowOnePageAndSlidersFollowThePointer) {
    show(R"({"name": "Tabs", "base": "ui/widgets:tabs", "with": {"terms": ["Ui.Yes", "Ui.No"], "pages": "../Pages/*"}},
            {"name": "Pages", "children": [{"name": "First"}, {"name": "Second", "children": [
                {"name": "Count", "base": "ui/widgets:slider", "Slider": {"maximum": 10, "wholeNumbers": true}}]}]})");
    record(at<ToggleGroup>("Tabs")->onSelected, "tab");
    record(at<Slider>("Count")->onChanged, "count");
    EXPECT_FALSE(player.isShown("Second"));
    player.click("Tab1");
    // A click on the tab that is already chosen tells nothing, so "tab=1" is heard once.
    player.click("Tab1");
    EXPECT_FALSE(player.isShown("First") || player.isShown("Tab0/On"));
    // The press in the middle of the slider sets 5, half of 10, and the drag far past its right
    // end stops at 10.
    player.dragBy("Count", {1200, 0});
    EXPECT_EQ(heard, "tab=1 count=5 count=10 ");
}

TEST_F(Controls, AFieldComposesHangulEditsAndKeepsItsLimit) {
    show(R"({"name": "Name", "base": "ui/widgets:input", "InputField": {"limit": 4, "text": "old"}})");
    record(at<InputField>("Name")->onEndEdit, "end");
    record(at<InputField>("Name")->onSubmit, "submit");
    // The first typing replaces "old", and the line break is dropped, which leaves 성벽. Left then
    // puts the caret between the two syllables.
    player.type("Name", "성\n벽");
    player.press("Left");
    // While a syllable is being composed, Backspace belongs to the composition and must not erase
    // from the text.
    input().push({.kind = Kind::Composition, .text = "하"});
    player.press("Backspace");
    EXPECT_EQ(player.reads("Name"), "성벽");
    // Two of the four places are taken, so only 한글 fits and gives 성한글벽. Backspace then erases 글,
    // which leaves 성한벽.
    input().push({.kind = Kind::Text, .text = "한글말"});
    player.press("Backspace");
    player.press("Return");
    // Leaving the field by a click elsewhere ends the edit but does not submit it, hence the
    // single "end" after the pair from Return.
    player.click("Name");
    player.clickAt({5, 5});
    EXPECT_EQ(heard, "end=성한벽 submit=성한벽 end=성한벽 ");
    EXPECT_FALSE(input().isTyping);
}

// A window sends the key of each letter (and Ctrl for a paste, and the key under a Hangul jamo) before the text that
// it types, so a filled field that took the focus must keep its selection through those keys.
TEST_F(Controls, WhatIsTypedOrErasedOverASelectedTextReplacesIt) {
    show(R"({"name": "Name", "base": "ui/widgets:input", "InputField": {"text": "nobody1"}})");
    // In the last case Left gives up the selection and leaves the caret before the 1, so the "z"
    // is put in there and replaces nothing.
    const struct {
        const char* deed;
        std::vector<InputEvent> events;
        const char* left;
    } cases[]{
        {"a letter", {{.kind = Kind::KeyDown, .text = "Z"}, {.kind = Kind::Text, .text = "z"}}, "z"},
        {"a capital",
         {{.kind = Kind::KeyDown, .text = "Left Shift"},
          {.kind = Kind::KeyDown, .text = "M"},
          {.kind = Kind::Text, .text = "M"}},
         "M"},
        {"a paste", {{.kind = Kind::KeyDown, .text = "Left Ctrl"}, {.kind = Kind::Text, .text = "Mira"}}, "Mira"},
        {"a composed syllable",
         {{.kind = Kind::KeyDown, .text = "G"},
          {.kind = Kind::Composition, .text = "ㅎ"},
          {.kind = Kind::Composition, .text = "하"},
          {.kind = Kind::Text, .text = "하"}},
         "하"},
        {"Delete", {{.kind = Kind::KeyDown, .text = "Delete"}}, ""},
        {"Backspace", {{.kind = Kind::KeyDown, .text = "Backspace"}}, ""},
        {"a caret key first",
         {{.kind = Kind::KeyDown, .text = "Left"},
          {.kind = Kind::KeyDown, .text = "Z"},
          {.kind = Kind::Text, .text = "z"}},
         "nobodyz1"},
    };
    for (const auto& [deed, events, left] : cases) {
        at<InputField>("Name")->setText("nobody1");
        player.click("Name");
        // Without a selection the events below would test something else, so the test stops here.
        ASSERT_TRUE(at<InputField>("Name")->isSelected()) << deed;
        for (const InputEvent& event : events) input().push(event);
        runFrames();
        EXPECT_EQ(player.reads("Name"), left) << deed;
        // Takes the focus away, so that the click of the next round selects the text anew.
        player.clickAt({5, 5});
    }
}

TEST_F(Controls, TweensAndTheFaderEndInTheirActions) {
    show(R"x({"name": "Next", "active": false},
             {"name": "Toast", "base": "ui/widgets:toast", "Tween": {"duration": 1, "onDone": "../Next.setActive(true)"}})x");
    // The three times add up to 1 second, as long as the toast's tween. Neither may have ended
    // after 0.9 seconds, and both must have after 1.1.
    world().system<ScreenFader>().play(0.25f, 0.5f, 0.25f, {canvas.get(), [&] { heard += "faded"; }});
    player.wait(0.9s);
    EXPECT_TRUE(player.isShown("Toast") && heard.empty());
    player.wait(0.2s);
    EXPECT_TRUE(player.isShown("Next") && !player.isShown("Toast"));
    EXPECT_EQ(heard, "faded");
}

// Shows its label only when subscribe() agrees, and counts how often it is collected.
struct Coin : DroppedLoot {
    int taps = 0;
    void SpawnLabel() override {
        if (subscribe()) get<DropLabel>()->show("Gold 5");
    }
    void MouseDownFunction() override { ++taps; }
};

TEST_F(Controls, LootIsCollectedByATapOnItsLabelOrByTheHero) {
    const Ref<Object> camera = buildObject(R"({"position": [0, 0, -20], "Camera": {}})");
    const Ref<Coin> coin = buildObject(R"({"name": "Coin", "DropLabel": {}, "DropEvents": {}})")->add<Coin>();
    coin->SpawnLabel();
    // Asked for twice, the label must still count one tap once. With the hero's touch that makes
    // 2; the camera has no "Player" tag and adds nothing.
    coin->SpawnLabel();
    player.click("Coin/Label");
    coin->onTriggerEnter(*camera);
    coin->onTriggerEnter(*buildObject(R"({"tag": "Player"})"));
    EXPECT_EQ(coin->taps, 2);
}

TEST_F(Controls, ALabelInTheFieldHidesWhereItMeetsAControlAndLeavesItTheTap) {
    show(R"({"name": "Leave", "base": "ui/button", "rect": "bottom-left 0 0 40 30", "active": false})");
    record(at<Button>("Leave")->onClick, "Leave");
    buildObject(R"({"position": [0, 0, -20], "Camera": {}})");
    const Ref<Coin> coin = buildObject(R"({"name": "Coin", "DropLabel": {}, "DropEvents": {}})")->add<Coin>();
    coin->SpawnLabel();
    runFrames();
    const Ref<Object> plate = coin->get<DropLabel>()->label()->object().parent();
    // Measured while the button is still hidden, since the label itself disappears once the two
    // meet.
    const std::optional<Box> label = player.screenBox(plate);
    ASSERT_TRUE(label);
    const Ref<Object> leave = player.find("Leave");
    leave->setActive(true);
    // Just beside the label, then over its right end only: a tap on its left end is no longer the label's.
    const struct {
        float left;
        bool isShown;
    } cases[]{{label->max.x + 1, true}, {label->max.x - 6, false}};
    for (const auto& [left, isShown] : cases) {
        // The button is 30 high, so 15 below the label's middle puts both on one level. Its left
        // edge is 1 past the label's right end at first, then 6 inside it.
        Rect::of(*leave).setAnchoredPosition({left, label->center().y - 15});
        runFrames();
        EXPECT_EQ(player.isShown(plate), isShown) << left;
        EXPECT_FALSE(player.overlap(plate, "Leave")) << left;
        coin->taps = 0;
        // This point is 4 from the label's left end, where the button does not reach, so a missing
        // tap shows that the whole label is gone.
        player.clickAt({label->min.x + 4, label->center().y});
        EXPECT_EQ(coin->taps, isShown ? 1 : 0) << left;
    }
    player.click("Leave");
    EXPECT_EQ(heard, "Leave ");
}

TEST_F(Controls, TheConsoleShowsTheLog) {
    buildObject(R"({"DebugConsole": {}})");
    // The line is logged before the console is opened, and its tags must be shown as written, not
    // turned into bold text.
    Log::info("a <b>bold</b> line");
    player.click("debug_console/Open");
    EXPECT_TRUE(player.sees("a <b>bold</b> line"));
}

}  // namespace
}  // namespace hw
