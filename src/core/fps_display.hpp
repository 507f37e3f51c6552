#pragma once

#include <optional>

#include "core/content.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class ArenaEnemy;
class Blindness;
class Image;
class PlayerInfo;
class Partal;
class Rect;
struct RayHit;
class Text;

/// The battle camera. It overlooks the Wave field or follows the hero, moves the minimap, turns taps into
/// targets and keeps the target panel up to date. The mouse counts as a finger.
class FPSDisplay : public Component {
public:
    void describe(Fields& fields) override;
    void awake() override;

    // The camera (fps_display.cpp).
    /// `Sero` is portrait.
    void GaroCamsChange(Content content, bool Sero, bool Auto);
    /// Applies a CameraMode.
    void CameraViewChange(int cameraMode);
    /// Shows a sprite as the minimap. Its centre is the origin, and its longer side 600 interface units, or 323 of the
    /// world.
    void showMap(const std::string& sprite);
    /// The view overlooks the field, and a drag scrolls it.
    bool isScrollable() const;
    void OnBlind();
    void OffBlind();
    void QuaitApplication();

    // Targets (fps_display_targets.cpp).
    void RunSelectTargetAble(Ref<PlayerInfo> playerInfo);
    /// Shows a target that the hero has chosen itself.
    void TargetChange(Ref<Object> Targets);

    Ref<Object> Target;  ///< what the camera and the minimap follow
    float smoothSpeed = 0.125f;
    Vec3 offset{0};
    Vec3 RotationVector{0};
    float movespeed = 30;     ///< of the drag-scroll
    bool PlayerPlay = false;  ///< a group is being dragged, which ends the drag-scroll
    Ref<Rect> Map;
    List<Ref<Rect>> FoeMarkers;  ///< the hunt's living monsters on the minimap, as many as there are markers
    Ref<Rect> BossMarker;        ///< the hunt's boss on the minimap, from before it comes until it falls
    Ref<Blindness> PostProcess;
    Ref<Object> QuitWindow;
    Ref<Object> TouchPos;         ///< marks a tap
    List<Ref<Object>> TimeCount;  ///< the countdown's numbers, which hide themselves

    Ref<Object> TargetsInfo;  ///< the current target
    Ref<Object> TargetMarker;
    float Fixedy = 0;   ///< the marker's height
    std::string Enemy;  ///< the sprite of every target's portrait
    Ref<Object> TargetPanel, TargetBoss;
    Ref<Image> TargetImage, TargetBar;
    Ref<Text> TargetHP, TargetName;

private:
    Routine CameraSmooth();
    Routine MovingCamera();
    void OnDrag();
    void moveMap();
    void markFoes();

    Routine SelectTargets();
    void handleTaps();
    void goBack();
    void takeControlOnMoveKey();
    std::optional<RayHit> tapField(Vec2 point);
    Ref<Partal> tappedPortal(Vec2 point);
    void askForProfile(const ArenaEnemy& avatar) const;
    void showTarget(bool isBoss);
    void refreshPanel();

    std::optional<Vec2> prePos;  ///< where the drag began
    Ref<PlayerInfo> Players;
    RoutineHandle cameraRoutine;
    RoutineHandle SelectTargetHandler;
};

}  // namespace hw
