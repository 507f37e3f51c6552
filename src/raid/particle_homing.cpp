/*
 * Steers the live particles of a monster's spell towards a target. `InitSpell` has to run before
 * `SkillAction`, which needs the owner and the firing offset. `SkillCheck` stores the target,
 * `SkillAction` places the object and switches it on, and `lateUpdate` bends each particle's
 * velocity.
 */
#include "raid/particle_homing.hpp"

#include "platform/particles/particle_system.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "units/defence_unit.hpp"

namespace hw {

HW_COMPONENT(particleHoming);

void particleHoming::describe(Fields& fields) {
    UnitSpellAbstract::describe(fields);
    HW_FIELDS(speed, maxSpeed, homingDelay);
}

void particleHoming::awake() {
    if (!CurrentTargets) CurrentTargets = transform();
    _ps_system = get<ParticleSystem>();
    _ps_system->triggerTarget = CurrentTargets;
}

void particleHoming::InitSpell(Ref<DefenceUnit> SettingUnit) {
    // Only the first call counts. `SkillAction` detaches the object, and from then on its local
    // position is no longer an offset from the owner.
    if (Units) return;
    Units = SettingUnit;
    LocalPos = transform().localPosition();
}

SkillCommanResult particleHoming::SkillCheck(const UnitStateWithSpell& CurrentState) {
    CurrentTargets = CurrentState.Target;
    Reason = SkillCommanResult::Others;
    if (!MyState.contains(CurrentState.State)) return SkillCommanResult::MissMatchState;
    if (CurrentTargets) Reason = SkillCommanResult::Sucess;
    return Reason;
}

void particleHoming::SkillAction() {
    if (!CurrentTargets) return;
    // Fired from the owner and the way it faces, but left behind when it walks on.
    object().setParent(Units->object());
    // Offset and rotation are relative to the owner, so they are set before the object is
    // detached.
    object().setLocalPosition(LocalPos);
    object().setLocalRotation(kNoRotation);
    object().setParent(nullptr);
    object().setActive(true);
}

void particleHoming::lateUpdate() {
    if (!CurrentTargets) return;
    // A target's origin is at its feet; particles that aimed there would end in the ground.
    const Vec3 goal = raised(CurrentTargets->position(), 1);
    const float span = squaredDistance(position(), goal) + 0.001f;
    // The small term prevents a division by zero when there is no delay. A frame of 0.02 s with a
    // delay of 10 turns by about 0.2.
    const float turn = Time::deltaTime() * 100 / (homingDelay + 0.0001f);
    for (Particle& particle : _ps_system->particles()) {
        const Vec3 way = goal - particle.position;
        const float alignment = dot(normalized(particle.velocity), normalized(way));
        // The first factor runs from 0.001 when flying straight away to 2.001 when heading
        // straight for the goal. The second compares squared distances: with the spell 10 away and
        // the particle 6, it is about 64.
        const float pull = (alignment + 1.001f) * std::abs(span - squaredLength(way));
        particle.velocity = slerp(particle.velocity, particle.velocity + way * (speed * 0.01f * pull), turn);
        if (length(particle.velocity) > maxSpeed) particle.velocity = normalized(particle.velocity) * maxSpeed;
    }
}

}  // namespace hw
