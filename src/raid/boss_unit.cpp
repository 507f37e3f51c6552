// The raid boss's behaviour, its wounds and its death.

#include "raid/boss_unit.hpp"

#include "core/gamemanger.hpp"
#include "core/stat_data.hpp"
#include "core/unit_table.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/models/model.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/text.hpp"
#include "raid/boss_spell_action.hpp"
#include "raid/network_hunt.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/realtime_contorll.hpp"
#include "spells/abstract_spell.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false,
                             .control = UnitTraits::Control::Ignored,
                             .dotMerge = DotList::Merge::Newer,
                             .particles = {.feedsLifesteal = false}};

constexpr float kStep = 0.01f;
constexpr float kTargetChoiceSeconds = 7;
constexpr float kTurnRate = 1.5f;
constexpr float kSkillSetBack = 5;
constexpr int kSearchStopChance = 10;

/// Nothing for a difficulty that keeps the authored counters.
std::optional<int> openSkills(UIItemQuality difficulty) {
    // Halving rounds down, so the values 0 and 1 open no skill, and 2 and 3 open one.
    if (difficulty > UIItemQuality::Legendary) return std::nullopt;
    return static_cast<int>(difficulty) / 2;
}

}  // namespace

HW_COMPONENT(BossUnit);

BossUnit::BossUnit() : AgentUnit(kTraits) {
    dotDamage.keepsRolls = true;
}

void BossUnit::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(Stun, Static, HITAUDIO, ATTACKAUDIO, DEATHAUDIO, spellProperty, HP_Text, MySkinRenderer, bossSpellActions,
              SHOOT_OBJ, attackInfo, huntwave, SkillCool);
    HW_OPERATIONS(Attacks, SkillAttacks, ShootSkillAttacks, Mush_Shoot, LeganderyBussucker);
}

void BossUnit::init(int level, int Number) {
    // Saved before `beginAgentLife` and put back after it, so a boss that is held from the start
    // stays held whatever that call does to `Stun`.
    const bool isHeld = Stun;
    object().setActive(true);
    beginAgentLife(level, Number, 1);
    Stun = isHeld;
    ARMORBUFF = 1;
    NetworkNumber = Number;
    realtimeContorll = GM->realtimeContorll;

    const unitstats* row = GM->enemyManager->EnemyDataBase->GetByID(Name);
    if (!row) throw std::out_of_range("no enemy is named " + Name);
    takeStats(row->Deep(), GM->statData->GetMiddleXPStat(level, row->UIJobType, true));
    unitInfos.Property = spellProperty;
    agent->speed = unitInfos.MoveSpeed;
    // This is the square of twice the stopping distance less one, to be compared with squared
    // distances. A stopping distance of 4 gives 36, a reach of 6.
    PowDistance = (agent->stoppingDistance - 1) * (agent->stoppingDistance - 1) * 4;
    loseHealth(0);

    // The length of `SkillCool`, not that of `bossSpellActions`, decides which skills are open.
    // All slots are still initialised below.
    if (const std::optional<int> open = openSkills(GM->CurrentQuality)) SkillCool.assign(*open, 0.f);
    for (const Ref<BossSpellAction>& slot : bossSpellActions) slot->init(*this);
    joinEnemies();
    Handler = run(BossPlay());
    restart(SHOOT_, SHOOT_ROTATION());
}

// The boss's life in steps of 0.01 seconds. Every `continue` still goes through the wait in the
// loop's header. Attacks and casts are awaited inside the loop, so they never overlap, and while
// they run neither the target clock nor the step's charging advances. A held boss freezes both as
// well.
Routine BossUnit::BossPlay() {
    for (float TargetChange = 0;; co_await seconds(kStep)) {
        if (Stun) continue;
        TargetChange += kStep;
        // Only the host charges its skills step by step and casts from them. The other peers wait
        // for its announcement and replay the cast here, between two actions of their own.
        if (realtimeContorll->Host) {
            chargeSkills(kStep);
        } else if (announcedSkill_) {
            co_await replayCast();
        }
        if (TargetChange > kTargetChoiceSeconds) {
            TargetChange = 0;
            // The sums are not cleared, so the choice rests on all the damage recorded so far. If
            // there is nobody to choose, the search below takes over in the same pass.
            CurrentTarget = aggro.strongest();
            announceBossTarget(NetworkNumber, CurrentTarget);
        }
        // Even a successful search ends the pass; the boss acts on its new target from the next
        // one.
        if (!CurrentTarget) {
            getTarget();
            setRunning(false);
            continue;
        }
        if (Static || isInReach()) {
            co_await attack();
        } else {
            setRunning(true);
            agent->setDestination(CurrentTarget->position());
        }
        if (realtimeContorll->Host) co_await castIfReady();
        // The awaited attack or cast may have taken seconds, in which the target can have left the
        // field. Dropping it makes the next pass search again.
        if (!isOnField(CurrentTarget)) CurrentTarget = {};
    }
}

