/*
 * Clears an image by lowering its alpha frame by frame, then deactivates its object; the opposite
 * operation needs no routine and sets opaque black at once.
 */
#include "arena/change_image_alpha.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"

namespace hw {
namespace {

constexpr float kFadeSeconds = 1.5f;
/// In fades: the clear image stays for half as long again.
constexpr float kHiddenAfter = 1.5f;

}  // namespace

HW_COMPONENT(ChangeImageAlpha);

void ChangeImageAlpha::describe(Fields& fields) {
    HW_OPERATIONS(FadeIn, FadeOut);
}

void ChangeImageAlpha::FadeIn() {
    restart(Fade, FadeImage());
}

void ChangeImageAlpha::FadeOut() {
    get<Image>()->color = {0, 0, 0, 1};
    object().setActive(true);
}

Routine ChangeImageAlpha::FadeImage() {
    const Ref<Image> thisImage = get<Image>();
    // The timer counts in fades, so alpha reaches 0 after 1.5 seconds and the loop ends once about
    // 2.25 have passed.
    for (float timer = 0; timer <= kHiddenAfter; co_await nextFrame()) {
        timer += Time::deltaTime() / kFadeSeconds;
        thisImage->color.a = lerp(1.f, 0.f, timer);
    }
    object().setActive(false);
}

}  // namespace hw
