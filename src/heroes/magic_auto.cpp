/*
 * Sends the wizard's missiles after random foes and brings them back for the next cast.
 * ShootBullet detaches the rocks, flies them frame by frame and puts them to rest when all have
 * finished or time runs out. missiles_ holds those that are out together with their rest pose, and
 * an opponent in the arena repeats the volley.
 */
#include "heroes/magic_auto.hpp"

#include "core/debug.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"

namespace hw {
namespace {

constexpr float kSight = 15;
constexpr float kAimHeight = 1.5f;
constexpr float kSquaredArrival = 4, kShownSquaredArrival = 4.5f;
/// A missile turns by the frame but flies by the second, so in long frames it may circle its target.
constexpr float kLongestFlight = 5;
constexpr float kRepeatSeconds = 0.01f;
constexpr float kBlastRadius = 2.5f, kBlastSeconds = 1;
constexpr int kBlastVictims = 3;

}  // namespace

HW_COMPONENT(MagicAuto);

void MagicAuto::describe(Fields& fields) {
    AutoAttack::describe(fields);
    HW_FIELDS(Rocks, homingSensitivity, Movespeed);
}

void MagicAuto::SkillAction(Ref<Transform>) {
    playIfBound("WizzardCombo");
    object().setActive(true);
    SpellDestroy();
    // Rocks still out from an earlier cast must be home before ShootBullet records their rest
    // poses, or it would record places in mid-flight.
    putToRest();
    if (player) handle = run(ShootBullet());
    if (Cstate == StateCharacter::ARENA) handle = run(EnemyMagicMissile());
}

void MagicAuto::SetEquipEffect(setSkill skill, bool Effect) {
    StaffSetEffect = skill == setSkill::WizzardCombo && Effect;
    if (StaffSetEffect) Debug::Log("스태프 7세트");
}

void MagicAuto::DestroySpell() {
    // Rocks in flight are no longer children of the spell's object, so each is destroyed on its
    // own.
    for (const Ref<Transform>& rock : Rocks) destroy(rock);
    AutoAttack::DestroySpell();
}

Routine MagicAuto::ShootBullet() {
    const Colliders found = Physics::overlapSphere(caster().position(), kSight, foeMask());
    if (found.empty()) co_return;
    for (const Ref<Transform>& rock : Rocks) {
        // Drawn anew for each rock, so several may chase the same foe.
        const Ref<Transform> target = found[dice().range(0, found.count())]->object();
        // The local pose is read before the rock is detached, while it is still relative to the
        // spell's object.
        missiles_.push_back({rock, target, rock->localPosition(), rock->localRotation()});
        rock->setParent(nullptr);
        rock->setActive(true);
    }
    for (float time = 0; time < kLongestFlight; time += Time::deltaTime(), co_await nextFrame()) {
        for (Missile& missile : missiles_) fly(missile);
        if (std::ranges::all_of(missiles_, [](const Missile& missile) { return !missile.target; })) break;
    }
    putToRest();
}

Routine MagicAuto::EnemyMagicMissile() {
    while (OthersTransform) {
        co_await ShootBullet();
        // ShootBullet returns without waiting when no foe is in sight; this pause keeps the loop
        // from spinning within one frame.
        co_await seconds(kRepeatSeconds);
    }
}

void MagicAuto::fly(Missile& missile) {
    if (!missile.target) return;
    Transform& rock = *missile.rock;
    const Vec3 goal = missile.target->position();
    if (squaredDistance(rock.position(), raised(goal, kAimHeight)) <=
        (player ? kSquaredArrival : kShownSquaredArrival)) {
        arrive(missile);
        // Cleared only after arrive, which still reads the target. The rock then stays where it is
        // until putToRest.
        missile.target = nullptr;
        return;
    }
    // At 0.32, a turn of 90 degrees is cut by 28.8 in the first frame, leaving 61.2 for the next
    // ones.
    rock.setRotation(slerp(rock.rotation(), lookRotation(goal - rock.position()), homingSensitivity));
    rock.translate(kForward * (Movespeed * Time::deltaTime()));
}

void MagicAuto::arrive(const Missile& missile) {
    playIfBound("WizzardCombo2");
    if (!StaffSetEffect) {
        if (const Ref<AllUniOBJ> victim = missile.target->get<AllUniOBJ>(); player && victim) strike(*victim);
        return;
    }
    // A copy, because the missile may be put away in this very frame.
    const Ref<Object> blast = instantiate(missile.rock->child(0), missile.rock->position(), kNoRotation);
    blast->setActive(true);
    destroy(blast, kBlastSeconds);
    // With the set effect the target gets no strike of its own; the blast picks at most three
    // victims around the missile.
    strikeFirst(impactOn(missile.rock->position(), kBlastRadius), kBlastVictims);
}

void MagicAuto::putToRest() {
    // Emptying the list first makes a second call harmless. Each rock regains its parent before
    // its pose, because the pose is local to that parent.
    for (const Missile& missile : std::exchange(missiles_, {})) {
        missile.rock->setActive(false);
        missile.rock->setParent(object());
        missile.rock->setLocalPosition(missile.restPosition);
        missile.rock->setLocalRotation(missile.restRotation);
    }
}

}  // namespace hw
