#include "core/fps_display.hpp"

#include "core/gamemanger.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/camera.hpp"
#include "platform/visuals/camera_effects.hpp"
#include "platform/visuals/frame_rate_manager.hpp"
#include "raid/network_hunt.hpp"
#include "raid/network_huntwave.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

struct Shot {
    Vec3 position;  ///< from the hero, for a camera that follows
    float pitch;
    float fieldOfView;
};

// Each in landscape and in portrait. The landscape follow shot looks a little ahead, so that the hero stands
// below the middle and a boss that comes from the north stays clear of the top bars.
const std::array<Shot, 2> kFieldShots{{{{35, 25.5f, -21.5f}, 28, 30}, {{38, 38, -13}, 50, 50}}};
const std::array<Shot, 2> kCastleShots{{{{-78, 48, -21}, 46, 40}, {{-75, 92, -23}, 60, 50}}};
const std::array<Shot, 2> kFollowShots{{{{0, 25, -33}, 33, 26}, {{0, 25, -27.5f}, 40, 50}}};

constexpr float kTick = 0.01f;
constexpr float kMapUnitsPerWorldUnit = 1.857f;
/// A foe's mark, and the smaller one at the rim of the minimap that points at a foe beyond its view.
constexpr Vec2 kFoeMark{8, 8}, kFarFoeMark{6, 6};
/// How far inside the rim the far marks stand.
constexpr float kRimInset = 10;
constexpr float kDragDeadZone = 30;
constexpr float kLeftmostX = 20;
constexpr float kRightmostX = 140;

}  // namespace

HW_COMPONENT(FPSDisplay);

void FPSDisplay::describe(Fields& fields) {
    HW_FIELDS(smoothSpeed, movespeed, Map, FoeMarkers, BossMarker, PostProcess, QuitWindow, TouchPos, TimeCount, Enemy,
              TargetPanel, TargetBoss, TargetImage, TargetBar, TargetHP, TargetName);
    HW_OPERATIONS(QuaitApplication);
}

void FPSDisplay::awake() {
    world().system<FrameRateManager>().setTargetRate(60);
}

void FPSDisplay::GaroCamsChange(Content content, bool Sero, bool Auto) {
    // A blink would cut the loading fade short, which covers the cut anyway.
    if (ScreenFader& fader = world().system<ScreenFader>(); !fader.isPlaying()) fader.blink();
    Log::info("{} : {} : {}", enumName(content), Sero, Auto);
    if (content == Content::Wave && Auto) {
        CameraViewChange(toInt(Sero ? CameraMode::S_waveAuto : CameraMode::G_waveAuto));
    } else {
        CameraViewChange(toInt(Sero ? CameraMode::S_PlayerFllow : CameraMode::G_PlayerFllow));
    }
}

void FPSDisplay::CameraViewChange(int cameraMode) {
    const CameraMode mode = hub().CamMode = static_cast<CameraMode>(cameraMode);
    if (!enumFromNumber<CameraMode>(cameraMode)) return;
    stop(cameraRoutine);

    const bool portrait = mode == CameraMode::S_waveAuto || mode == CameraMode::S_PlayerFllow;
    if (!overlooksField(mode)) {
        const Shot& shot = kFollowShots[portrait];
        offset = shot.position;
        RotationVector = {shot.pitch, 0, 0};
        get<Camera>()->fieldOfView = shot.fieldOfView;
        hub().enemyManager->CastlOff();
        cameraRoutine = run(CameraSmooth());
        return;
    }
    get<Camera>()->keepsInSight = {};
    const Ref<Object> field = hub().enemyManager->WaveLand;
    const bool fieldIsShown = !field || field->activeSelf();
    const Shot& shot = (fieldIsShown ? kFieldShots : kCastleShots)[portrait];
    transform().setPosition(shot.position);
    transform().setEulerAngles({shot.pitch, 0, 0});
    get<Camera>()->fieldOfView = shot.fieldOfView;
    if (fieldIsShown) cameraRoutine = run(MovingCamera());
}

bool FPSDisplay::isScrollable() const {
    return overlooksField(hub().CamMode) && isRunning(cameraRoutine);
}

