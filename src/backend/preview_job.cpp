/*
 * Keeps spells by number and casts the current one at the animation's cast event: initSpell fills
 * a slot, StartSpell selects it and triggers its animation, and SkillPlay casts it.
 */
#include "backend/preview_job.hpp"

#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "spells/abstract_spell.hpp"

namespace hw {

HW_COMPONENT(PreviewJob);

void PreviewJob::describe(Fields& fields) {
    HW_OPERATIONS(SkillPlay, AutoSkillMethod);
}

void PreviewJob::onDestroy() {
    for (const Ref<AbstractSpell>& spell : Spells) {
        if (spell) spell->DestroySpell();
    }
}

void PreviewJob::initSpell(int n, Ref<AbstractSpell> spell) {
    if (Spells[n]) Spells[n]->DestroySpell();  // the preview has been opened before
    Spells[n] = spell;
    spell->OthersTransform = transform();
}

void PreviewJob::StartSpell(int n) {
    CurrentNumber = n;
    // initSpell must have filled slot n, as it is read without a check.
    get<Animator>()->setTrigger(enumName(Spells[n]->howAnimation));
}

void PreviewJob::SkillPlay() {
    if (Spells[CurrentNumber]) Spells[CurrentNumber]->SkillAction(transform());
}

}  // namespace hw
