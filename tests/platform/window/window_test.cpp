#include <SDL2/SDL_events.h>

#include "platform/input/input.hpp"
#include "platform/window/frame_pacer.hpp"
#include "platform/window/game_window.hpp"
#include "platform/window/input_events.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

constexpr double kFrame = 1 / 60.0;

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
    EXPECT_EQ(pacer.framesDue(5, kFrame), FramePacer::kMostFramesPerPicture);
    EXPECT_EQ(pacer.framesDue(5 + kFrame, kFrame), 1);
}

using InputEventsTest = WorldTest;

TEST_F(InputEventsTest, PointerCountsFromTheBottomAndLosingFocusLetsGo) {
    const auto forward = [](const SDL_Event& event) {
        forwardInput(event, {1280, 720}, input());
        runFrames(2);
    };
    forward({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 20}});
    forward({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W}}});
    EXPECT_EQ(input().primary().position, Vec2(100, 700));
    EXPECT_TRUE(input().primary().held && input().keyHeld("W"));

    forward({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    EXPECT_FALSE(input().primary().held || input().keyHeld("W"));
}

using GameWindowTest = WorldTest;

TEST_F(GameWindowTest, TheWindowTurnsWithTheScreenAndEndsWhenTheWorldQuits) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameWindow window("Test");
    std::vector<Vec2> sizes;
    window.run([&] {
        sizes.push_back(screen().size());
        screen().setOrientation(Orientation::Portrait);
        if (sizes.size() == 3) world().quit();
    });
    EXPECT_NEAR(sizes.front().x / sizes.front().y, 16 / 9.f, 0.01f);
    EXPECT_NEAR(sizes.back().x / sizes.back().y, 9 / 16.f, 0.01f);
}

}  // namespace
}  // namespace hw
