/*
 * Borrows a bar from the canvas when a unit asks for one and runs two routines on that unit: one
 * updates the fills, the other keeps the bar overhead.
 */
#include "units/health_bar.hpp"

#include "core/show_damage.hpp"
#include "platform/ui/image.hpp"
#include "units/defence_unit.hpp"

namespace hw {

void TrailingFill::follow(Image& trail, const Image& bar) {
    // From 1 towards 0.5 with a gain of 0.05, the trail goes to 0.975, then 0.9275. Once level
    // with the bar or below it, it stays put.
    haste_ = trail.fill() > bar.fill() ? haste_ + gain_ : 0;
    trail.setFill(lerp(trail.fill(), bar.fill(), haste_));
}

void UnitHealthBar::show(bool allyColors) {
    if (BarHP) return;
    ShowDamage& canvas = *unit_.showDamage;
    BarHP = allyColors ? canvas.Request_HPBarAlly(unit_.overhead()) : canvas.Request_HPBar(unit_.overhead());
    if (!BarHP) return;
    BarHP_Parent = BarHP->object().parent();
    BarHP_Background = BarHP_Parent->child(0)->get<Image>();
    // A borrowed bar may still show its last user's trail.
    BarHP_Background->setFill(1);
    HealthBar = unit_.run(Health());
    following_ = unit_.run(followUnit());
}

// The routines use these references without checking them, so they are stopped before the
// references are cleared.
void UnitHealthBar::release() {
    Component::stop(HealthBar);
    Component::stop(following_);
    if (BarHP_Parent) BarHP_Parent->setActive(false);
    BarHP_Parent = {};
    BarHP = BarHP_Background = {};
}

Routine UnitHealthBar::Health() {
    for (TrailingFill trail;; co_await seconds(0.1f)) {
        BarHP->setFill(unit_.getHP());
        trail.follow(*BarHP_Background, *BarHP);
    }
}

Routine UnitHealthBar::followUnit() {
    for (;; co_await nextFrame()) BarHP_Parent->setPosition(unit_.overhead());
}

}  // namespace hw
