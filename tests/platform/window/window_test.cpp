/*
 * Checks the way from the system's window to the game: the pacing of frames, the mapping of SDL
 * events to input, and the window itself. The pacer is given invented times and the input tests
 * handmade events, so neither opens a window. One window test runs on SDL's offscreen driver; the
 * other starts a virtual X server and sends events through a second connection. Window and screen
 * events count y from the top, the game from the bottom, which is why several tests convert it.
 */
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_syswm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/input/input.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/interface.hpp"
#include "platform/window/frame_pacer.hpp"
#include "platform/window/game_window.hpp"
#include "platform/window/input_events.hpp"
#include "support/test_player.hpp"
#include "support/world_test.hpp"

// Last, for its macros.
#include <X11/Xlib.h>

namespace hw {
namespace {

// The length of one game frame in seconds.
constexpr double kFrame = 1 / 60.0;

// Ten seconds of pictures must bring about 600 frames. At 16 pictures a second each has to catch
// up 3.75 frames, while at 144 many bring none. The last picture comes a little before the tenth
// second, at 9.94 for the rate of 16, which leaves 597 frames and explains the tolerance.
TEST(FramePacerTest, RunsSixtyFramesASecondWhateverThePictureRate) {
    for (const int picturesPerSecond : {16, 25, 60, 144}) {
        FramePacer pacer(0);
        int frames = 0;
        for (int i = 0; i < picturesPerSecond * 10; ++i)
            frames += pacer.framesDue(double(i) / picturesPerSecond, kFrame);
        EXPECT_NEAR(frames, 600, 4) << picturesPerSecond;
    }
}

TEST(FramePacerTest, ForgetsAStallInsteadOfRacing) {
    FramePacer pacer(0);
    EXPECT_EQ(FramePacer(0).framesDue(0, kFrame), 1) << "a frame is due at its very time";
    // Five seconds are 300 frames behind. The pacer hands out its maximum and drops the rest, so
    // one frame later just one is due.
    EXPECT_EQ(pacer.framesDue(5, kFrame), FramePacer::kMostFramesPerPicture);
    EXPECT_EQ(pacer.framesDue(5 + kFrame, kFrame), 1);
}

using InputEventsTest = WorldTest;

TEST_F(InputEventsTest, PointerCountsFromTheBottomAndLosingFocusLetsGo) {
    const auto forward = [](const SDL_Event& event) {
        forwardInput(event, {1280, 720}, input());
        runFrames(2);
    };
    // 20 below the top of a window 720 high is 700 above its bottom.
    forward({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 20}});
    forward({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W}}});
    EXPECT_EQ(input().primary().position, Vec2(100, 700));
    EXPECT_TRUE(input().primary().held && input().keyHeld("W"));

    // No release of the button or the key is ever sent; the loss of focus alone has to end both.
    forward({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    EXPECT_FALSE(input().primary().held || input().keyHeld("W"));
}

// The picture keeps the shape that the game asked for: a window dragged into the other shape shows it between bars,
// and the pointer meets the game where the picture is, while a press on a bar reaches nothing of it.
TEST_F(InputEventsTest, AWindowOfTheOtherShapeShowsThePictureBetweenBarsAndMapsThePointer) {
    const auto forward = [](const SDL_Event& event) {
        forwardInput(event, screen().windowSize(), input());
        runFrames(1);
    };
    const auto button = [](Uint32 type, int x, int y) {
        return SDL_Event{.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}};
    };
    // The landscape picture fills the width of 440 and is 440 * 9 / 16 = 247.5, rounded to 248,
    // high. The remaining 512 are split into two bars of 256.
    screen().fitWindow(440, 760);
    EXPECT_EQ(screen().size(), Vec2(440, 248));
    EXPECT_EQ(screen().corner(), Vec2(0, 256));
    forward(button(SDL_MOUSEBUTTONDOWN, 100, 40));
    EXPECT_FALSE(input().primary().held) << "a press on the bar above";
    // 380 from the top is also 380 from the bottom of a window 760 high; less the bar of 256 that
    // gives 124 in the picture.
    forward(button(SDL_MOUSEBUTTONDOWN, 100, 380));
    EXPECT_TRUE(input().primary().held);
    EXPECT_EQ(input().primary().position, Vec2(100, 124));
    forward(button(SDL_MOUSEBUTTONUP, 100, 700));
    EXPECT_FALSE(input().primary().held) << "let go on a bar, the press still ends";

    screen().setOrientation(Orientation::Portrait);
    // Now the height is the limit: 720 * 9 / 16 = 405 wide, with bars of 437.5 at the sides, cut
    // to 437.
    screen().fitWindow(1280, 720);
    EXPECT_EQ(screen().size(), Vec2(405, 720));
    EXPECT_EQ(screen().corner(), Vec2(437, 0));
    screen().fitWindow(720, 1280);
    EXPECT_EQ(screen().size(), Vec2(720, 1280)) << "a window of the picture's shape is all picture";
    EXPECT_EQ(screen().corner(), Vec2(0));
}

using GameWindowTest = WorldTest;