void BossUnit::chargeSkills(float amount) {
    for (float& counter : SkillCool) counter += amount;
}

void BossUnit::getTarget() {
    CurrentTarget = nearestAlly({.from = position(),
                                 .stopChance = kSearchStopChance,
                                 .squaredRange = static_cast<float>(unitInfos.PatrollRange)});
    if (realtimeContorll->Connect && CurrentTarget == GM->Player) realtimeContorll->SendUnitTarget(NetworkNumber);
    announceBossTarget(NetworkNumber, CurrentTarget);
}

Routine BossUnit::SHOOT_ROTATION() {
    // Runs beside `BossPlay`, so the boss keeps turning to its target while that routine waits out
    // an attack or a cast.
    for (;; co_await nextFrame()) turnTowards(object(), CurrentTarget, kTurnRate);
}

Routine BossUnit::attack() {
    // The upper bound is excluded, so this picks 0 or 1. The choice is kept in a member because
    // `Attacks` reads it when the blow falls.
    CurrentAttack = dice().range(0, 2);
    halt();
    setRunning(false);
    animator->setTrigger(attackInfo.AttacksID[CurrentAttack]);
    const float duration = attackInfo.WatingTimes[CurrentAttack];
    co_await seconds(duration + (Static ? 2.5f : 1));
    // Makes up for the steps that `BossPlay` missed during the wait. A `Static` boss waits longer
    // but is credited the same: for a duration of 2 it waits 4.5 seconds and gains 3.
    chargeSkills(duration + 1);
}

void BossUnit::Attacks() {
    GM->getGeneral(ATTACKAUDIO.name());
    const auto hit = [this](AllUniOBJ& victim) {
        victim.NormalHit(getDamage(SpellProperty::NONE, DeathKind::Normal, 0), false);
    };
    switch (attackInfo.bossSpells[CurrentAttack]) {
        case BossSpell::POINT:
            // Reach is tested again at the blow, so a target that has walked away since the clip
            // began is not hit. This holds for a `Static` boss too, although it starts attacks at
            // any distance.
            if (isInReach()) hit(*CurrentTarget->get<AllUniOBJ>());
            break;
        case BossSpell::AREA:
            for (const Victim& victim :
                 victimsAmong(Physics::overlapBox(position(), Vec3(3), transform().rotation(), kPlayerSide)))
                hit(*victim.unit);
            break;
        case BossSpell::ALLSHOOW:
            // Loosed from its parent and set above the boss, so it no longer moves with it; the
            // next case then switches it on.
            SHOOT_OBJ[CurrentAttack]->setParent(nullptr);
            SHOOT_OBJ[CurrentAttack]->setPosition(raised(position(), 1.5f));
            [[fallthrough]];
        case BossSpell::SHOOT: SHOOT_OBJ[CurrentAttack]->setActive(true); break;
        default: break;
    }
}

// Casting

Routine BossUnit::castIfReady() {
    // Casts at most one skill per call, and the lowest index goes first. The index serves both
    // lists, so there must be a slot for each counter.
    for (int i = 0; i < SkillCool.count(); ++i) {
        const Ref<BossSpellAction> slot = bossSpellActions[i];
        if (SkillCool[i] < static_cast<float>(slot->CoolTime)) continue;
        setRunning(false);
        halt();
        // Sent a second before the host's own `Setting`. The other peers do not wait that second
        // in `replayCast`, which leaves the message time to arrive.
        realtimeContorll->SendBossSkill(NetworkNumber, i, position());
        GM->getGeneral(ATTACKAUDIO.name());
        co_await seconds(1);
        slot->Setting();
        co_await seconds(slot->WaitingTime + 2);
        // Every counter is set back, even below zero: one at 3 goes to -2. This delays another
        // skill that has just become ready. The cast skill is zeroed afterwards; the other way
        // round it would be left at -5.
        chargeSkills(-kSkillSetBack);
        SkillCool[i] = 0;
        co_return;
    }
}

