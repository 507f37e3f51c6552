/*
 * Builds a small scene from inline JSON and checks the battle camera, its shake and the scene
 * loader through the hub's own pointers. The tests switch the camera's mode, let simulated time
 * pass with runFrames or runSeconds, then read position, rotation, field of view or active flags.
 * Since the hub component is disabled, the fixture makes by hand the links and the init call that
 * the tests rely on.
 */
#include "backend/network_manager.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "core/hit_shake.hpp"
#include "core/scene_managers.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/base/data_files.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/rect.hpp"
#include "platform/visuals/camera.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

/// The camera and the scene loader, with a hub that does not start and neighbours that never wake.
class BattleCamera : public WorldTest {
protected:
    // The members below are initialised before this body runs, so hub() already refers to the
    // built scene here. Both managers go on the inactive "Asleep" object, which gives the hub
    // valid pointers without waking them.
    BattleCamera() {
        hub().enemyManager = root->find("Asleep")->add<EnemyManager>();
        hub().networkManager = root->find("Asleep")->add<NetworkManager>();
        hub().networkManager->NetworkOK = true;
        hub().sceneManagers->init();
        runFrames();
    }

    static void point(InputEvent::Kind kind, float x) { input().push({kind, kMouse, {x, 300}, {}}); }

    Ref<Object> root = buildObject(R"({
        "Gamemanger": {"enabled": false, "fPSDisplay": "Camera", "_CameraShake": "Camera", "soundManager": ".",
                       "sceneManagers": ".", "_Loading": "Loading"},
        "SceneManagers": {"inits": "Cover", "Fade": "Fade"},
        "SoundManager": {"enabled": false, "FxSource": ["."]}, "AudioSource": {},
        "children": [
            {"name": "Camera", "Camera": 30, "FPSDisplay": {"Map": "../Map"}, "HitShake": {},
             "MotionBlur": {"enabled": false}, "ChromaticsCamera": {"enabled": false}},
            {"name": "Map", "rect": "600 600"}, {"name": "Loading"}, {"name": "Cover"}, {"name": "Fade"},
            {"name": "Hero", "position": [10, 0, 20]}, {"name": "Asleep", "active": false}
        ]})");
    // Must stay declared after root: it binds to the component that building root creates.
    FPSDisplay& camera = *hub().fPSDisplay;
};

// The automatic flag matters only in a wave: Hunt with automatic set still follows the player.
// Landscape narrows from 30 to 26 when following, while portrait keeps 50 in both modes.
TEST_F(BattleCamera, OverlooksOnlyTheAutomaticWave) {
    const struct {
        Content content;
        bool portrait, automatic;
        CameraMode mode;
        float fieldOfView;
    } cases[] = {{Content::Wave, false, true, CameraMode::G_waveAuto, 30},
                 {Content::Wave, true, true, CameraMode::S_waveAuto, 50},
                 {Content::Wave, false, false, CameraMode::G_PlayerFllow, 26},
                 {Content::Hunt, true, true, CameraMode::S_PlayerFllow, 50}};
    for (const auto& choice : cases) {
        camera.GaroCamsChange(choice.content, choice.portrait, choice.automatic);
        EXPECT_EQ(hub().CamMode, choice.mode);
        EXPECT_EQ(camera.get<Camera>()->fieldOfView, choice.fieldOfView);
    }
}

TEST_F(BattleCamera, FollowsTheHeroAndMovesTheMapAgainstIt) {
    camera.Target = root->find("Hero");
    camera.CameraViewChange(toInt(CameraMode::G_PlayerFllow));
    runSeconds(2);
    // The hero stands at (10, 0, 20), so the settled camera sits 25 above and 33 behind it.
    EXPECT_LT(distance(camera.position(), Vec3{10, 25, -13}), 0.01f);
    // The map slides opposite to the hero by about 1.857 units per world unit: 10 gives -18.57 and
    // 20 gives -37.14.
    EXPECT_LT(distance(camera.Map->anchoredPosition(), Vec2{-18.57f, -37.14f}), 0.01f);

    // The top bars take the upper seventh of the screen; a boss ten steps north stays below them.
    const View view = camera.get<Camera>()->view();
    const Vec3 hero = root->find("Hero")->position();
    EXPECT_LT(view.worldToScreen(hero + Vec3{0, 5, 10}).y / view.size.y, 6.f / 7);
    EXPECT_LT(view.worldToScreen(hero).y / view.size.y, 0.45f);
}