TEST_F(GameWindowTest, TheWindowTurnsWithTheScreenAndEndsWhenTheWorldQuits) {
    // Must be set before the window is made, as SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameWindow window("Test");
    std::vector<Vec2> sizes;
    window.run([&] {
        // The size is noted before the turn is asked for, so the first entry is still landscape.
        // Quitting at the third call gives the turn time to show in the last one.
        sizes.push_back(screen().size());
        screen().setOrientation(Orientation::Portrait);
        if (sizes.size() == 3) world().quit();
    });
    EXPECT_NEAR(sizes.front().x / sizes.front().y, 16 / 9.f, 0.01f);
    EXPECT_NEAR(sizes.back().x / sizes.back().y, 9 / 16.f, 0.01f);
}

/// A display of its own, in memory, for what only a real one shows: how the window reads the keys.
class VirtualDisplay {
public:
    // Starts Xvfb as a child process and learns through a pipe which display number it chose. If
    // any step fails the name stays empty, and the test takes that as a reason to skip.
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The writing end stays open across exec, so its number can be passed to Xvfb as an
            // argument.
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   nullptr);
            // Reached only if exec failed. _exit leaves out the exit handlers and buffered output
            // that the child copied from the test process.
            _exit(127);
        }
        // The parent has to close its own writing end; otherwise the read below would wait forever
        // when the child ends without a word.
        close(ready[1]);
        // Xvfb writes its number once it takes clients; at its end the pipe closes empty.
        char number[16] = {};
        // Stops one short of the array, so a zero always ends the text. The answer "5" and a line
        // end becomes the name ":5".
        for (size_t length = 0; length < sizeof number - 1 && read(ready[0], number + length, 1) == 1; ++length)
            if (number[length] == '\n') break;
        close(ready[0]);
        if (number[0] >= '0' && number[0] <= '9') name_ = ":" + std::string(number, std::strcspn(number, "\n"));
    }
    ~VirtualDisplay() {
        // Without a child pid_ is -1, and kill with -1 would signal every process that the user
        // may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Collects the ended child, which would otherwise stay behind as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

/// Sends the window the X events of a hand on the mouse and the keyboard, all before the game reads any of them.
class XHand {
public:
    // Opens a connection apart from the one SDL uses. The window is found through the current GL
    // context, so a GameWindow has to exist before the hand is made.
    explicit XHand(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        SDL_SysWMinfo info;
        // SDL reads this version to know the layout of the struct, so it must be filled in before
        // the call.
        SDL_VERSION(&info.version);
        if (display_ && SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) window_ = info.info.x11.window;
    }
    ~XHand() {
        if (display_) XCloseDisplay(display_);
    }

    void click(glm::ivec2 at) {
        press(Button1, at);
        press(Button1, at, ButtonRelease);
    }
    // The place is in window pixels counted from the top left. The flush matters because Xlib
    // keeps requests in a buffer until something sends them.
    void press(unsigned button, glm::ivec2 at, int type = ButtonPress) {
        XEvent event{};
        event.xbutton = {.type = type,
                         .display = display_,
                         .window = window_,
                         .root = root(),
                         .x = at.x,
                         .y = at.y,
                         .button = button,
                         .same_screen = True};
        send(event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
        XFlush(display_);
    }
    void type(std::string_view letters) {
        for (const char letter : letters) {
            // XStringToKeysym expects the name of a key, which equals the character for letters
            // and digits but not for punctuation. No shift state is set, so the text should be in
            // lower case.
            const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(std::string(1, letter).c_str()));
            for (const int type : {KeyPress, KeyRelease}) {
                XEvent event{};
                event.xkey = {.type = type,
                              .display = display_,
                              .window = window_,
                              .root = root(),
                              .keycode = code,
                              .same_screen = True};
                send(event, type == KeyPress ? KeyPressMask : KeyReleaseMask);
            }
        }
        XFlush(display_);
    }

private:
    Window root() const { return DefaultRootWindow(display_); }
    // The event goes straight to the window through the server, without moving the real pointer or
    // needing the focus.
    void send(XEvent& event, long mask) { XSendEvent(display_, window_, True, mask, &event); }

    Display* display_;
    Window window_ = 0;
};

TEST_F(GameWindowTest, KeysTypedAtOnceAfterClickingAFieldAllReachIt) {
    // Declared first so that it is destroyed last: the window and the hand close their connections
    // before the server ends.
    const VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display.name().c_str(), 1);
    const Ref<Object> canvas =
        buildObject(R"({"Canvas": 0, "children": [{"name": "Name", "base": "ui/widgets:input"}]})");
    const Ref<InputField> field = canvas->find("Name")->get<InputField>();
    GameWindow window("Test");
    XHand hand(display.name());

    bool sent = false;
    window.run([&] {
        if (sent) {
            // The hand's last deed has been read after the keys: whatever they brought is in.
            if (input().keyHeld("MouseRight")) world().quit();
            return;
        }
        const std::optional<Box> box = TestPlayer().screenBox(canvas->find("Name"));
        // Until the field has a box on the screen there is nothing to aim at, so the next call
        // tries again.
        if (!box) return;
        // The box is in canvas units, so it is scaled to pixels, and y is turned over for X below.
        const Vec2 center = box->center() * world().system<Interface>().pixelsPerUnit();
        hand.click({toInt(center.x), toInt(screen().size().y - center.y)});
        hand.type("nim");
        // Serves as the end mark. It is never released, so the button still counts as held
        // whenever the callback looks.
        hand.press(Button3, {0, 0});
        sent = true;
    });
    EXPECT_EQ(field->text(), "nim");
}

}  // namespace
}  // namespace hw
