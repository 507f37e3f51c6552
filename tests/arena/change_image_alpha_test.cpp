/*
 * Runs a ChangeImageAlpha against the clock: FadeIn thins the Image until its object is switched
 * off, and FadeOut switches it on again at once, opaque black.
 */
#include "arena/change_image_alpha.hpp"

#include "platform/ui/image.hpp"
#include "support/test_player.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using Curtain = WorldTest;

TEST_F(Curtain, FadesAwayAndComesBackBlack) {
    const Ref<Object> object = Object::create("Curtain");
    const Ref<Image> image = object->add<Image>();
    const Ref<ChangeImageAlpha> curtain = object->add<ChangeImageAlpha>();
    TestPlayer player;
    curtain->FadeIn();
    player.wait(1s);
    // Comes one second into the first fade. Counted from here, the object is still on at 2.15 s
    // and off by 2.35 s.
    curtain->FadeIn();
    player.wait(0.75s);
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    player.wait(1.4s);
    EXPECT_TRUE(object->activeSelf());
    player.wait(0.2s);
    EXPECT_FALSE(object->activeSelf());

    curtain->FadeOut();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(image->color, (Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace hw