TEST_F(BattleCamera, ADragScrollsBeyondTheDeadZoneAndWithinTheField) {
    camera.CameraViewChange(toInt(CameraMode::G_waveAuto));
    point(InputEvent::Kind::Press, 600);
    runFrames(2);
    // 600 to 571 is 29 pixels, still inside the dead zone, so x keeps its starting value of 35
    // exactly.
    point(InputEvent::Kind::Move, 571);
    runSeconds(1);
    EXPECT_EQ(camera.position().x, 35);

    // Now 31 pixels from the press. Dragging left moves the camera right at about 30 units a
    // second, and it goes on while the pointer is held without new events.
    point(InputEvent::Kind::Move, 569);
    runSeconds(1);
    EXPECT_NEAR(camera.position().x, 65, 1);
    // Five more seconds at that speed would pass 200, so stopping near 139.75 shows the limit of
    // the field.
    runSeconds(5);
    EXPECT_NEAR(camera.position().x, 139.75f, 0.25f);
}

TEST_F(BattleCamera, ABlowFreezesAndShakesOnlyAFollowingCamera) {
    hub().setTime(kWaveSpeed);
    camera.CameraViewChange(toInt(CameraMode::G_waveAuto));
    hub().CameraShake();
    EXPECT_FALSE(hub()._CameraShake->isPlaying);

    const Quat rest = camera.transform().rotation();
    // Set directly rather than through CameraViewChange, so the camera keeps the pose stored in
    // rest and any later difference comes from the shake.
    hub().CamMode = CameraMode::G_PlayerFllow;
    hub().CameraShake();
    // No frame has run since the call, so the freeze must take effect inside CameraShake itself.
    // It then has to lift within 0.2 seconds, back to the speed given to setTime.
    EXPECT_EQ(Time::scale(), 0.01f);
    runSeconds(0.2f);
    EXPECT_EQ(Time::scale(), kWaveSpeed);
    EXPECT_NE(camera.transform().rotation(), rest);
    EXPECT_TRUE(camera.get<MotionBlur>()->enabled());

    runSeconds(2.5f);
    EXPECT_LT(angleBetween(camera.transform().rotation(), rest), 0.05f);
    EXPECT_FALSE(camera.get<MotionBlur>()->enabled());
}

TEST_F(BattleCamera, AShakeDoesNotUndoAChangeOfMode) {
    hub().setTime(1);
    hub()._CameraShake->PlayShake();
    runSeconds(0.5f);
    // The mode changes half a second after the shake begins. A shake that put back the rotation it
    // saw at its start would lose the pitch of 50 set here.
    camera.CameraViewChange(toInt(CameraMode::S_waveAuto));
    runSeconds(2);
    EXPECT_NEAR(camera.transform().eulerAngles().x, 50, 0.01f);
}

TEST_F(BattleCamera, OnlyTheSceneLastAskedForStaysLoaded) {
    for (const char* name : {"scenes/A", "scenes/B", "scenes/C"}) DataFiles::provide(name, R"({"children": []})");
    hub().CurrentContent = Content::StoryMode;
    // Letters in one string are requested back to back with no frame between them, so "BC" asks
    // for C before B can finish. Rounds also inherit the previous scene: "AC" starts with C
    // loaded, and the last "C" asks for the scene already there.
    for (const std::string_view requests : {"A", "BC", "AC", "C"}) {
        for (const char name : requests) hub().sceneManagers->LoadScene({name});
        runSeconds(3.1f);
        for (const char name : {'A', 'B', 'C'})
            EXPECT_EQ(scenes().isLoaded(std::string{name}), name == requests.back()) << requests;
        for (const char* cover : {"Loading", "Cover", "Fade"})
            EXPECT_FALSE(root->find(cover)->activeSelf()) << requests;
    }
}

}  // namespace
}  // namespace hw
