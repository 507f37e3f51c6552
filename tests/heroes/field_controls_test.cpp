// The drag marker and the direction burst, which nothing in play starts.

#include "core/fps_display.hpp"
#include "hero_test.hpp"
#include "heroes/alldirection_shoot.hpp"
#include "heroes/group_drag.hpp"
#include "platform/visuals/decal.hpp"

namespace hw {
namespace {

using FieldControls = HeroTest;

// The marker and the cancel area start inactive in the scene, so their showing during the drag is
// the button's doing, and letting go has to hide the marker again.
TEST_F(FieldControls, AHeldMarkerIsArmedAndFollowsTheDragOverTheGround) {
    start(Job::Warrior);
    const Ref<Object> root = buildObject(R"({"children": [
        {"name": "GroundMark", "active": false, "Decal": {}},
        {"Canvas": 400, "children": [
          {"name": "CancelArea", "active": false, "rect": "left 0 0 80 80", "sprite": "panel", "DragCancel": {}},
          {"name": "DragButton", "rect": "center 0 -150 80 80", "sprite": "panel", "GorupDrag":
            {"CancelButton": "#CancelArea", "Attack": "#GroundMark", "FillImage": ".", "requiredHoldTime": 0.5}}]}]})");
    const Ref<Object> marker = root->find("GroundMark");
    player.hold("DragButton");
    // Longer than the scene's requiredHoldTime of 0.5, so the button is armed before the finger
    // moves.
    player.wait(0.6s);
    player.moveTo({640, 380});
    player.moveTo({660, 390});
    EXPECT_EQ(marker->get<Decal>()->color, (Color{1, 0, 0}));
    EXPECT_TRUE(marker->activeSelf() && player.isShown("CancelArea"));
    // The scene gives the marker no position, so a place other than the origin comes from the
    // drag.
    EXPECT_NE(marker->position(), Vec3(0));
    player.letGo();
    EXPECT_FALSE(marker->activeSelf() || player.find("DragButton")->get<GorupDrag>()->LongAttack);
}

TEST_F(FieldControls, TheBurstGrowsAsItTravelsAndFiresOnce) {
    start(Job::Warrior);
    const auto near = dummyAt({0, 0, 1}), far = dummyAt({0, 0, 12});
    const auto burst =
        buildObject(R"({"AlldirectionShoot": {"Explosion": "0"}, "children": [{}]})")->get<AlldirectionShoot>();
    // Both rounds expect the same totals, so the second call must add no hits: a burst that fired
    // again would bring the near dummy to 10 and the far one to 2.
    for (int shot = 0; shot < 2; ++shot) {
        burst->SpellActionState({}, false, 50);
        runSeconds(1);
        EXPECT_EQ(near->hits.count(), 5);
        EXPECT_EQ(far->hits.count(), 1);
    }
}

}  // namespace
}  // namespace hw
