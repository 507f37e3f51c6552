/*
 * Stands in for the duel opponent on this device. What the other player's game announces drives
 * its animations, casts, holds and health, while hits that land here become reports through
 * `RealtimePVP` and change no health locally. `noteHit` fills the shared `UserDamage` and `report`
 * sends it, so the order of the two matters. `init` must run first, since it sets the
 * `realtimePVP` that deaths and reports go through.
 */
#include "realtime/pvp_enemy.hpp"

#include "backend/network_manager.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_pvp.hpp"
#include "spells/abstract_spell.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/defence_unit.hpp"
#include "units/hit_objects.hpp"

namespace hw {

HW_COMPONENT(PVPEnemy);

void PVPEnemy::describe(Fields& fields) {
    Avatar::describe(fields);
    HW_FIELDS(BarHP);
}

void PVPEnemy::init(const ArenaCha& arena) {
    Name = arena.Name;
    realtimePVP = gateway().realtimeArena->Pvp_controll;
    dress(arena, true);
    hub().EnemyAdd({transform(), object().name});
}

void PVPEnemy::leaveField() {
    // The hub's entry is matched by object and taken out before the avatar leaves, so that the
    // list does not go on naming it.
    hub().Enemys.removeIf([this](const Enemys_info& entry) { return entry.Enemys == Ref<Object>(object()); });
    stopAllRoutines();
    Avatar::leaveField();
}

// What its player announces

void PVPEnemy::AnimationPlay(int Anims) {
    if (!ReadySetting) return;
    _animator->setLayerWeight(kAttackLayer, 0);
    Avatar::AnimationPlay(Anims);
    cast(Anims);
    if (Anims == HeroCue::kDeath) {
        showHealth(0);
        realtimePVP->noteDeath(RealtimePVP::Side::Opponent);
        // The death is noted at once but credited only when the countdown ends.
        restart(CountHandler, countDownToVictory());
    }
}

void PVPEnemy::SpellAniamtion(int Anims, Ref<Transform> Target) {
    SingleSpellTarget = Target ? Target : Ref<Transform>(transform());
    cast(Anims);
}

void PVPEnemy::cast(int slot) {
    if (const std::optional<float> duration = beginCast(slot))
        SpellRaturncyHandler = run(holdFor(*duration, &PVPEnemy::SpellRaturncyHandler));
}

void PVPEnemy::ReTurncyCommand(float Times) {
    ReaturncyHandler = run(holdFor(Times, &PVPEnemy::ReaturncyHandler));
}

Routine PVPEnemy::holdFor(float duration, RoutineHandle PVPEnemy::*timer) {
    AbleTrans = false;
    co_await seconds(duration);
    AbleTrans = true;
    // The handle is read after the wait, so it may by now hold a later timer. With 2 s holds begun
    // at 0 and 1 s, the first frees the avatar at 2 s and stops the second.
    stop(this->*timer);
}

Routine PVPEnemy::countDownToVictory() {
    // One sign lights each second, so three of them put the credit 3 s after the death.
    for (int tick = 0; tick < hub().fPSDisplay->TimeCount.count(); ++tick) {
        hub().fPSDisplay->TimeCount[tick]->setActive(true);
        co_await seconds(1);
    }
    realtimePVP->creditDeath(RealtimePVP::Side::Opponent);
}

void PVPEnemy::HitResult(float Damage) {
    const Vec3 point = raised(position(), kHeadHeight);
    // The result brings only an amount, so the last hit reported decides whether it is drawn as
    // critical.
    if (CriInfo) return hub().DamageCanvas->request_CriDamage(point, toInt(Damage));
    hub().DamageCanvas->request_Damage(point, toInt(Damage));
}

void PVPEnemy::showHealth(float share) {
    HP = clamp01(share);
    BarHP->setFill(HP);
}

void PVPEnemy::getSommonTarget(int Number, Ref<Transform> target) {
    // The number may match no summon here, and the new target is then dropped.
    const Ref<Object> summon = Sommons.withNumber(Number);
    if (!summon) return;
    if (const Ref<D_TowerShoot> turret = summon->get<D_TowerShoot>()) {
        turret->Target = target;
    } else if (const Ref<DefenceUnit> unit = summon->get<DefenceUnit>()) {
        unit->CurrentTarget = target;
    }
}

// Hits on it

void PVPEnemy::onParticleHit(Object& emitter) {
    const Ref<AbstractSpell> spell = emitter.get<AbstractSpell>();
    const Ref<HerosOpen> attack = emitter.get<HerosOpen>();
    // A spell or shot that has no owner is ignored.
    if ((spell && !spell->player) || (attack && !attack->Player)) return;
    // Life is stolen only when the opponent tells what the hit has dealt.
    takeParticleHit(*this, object(), emitter, {.feedsLifesteal = false});
}

void PVPEnemy::noteHit(const DamageInfo& hit) {
    // `Property` and `Vamp` are left as the last `NormalHit` set them.
    UserDamage.Damage = hit.Damage;
    UserDamage.PropertyRate = hit.PropertyRate;
    UserDamage.Cri = hit.Cri;
}

bool PVPEnemy::reportsHits() const {
    // A fallen hero's shots and turrets no longer count, nor anything aimed at a fallen opponent.
    return ReadySetting && !realtimePVP->isDecided();
}

float PVPEnemy::NormalHit(const DamageInfo& hit, bool Vamp) {
    if (!reportsHits()) return 0;
    CriInfo = hit.Cri;
    noteHit(hit);
    UserDamage.Property = toInt(hit.property);
    UserDamage.Vamp = Vamp;
    // Only the own hero's hits gain this bonus: 100 damage with a flexibility of 0.2 is sent as
    // 120. It must follow `noteHit`, which overwrites the amount.
    if (hit.Who == hub().Player) UserDamage.Damage += hit.Damage * hub().playerInfo->playerDetail.flexibility;
    realtimePVP->SendDamage(UserDamage, Mypeer);
    // Zero tells the caller that nothing was dealt here.
    return 0;
}

void PVPEnemy::StunAttack(const DamageInfo& hit, float Times) {
    // Checked here as well as in `report`, so that no stun animation plays once hits have stopped
    // counting.
    if (!reportsHits()) return;
    _animator->setTrigger("Stun");
    // A stun's seconds travel as the condition's value and the slow time stays 0; a slow sends its
    // factor there and its seconds as the slow time.
    report({Mezzcondition::kStun, Times}, sourceOf(hit), 0);
}

void PVPEnemy::SlowAttaCk(const DamageInfo& hit, float SlowValue, float Times) {
    noteHit(hit);
    report({Mezzcondition::kSlow, SlowValue}, sourceOf(hit), Times);
}

void PVPEnemy::NuckBackMethod(float Speed, Vec3 HitPoint) {
    // An empty hit clears the amount, so the push does not carry the damage of an earlier hit.
    noteHit({});
    report({Mezzcondition::kKnockBack, Speed}, HitPoint, 0);
}

void PVPEnemy::report(Mezzcondition condition, Vec3 hitPoint, float slowTime) {
    if (reportsHits()) realtimePVP->Sendcondition(condition, UserDamage, hitPoint, Mypeer, slowTime);
}

}  // namespace hw
