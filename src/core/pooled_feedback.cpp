/*
 * Fills in and moves the pooled effects of a battle. The public number calls differ only in the
 * text they build and all end in show, while a drop is moved frame by frame by a routine. Numbers
 * and death effects go inactive through the operations registered in describe.
 */
#include "core/pooled_feedback.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(TextDamageItem);
HW_COMPONENT(AnimsDeath);
HW_COMPONENT(DropItemFollow);

void TextDamageItem::describe(Fields& fields) {
    HW_FIELDS(Me);
    HW_OPERATIONS(Bye);
}

void TextDamageItem::MainDamage(Vec3 point, int damage) {
    show(point, formatThousands(damage));
}

void TextDamageItem::CriMainDamage(Vec3 point, int damage) {
    show(point, "CRITICAL\n" + formatThousands(damage));
}

void TextDamageItem::Mainheal(Vec3 point, int amount) {
    show(point, "+" + formatThousands(amount));
}

void TextDamageItem::MissDamage(Vec3 point) {
    show(point, "Miss");
}

void TextDamageItem::show(Vec3 point, std::string text) {
    Me->setText(std::move(text));
    // Numbers that land on one point spread sideways.
    transform().setPosition(point + kRight * dice().range(-0.5f, 0.5f));
}

void AnimsDeath::describe(Fields& fields) {
    HW_OPERATIONS(DisableObj);
}

// Looks the hero up afresh and replaces the running chase, so that a reused effect is not moved by
// two routines at once.
void DropItemFollow::TargetFollw(int /*gold*/) {
    Target = hub().Player;
    restart(following_, follow());
}

Routine DropItemFollow::follow() {
    while (Target) {
        const Vec3 goal = Target->position();
        // Within one unit on the ground the effect rests, but the loop keeps running and sets off
        // again when the hero moves away. It ends only when the target is gone.
        if (squaredLength(flattened(position() - goal)) >= 1) {
            // The smoothing time is drawn anew each frame: a draw of 50 at 0.02 seconds a frame
            // gives 1 second. Speed carries the velocity from one frame to the next.
            const float smoothTime = Time::deltaTime() * static_cast<float>(dice().range(50, 80));
            transform().setPosition(smoothDamp(position(), goal, Speed, smoothTime, Time::deltaTime()));
        }
        co_await nextFrame();
    }
}

}  // namespace hw