void BossUnit::NetworkSkill(int Number, Vec3 NetworkPos) {
    // Adding the coordinates tests all three at once, since an infinity or a NaN in any of them
    // leaves the sum not finite. The index is checked here because `replayCast` uses it unchecked.
    if (Number < 0 || Number >= SkillCool.count() || !std::isfinite(NetworkPos.x + NetworkPos.y + NetworkPos.z)) return;
    // Only noted here; `BossPlay` carries it out when it next comes round. A later announcement
    // replaces one not yet replayed.
    announcedSkill_ = Number;
    HostPos = NetworkPos;
}

Routine BossUnit::replayCast() {
    // Taken out before the first wait, so an announcement that arrives during this replay is kept
    // for the next pass. The caller must have made sure that there is one.
    const int number = *std::exchange(announcedSkill_, std::nullopt);
    setRunning(false);
    // The boss jumps to where the host cast, so that the skill starts from the same place on every
    // peer.
    agent->warp(HostPos);
    bossSpellActions[number]->Setting();
    co_await seconds(bossSpellActions[number]->WaitingTime + 1);
    SkillCool[number] = 0;
}

void BossUnit::SkillAnimStart(const std::string& trigger) {
    if (!Stun) animator->setTrigger(trigger);
}

// Wounds

void BossUnit::onParticleHit(Object& emitter) {
    if (emitter.has<AbstractSpell>() || emitter.has<HerosOpen>()) AgentUnit::onParticleHit(emitter);
}

float BossUnit::NormalHit(const DamageInfo& hit, bool Vamp) {
    if (isDeath || !GM) return 0;
    GM->getGeneral(HITAUDIO.name());
    // A hit during the flash does not restart it, so rapid hits cannot hold the rim at red.
    if (!isRunning(IceHandler)) IceHandler = run(HitColor());
    return AgentUnit::NormalHit(hit, Vamp);
}

Routine BossUnit::HitColor() {
    constexpr int kFlashes = 3;
    // Six half-second steps, red on the even ones and dark on the odd, so the last step always
    // leaves the rim dark.
    for (int i = 0; i < 2 * kFlashes; ++i) {
        MySkinRenderer->rim = {i % 2 == 0 ? 1.f : 0.f, 0, 0};
        co_await seconds(0.5f);
    }
}

void BossUnit::Setting_HP(int damage) {
    // Before the death, which may close the connection.
    realtimeContorll->sendBossHP(NetworkNumber, damage);
    loseHealth(damage);
}

void BossUnit::NetworkHP(int Damage, Ref<Transform> Temptransform) {
    if (isDeath || !GM || Damage < 0) return;
    aggro.add(Temptransform, Damage);
    // Goes straight to `loseHealth`; `Setting_HP` would send the wound out again.
    loseHealth(Damage);
}

void BossUnit::loseHealth(int damage) {
    // As a hunt's boss: while this game hears nothing, the others fight on, and the host's word decides.
    if (realtimeContorll && !realtimeContorll->mayDecideAlone()) {
        // Caps the wound so that one point is left: at 50 HP a blow of 80 takes 49. At 1 HP
        // nothing remains to take, and the boss waits for the host's word.
        damage = std::min(damage, xPStat.HP - 1);
        if (damage <= 0) return;
    }
    xPStat.HP = std::max(0, saturatedDifference(xPStat.HP, damage));
    HP_Text->setText(fmt::format("{}/{}", formatThousands(xPStat.HP), formatThousands(toInt(OriHP))));
    if (xPStat.HP == 0) Death();
}

void BossUnit::Death() {
    // Sets the flag and tests its old value in one go, so a second call does nothing and the end
    // of the boss is reported once.
    if (std::exchange(isDeath, true)) return;
    AllHandler();
    // The turning routine never ends by itself, and would go on turning the corpse.
    stop(SHOOT_);
    for (const Ref<BossSpellAction>& slot : bossSpellActions) slot->Stun();
    animator->setTrigger("Death");
    agent->setEnabled(false);
    get<Collider>()->setEnabled(false);  // or the hero's aim would stay on the corpse
    GM->getGeneral(DEATHAUDIO.name());
    // Comes last, when the boss has been stopped and its clip started, because this ends the run.
    // Without a network hunt there is nobody to tell.
    if (GM->networkHunt) GM->networkHunt->networkHuntwave->BossDeath();
}

}  // namespace hw
