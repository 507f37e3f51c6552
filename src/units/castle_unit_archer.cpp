/*
 * Runs an archer who shoots from the castle, and the pooled arrows it owns. `init` sets up a life
 * and starts `AttackClass`, which looks for an enemy, keeps the time and plays the attack clip.
 * The shot itself comes from `Attacks`, which hands `CurrentTarget` to a free arrow; that arrow
 * flies in its own routine and asks the archer for the hit when it lands.
 */
#include "units/castle_unit_archer.hpp"

#include "core/gamemanger.hpp"
#include "core/stat_data.hpp"
#include "core/unit_table.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/animation/clip_animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "units/combat.hpp"
#include "units/unit_clips.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .control = UnitTraits::Control::Ignored,
                             .allyNumbers = true,
                             .epidemic = true,
                             .particles = {.doubleChance = 35, .feedsCombo = false}};

constexpr float kArrowStep = 1.5f;  // a frame
constexpr float kAimHeight = 1.5f;
// Squared, so an arrow lands within about 1.41 of its aim. From 3 away (9) it steps to 1.5 (2.25),
// then to 0, and stops.
constexpr float kSquaredHitDistance = 2;

}  // namespace

HW_COMPONENT(ArcherArrow);
HW_COMPONENT(CastleUnitArcher);

void ArcherArrow::Shoot(Vec3 initPos, Ref<Transform> Target) {
    transform().setLocalPosition(initPos);
    // Taken before the 0.2 second wait, or `Attacks` could pick the same arrow again while it
    // still waits.
    Able = false;
    restart(Handler, GoArrow(Target));
}

Routine ArcherArrow::GoArrow(Ref<Transform> target) {
    co_await seconds(0.2f);
    object().setActive(true);
    // The arrow hangs under an archer who keeps turning, so its place is kept here.
    for (Vec3 place = position(), aim = place;; co_await nextFrame()) {
        // Once the target is gone the last aim stands, so the arrow finishes its flight there and
        // hits nobody.
        if (target) aim = raised(target->position(), kAimHeight);
        if (squaredDistance(place, aim) < kSquaredHitDistance) break;
        place = moveTowards(place, aim, kArrowStep);
        transform().setPosition(place);
        transform().lookAt(aim);
    }
    object().setActive(false);
    Able = true;
    if (target) target->get<AllUniOBJ>()->NormalHit(defence->rollHit(DeathKind::Explosion), false);
}

CastleUnitArcher::CastleUnitArcher() : DefenceUnit(kTraits) {}

void CastleUnitArcher::describe(Fields& fields) {
    DefenceUnit::describe(fields);
    HW_FIELDS(Arrow, initPos);
    HW_OPERATIONS(Attacks, Death_2s);
}

void CastleUnitArcher::start() {
    for (const Ref<ArcherArrow>& arrow : Arrow) arrow->init(this);
}

void CastleUnitArcher::init(int level, int number) {
    // Comes first: it sets the `GM` and `Level` used below and stops the previous life's loop.
    beginLife(level, number);
    animator = get<ClipAnimator>();
    animator->setEnabled(true);
    animator->crossFade(UnitClip::kIdle);
    GM->AllyAdd(transform());
    SettingUnit();
    Handler = run(AttackClass());
}

void CastleUnitArcher::SettingUnit() {
    const unitstats* row = GM->enemyManager->HumanDataBase->GetByID(Name);
    if (!row) throw std::out_of_range("no soldier is named " + Name);
    takeStats(row->Deep(), GM->statData->GetXPStat(Level, row->UIJobType, false));
}

Routine CastleUnitArcher::AttackClass() {
    object().setActive(true);
    co_await seconds(dice().range(0.5f, 1.f));
    for (float sinceShot = 0;; co_await nextFrame()) {
        // Time counts without a target too, so an enemy found after a long lull is attacked on the
        // next frame. With `AttackSpeed` 1 and an `AttackTimer` of 2, attacks start just over 3
        // seconds apart.
        sinceShot += Time::deltaTime();
        if (!CurrentTarget) {
            animator->crossFade(UnitClip::kIdle);
            CurrentTarget = nearestEnemy({.from = position(), .stopChance = 25});
            continue;
        }
        if (sinceShot > AttackSpeed + unitInfos.AttackTimer) {
            sinceShot = 0;
            face(CurrentTarget->position());
            animator->crossFade(UnitClip::kIdle);  // so that the attack starts over
            animator->crossFade(UnitClip::kAttack);
        }
        if (!isOnField(CurrentTarget)) CurrentTarget = {};
    }
}

void CastleUnitArcher::Attacks() {
    const auto free = std::ranges::find_if(Arrow, [](const Ref<ArcherArrow>& arrow) { return arrow->Able; });
    // With every arrow in flight the shot is dropped, sound included.
    if (free == Arrow.end()) return;
    GM->getGeneral(DeathAudio);
    (*free)->Shoot(initPos, CurrentTarget);
}

void CastleUnitArcher::Death() {
    if (isDeath) return;
    isDeath = true;
    AllHandler();
    animator->crossFade(UnitClip::kDeath);
    // The string must match the operation registered in `describe`.
    invokeLater("Death_2s", 1.5f);
}

void CastleUnitArcher::Death_2s() {
    if (animator) animator->setEnabled(false);
    object().setActive(false);
}

void CastleUnitArcher::DestroyObject() {
    // Marked dead first, so that a later `Death` returns at once instead of playing its clip on a
    // hidden archer.
    isDeath = true;
    AllHandler();
    cancelInvoke();
    Death_2s();
}

void CastleUnitArcher::ResetObject() {
    DestroyObject();
    init_reset();
}

}  // namespace hw
