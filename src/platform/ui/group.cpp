/*
 * Narrows the state handed down a widget tree: Group changes it for its own object and, through
 * it, for what lies below, while Mask changes it for the children only.
 */
#include "platform/ui/group.hpp"

#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(Group);
HW_COMPONENT(Mask);

void Group::describe(Fields& fields) {
    HW_FIELDS(alpha, interactable, takesPointer);
}

void Group::affect(WidgetState& state, const Box&) const {
    state.alpha *= clamp01(alpha);
    state.interactable &= interactable;
    state.takesPointer &= takesPointer;
}

void Mask::describe(Fields& fields) {
    HW_FIELDS(round, inset);
}

void Mask::affectChildren(WidgetState& state, const Box& box) const {
    // A positive inset shrinks the box on every side. A turned mask clips to the upright rectangle
    // around it, not to its slanted edges.
    const Box bounds = state.transform.bounds(box.grown(Vec2{-inset}));
    state.clip = state.clip.intersection(bounds);
    if (round) state.roundClip = bounds;
}

}  // namespace hw
