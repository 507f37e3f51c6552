// What the boss of a hunt decides, and its death.

#include "raid/network_boss.hpp"

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "raid/network_hunt.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/realtime_contorll.hpp"
#include "town/journal.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false,
                             .flinchChance = 2,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .dotMerge = DotList::Merge::Newer};

constexpr float kEntranceSeconds = 1.5f;
constexpr float kTargetChoiceSeconds = 7;
constexpr float kFirstSpellSeconds = 1;
// At CurrentQuality 4 the cooldowns are multiplied by 0.78, so 10 seconds become 7.8.
constexpr float kCooldownCutPerQuality = 0.055f;
constexpr float kHeldBackShare = 0.8f;
constexpr float kDropFactor = 2.5f;  // of the squared reach
constexpr float kSlowSeconds = 1.5f;
constexpr int kSearchStopChance = 10;
constexpr int kHuntBossKillsCounter = 4;

}  // namespace

HW_COMPONENT(NetworkBoss);

NetworkBoss::NetworkBoss() : CastingBoss(kTraits) {
    isDeath = true;  // until it is summoned
}

void NetworkBoss::describe(Fields& fields) {
    CastingBoss::describe(fields);
    HW_FIELDS(SoundHit, SoundAttack, BossValue);
}

void NetworkBoss::init(int level, int Network_Load) {
    beginBossLife(level, Network_Load);
    Controll = GM->realtimeContorll;
    // AutoRotation turns the body, and the agent would turn it against that.
    agent->updateRotation = false;
    for (const Ref<UnitSpellAbstract>& spell : BossSpells)
        spell->Cooltime *= 1 - kCooldownCutPerQuality * static_cast<float>(GM->CurrentQuality);
    const float yaw = transform().eulerAngles().y;
    // Both ends are the present pose, so a follower stands still until the host's first pose
    // arrives instead of jumping to the origin.
    glide_ = {position(), position(), yaw, yaw};
    showHealth(GM->AllyCastle);
    Handler = run(UnitPlay());
    RotationHandler = run(AutoRotation());
    sharingHealth_ = run(shareHealth());
}

void NetworkBoss::AllHandler() {
    CastingBoss::AllHandler();
    // shareHealth loops without end, so a host would go on sending the bar of a dead boss.
    stop(sharingHealth_);
}

bool NetworkBoss::isHost() const {
    return Controll->Host;
}

void NetworkBoss::StandUnitPlay() {
    restart(Handler, behave(true));
}

// One loop serves host and follower and asks for the role on each pass, so a peer that becomes
// host in mid-fight takes over from there. The choice and hosting clocks stand still while it
// follows, but lastPass moves on, so that time is not charged to them later.
Routine NetworkBoss::behave(bool standing) {
    co_await seconds(kEntranceSeconds);
    appear();
    double lastPass = Time::time();
    for (float sinceChoice = 0, hosted = 0;; co_await nextFrame()) {
        // By the clock, since a pass with an attack in it lasts seconds.
        const auto passed = static_cast<float>(Time::time() - std::exchange(lastPass, Time::time()));
        if (!isHost()) {
            halt();  // a former host would walk on
            animator->setBool("Run", !SkillOn && glide_.lastRealPosition != glide_.realPosition);
            continue;
        }
        // One frame only: fight() adds an attack's seconds to the spell timers itself, and
        // `passed` would count them twice.
        const float elapsed = Time::deltaTime();
        sinceChoice += passed;
        hosted += passed;
        NetworkTime += elapsed;
        if (sinceChoice > kTargetChoiceSeconds) {
            sinceChoice = 0;
            if (!standing) {
                chooseByAggro();
            } else if ((CurrentTarget = aggro.standingChoice(dice()))) {
                WhoTarget();
            } else {
                getTarget();
            }
        }
        advanceSpellTimers(elapsed);
        // A staggered boss may still cast, but it does not fight.
        if (StateSpell.State == UnitState::Hit) {
            co_await castIfReady();
            recover(Time::deltaTime());
        } else if (StateSpell.State == UnitState::SkillMove && CurrentTarget) {
            closeInForSpell();
        } else {
            // A new host holds its spells for the first second. In SkillMove without a target, the
            // boss only looks for one.
            if (hosted >= kFirstSpellSeconds && StateSpell.State != UnitState::SkillMove) co_await castIfReady();
            co_await fight(standing);
        }
    }
}

Routine NetworkBoss::fight(bool standing) {
    if (!CurrentTarget) co_return searchForTarget();
    if (const std::optional<int> variant = chase()) {
        Controll->SendBossAttack(Netowrk_LoadNumber, *variant);
        // With an AttackTimer of 2 the pause is 3.08 seconds, and the spell timers gain 3.
        co_await seconds(unitInfos.AttackTimer + 1.08f);
        advanceSpellTimers(unitInfos.AttackTimer + 1);
    }
    // Both distances are squared: with a PowDistance of 16, or 4 units, the boss lets go beyond
    // 40, about 6.3 units.
    if (!isOnField(CurrentTarget) || (!standing && TargetDistance > PowDistance * kDropFactor)) CurrentTarget = {};
}

void NetworkBoss::chooseByAggro() {
    CurrentTarget = aggro.strongest();
    // Cleared after each choice, so the next one weighs only newer hits.
    aggro.clearSums();
    CurrentTarget ? WhoTarget() : getTarget();
}

void NetworkBoss::getTarget() {
    CurrentTarget = nearestAlly({.from = position(),
                                 .stopChance = kSearchStopChance,
                                 .squaredRange = static_cast<float>(unitInfos.PatrollRange)});
    WhoTarget();
}

void NetworkBoss::WhoTarget() {
    // Followers stay silent, or the copies would announce rival targets.
    if (isHost()) announceBossTarget(Netowrk_LoadNumber, CurrentTarget);
}

float NetworkBoss::heldBack(float timer, float cooldown) const {
    // Keeps the timer at no more than 80% of the cooldown: with 10 seconds, 9 becomes 8 and 5
    // stays 5.
    return std::min(timer, cooldown * kHeldBackShare);
}

float NetworkBoss::announceCast(int number) {
    // The position goes along because NetworkSkill places each follower there before its cast.
    Controll->SendBossSkill(Netowrk_LoadNumber, number, position());
    return Controll->roundTrip;
}

void NetworkBoss::Attacks() {
    if (CurrentTarget) GM->getGeneral(SoundAttack.name());
    CastingBoss::Attacks();
}

void NetworkBoss::OpenAttackReset() {
    CastingBoss::OpenAttackReset();
    Object& shot = OpenAttack->object();
    if (OpenAttack->Lookat) shot.setYaw(GetAngle(shot.position(), CurrentTarget->position()));
}

void NetworkBoss::SlowAttaCk(const DamageInfo& hit, float SlowValue, float) {
    CastingBoss::SlowAttaCk(hit, SlowValue, kSlowSeconds);
}

void NetworkBoss::Death() {
    // A second call must not count the kill twice.
    if (isDeath) return;
    fall();
    Journal::journal->Increment(kHuntBossKillsCounter, 1);
    showDamage->RequestBoss(overhead(), BossValue);
    if (GM->networkHunt) GM->networkHunt->networkHuntwave->BossDeath();
    showDeath();
}

}  // namespace hw
