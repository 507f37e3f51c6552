/*
 * Checks the camera's projection, the choice of the main camera and the picture quality that
 * follows measured frame times. Cameras are built from JSON in the test world, and the projection
 * test sends one point to the screen and back by two ways. The quality test feeds made-up picture
 * times to the manager, so it does not depend on the speed of the machine.
 */
#include "platform/visuals/camera.hpp"

#include "platform/visuals/frame_rate_manager.hpp"
#include "platform/visuals/screen.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using CameraTest = WorldTest;

TEST_F(CameraTest, ScreenPointsAndRaysAgreeInBothOrientations) {
    const Ref<Camera> camera =
        buildObject(R"({"position": [35, 25, -21], "rotation": [28, 10, 0], "Camera": 30})")->get<Camera>();
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        screen().setOrientation(orientation);
        EXPECT_EQ(screen().height() > screen().width(), orientation == Orientation::Portrait);

        // The point lies 40 ahead, 2 to the right and 3 up as the camera sees it. Half of the 30
        // degree field spans 40 * tan(15°) = 10.72 there, so the point stands 3 / 10.72 = 0.28 of
        // half the height above the middle. The same formula holds in both orientations because
        // the angle is the vertical one.
        const Vec3 point = camera->object().toWorld({2, 3, 40});
        const Vec3 seen = camera->worldToScreen(point);
        EXPECT_GT(seen.x, screen().size().x / 2);
        EXPECT_NEAR(seen.y, screen().size().y / 2 * (1 + 3 / (40 * std::tan(15 * kDegreesToRadians))), 0.1f);
        EXPECT_LT(distance(camera->screenToWorld(seen), point), 0.01f);
        EXPECT_LT(distance(camera->screenToRay(seen).pointAt(distance(point, camera->position())), point), 0.01f);
        EXPECT_TRUE(camera->sees(point));
    }
    const Vec3 behind = camera->object().toWorld({0, 0, -5});
    EXPECT_LT(camera->worldToScreen(behind).z, 0);
    EXPECT_FALSE(camera->sees(behind, 1));
}

TEST_F(CameraTest, MainIsTheLiveScreenCameraOfHighestPriority) {
    EXPECT_FALSE(Camera::main());
    const Ref<Object> high = buildObject(R"({"Camera": {"priority": 1}})");
    const Ref<Object> low = buildObject(R"({"Camera": {}})");
    // Has the highest priority but draws into a target of its own, so it must not become the main
    // camera.
    buildObject(R"({"Camera": {"priority": 9, "target": 64}})");
    EXPECT_EQ(Camera::main(), high->get<Camera>());
    destroy(high);
    runFrames();
    EXPECT_EQ(Camera::main(), low->get<Camera>());
}

TEST_F(CameraTest, QualityFollowsLastingSlownessOnly) {
    FrameRateManager& manager = world().system<FrameRateManager>();
    const auto report = [&](int pictures, float seconds) {
        while (pictures-- > 0) manager.reportPicture(seconds);
    };
    // Three pictures of a whole second are a passing stall, and the quick ones after them leave
    // the quality alone.
    report(3, 1);
    report(100, 0.01f);
    EXPECT_TRUE(manager.quality().smoothEdges);

    // Slowness that lasts costs the smooth edges first; the resolution falls only at the still
    // slower 0.1 seconds.
    report(500, 0.03f);
    EXPECT_FALSE(manager.quality().smoothEdges);
    EXPECT_EQ(manager.quality().resolution, 1);
    report(500, 0.1f);
    EXPECT_EQ(manager.quality().resolution, 0.5f);

    // While disabled the manager ignores reports, so the same 2000 quick pictures raise the
    // quality only after it is enabled again.
    manager.enabled = false;
    report(2000, 0.002f);
    EXPECT_EQ(manager.quality().resolution, 0.5f);
    manager.enabled = true;
    report(2000, 0.002f);
    EXPECT_TRUE(manager.quality().smoothEdges);
}

}  // namespace
}  // namespace hw