Routine FPSDisplay::CameraSmooth() {
    for (;;) {
        get<Camera>()->keepsInSight = Target;
        if (Target) {
            transform().setPosition(lerp(position(), Target->position() + offset, smoothSpeed));
            transform().setEulerAngles(RotationVector);
            moveMap();
        }
        co_await seconds(kTick);
    }
}

Routine FPSDisplay::MovingCamera() {
    while (!PlayerPlay) {
        OnDrag();
        if (Target) moveMap();
        co_await seconds(kTick);
    }
}

void FPSDisplay::OnDrag() {
    const auto& pointers = input().pointers();
    const auto finger = std::ranges::find(pointers, true, &Pointer::held);
    if (std::ranges::count(pointers, true, &Pointer::held) != 1 ||
        world().system<Interface>().isPointerOver(finger->id))
        return prePos.reset();
    if (!prePos) prePos = finger->position;

    const Vec2 pull = finger->position - *prePos;
    if (length(pull) < kDragDeadZone) return;
    Vec3 moved = position();
    moved.x -= normalized(pull).x * movespeed * Time::deltaTime();
    if (moved.x >= kLeftmostX && moved.x <= kRightmostX) transform().setPosition(moved);
}

void FPSDisplay::moveMap() {
    Map->setAnchoredPosition(Vec2{Target->position().x, Target->position().z} * -kMapUnitsPerWorldUnit);
    markFoes();
}

/// The boss comes only once most monsters of the map have fallen, so those that are left must be easy to find: one
/// beyond the minimap's view is marked at its rim, in its direction. The boss has a mark of its own, where it waits and
/// then where it fights (at the rim too while beyond it), which goes when it falls.
void FPSDisplay::markFoes() {
    const Gamemanger& game = hub();
    const bool hunting = game.CurrentContent == Content::Hunt && game.networkHunt && game.networkHunt->networkHuntwave;
    const Ref<DefenceUnit> boss = hunting ? game.networkHunt->networkHuntwave->markedBoss() : nullptr;
    const auto onMap = [](const Object& object) {
        return Vec2{object.position().x, object.position().z} * kMapUnitsPerWorldUnit;
    };
    const Ref<Rect> view = Map->object().parent() ? Map->object().parent()->get<Rect>() : nullptr;
    const float rim = view ? std::min(view->size().x, view->size().y) / 2 - kRimInset : 0;
    const Vec2 centre = onMap(*Target);
    int shown = 0;
    if (hunting) {
        for (const Ref<DefenceUnit>& foe : game.networkHunt->networkHuntwave->Enemys) {
            if (shown == FoeMarkers.count()) break;
            if (!foe || foe->isDeath || !foe->object().activeInTree() || foe == boss) continue;
            const Vec2 away = onMap(foe->object()) - centre;
            const bool beyond = rim > 0 && length(away) > rim;
            FoeMarkers[shown]->setSize(beyond ? kFarFoeMark : kFoeMark);
            FoeMarkers[shown]->setAnchoredPosition(centre + (beyond ? normalized(away) * rim : away));
            FoeMarkers[shown++]->object().setActive(true);
        }
    }
    for (int i = shown; i < FoeMarkers.count(); ++i) FoeMarkers[i]->object().setActive(false);
    if (!BossMarker) return;
    // Beyond the view, the boss too is marked at the rim in its direction, so that it can be found from afar.
    if (boss) {
        const Vec2 away = onMap(boss->object()) - centre;
        BossMarker->setAnchoredPosition(centre + (rim > 0 && length(away) > rim ? normalized(away) * rim : away));
    }
    BossMarker->object().setActive(static_cast<bool>(boss));
}

void FPSDisplay::showMap(const std::string& sprite) {
    Map->get<Image>()->sprite = sprite;
}

void FPSDisplay::OnBlind() {
    PostProcess->setEnabled(true);
}

void FPSDisplay::OffBlind() {
    PostProcess->setEnabled(false);
}

void FPSDisplay::QuaitApplication() {
    world().quit();
}

}  // namespace hw
