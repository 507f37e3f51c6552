/*
 * Sets up a soldier for a wave or the arena and carries out its blows, slows and death. Both init
 * and PvP_Setting go through setUp, which begins the life and takes the stats, then list the
 * soldier on its side and start a loop in Handler. Attacks deals the blow against CurrentTarget
 * or, when there is none, against the castle in PVP_OrderTarget. Death plays its clip first and
 * leaves the field later, through Death_2s.
 */
#include "defence/ally_wave.hpp"

#include "core/gamemanger.hpp"
#include "core/stat_data.hpp"
#include "core/unit_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "defence/unit_spell_action.hpp"
#include "platform/animation/clip_animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/scene/fields.hpp"
#include "units/castle_unit.hpp"
#include "units/unit_clips.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.hitSound = false,
                             .flinchChance = 25,
                             .retarget = UnitTraits::Retarget::WhenIdle,
                             .allyNumbers = true,
                             .epidemic = true,
                             .doubleChance = 35,
                             .particles = {.doubleChance = 35, .feedsCombo = false, .feedsLifesteal = false}};

constexpr int kSoldierHallPoint = 0;
constexpr int kSoldierRelic = 11;
constexpr float kDamagePerHallPoint = 0.03f;

}  // namespace

HW_COMPONENT(AllyWave);

AllyWave::AllyWave() : AgentUnit(kTraits) {}

void AllyWave::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(etcClass, OpenAttack, MyAttack, Spell);
    HW_OPERATIONS(Attacks, Death_2s);
}

void AllyWave::init(int level, int Network_Load) {
    setUp(level, Network_Load, OpenAttack ? 2.5f : 3);
    GM->AllyAdd(transform());
    Handler = run(etcClass == etcClass::Priest ? PriestClass() : AttackClass());
}

void AllyWave::PvP_Setting(Ref<CastleUnit> castle, int level, bool Attacks) {
    Go_Attack = Attacks;
    PVP_OrderTarget = castle->transform();
    // Enemys has to be right by now: SettingUnit picks the stats by it, and the next line the side
    // to join.
    setUp(level, -1, 2.5f);
    Enemys ? joinEnemies() : GM->AllyAdd(transform());
    Handler = run(Defence_PVP());
}

void AllyWave::PVP_GOTO(bool Attack) {
    Go_Attack = Attack;
    // An order to hold also gives up the current target, while an order to march keeps it.
    if (!Attack) CurrentTarget = {};
}

void AllyWave::setUp(int level, int slot, float reachPower) {
    if (agent) agent->stoppingDistance = OriginalDistacne;  // it may have died facing a tower
    beginAgentLife(level, slot, reachPower);
    OriginalPowDistance = PowDistance;
    object().setActive(true);
    agent->setEnabled(true);
    clips_ = get<ClipAnimator>();
    clips_->setEnabled(true);
    clips_->crossFade(UnitClip::kIdle);
    // The stats come before the spell and the shot, which are both handed this soldier.
    SettingUnit();
    if (Spell) Spell->Init(this);
    if (OpenAttack) OpenAttack->init(this, Double);
}

void AllyWave::SettingUnit() {
    const unitstats* row = GM->enemyManager->HumanDataBase->GetByID(Name);
    if (!row) throw std::out_of_range("no soldier is named " + Name);
    const XPStat stats = GM->statData->GetXPStat(Level, row->UIJobType, Enemys);
    takeStats(row->Deep(), stats);
    // The agent's own speed replaces the one from the row, so this has to follow takeStats.
    unitInfos.MoveSpeed = agent->speed;

    // The bonuses are shares of the same base and add up: base 100 with DmageInc 0.2, 5 hall
    // points and a relic factor of 0.1 gains 20 + 15 + 10, which makes 145.
    const auto damage = static_cast<float>(stats.Damage);
    PointDamage =
        damage * (static_cast<float>(GM->defenceUIManager->getPoint(kSoldierHallPoint)) * kDamagePerHallPoint);
    RelicsDamage = damage * GM->getRelicsvalue(kSoldierRelic);
    xPStat.Damage = saturatedSum(stats.Damage, toInt(damage * DmageInc + PointDamage + RelicsDamage));
}

void AllyWave::Attacks() {
    if (isDeath) return;
    if (!CurrentTarget) return strikeWall();
    // A priest's target is an ally, so it has to leave before any damage is dealt.
    if (etcClass == etcClass::Priest) return heal(CurrentTarget);
    // In a wave a shot cannot miss: the hit is dealt at once, and the arrow only shows it.
    const bool shotHurts = etcClass == etcClass::Open && GM->CurrentContent != Content::Wave;
    if (OpenAttack) shoot(shotHurts);
    // Skipped when the shot itself hurts, or the foe would be hit twice. Reach is tested again
    // because the target may have moved since the swing began.
    if (!shotHurts && isInReach(CurrentTarget->position())) strike(CurrentTarget, MyAttack);
}

/// The arena's castles are in no target list: a marching soldier strikes the piece of wall that it has come to.
void AllyWave::strikeWall() {
    if (!Go_Attack || !PVP_OrderTarget || etcClass == etcClass::Priest) return;
    // Only the distance along x counts: a soldier at x 10, z 7 before a castle at x 12, z 0 is at
    // a squared distance of 4, not 53.
    if (!isInReach({PVP_OrderTarget->position().x, position().y, position().z})) return;
    strike(PVP_OrderTarget, MyAttack);
}

void AllyWave::shoot(bool hurts) {
    face(CurrentTarget->position());
    // Set before the shot is activated, so it flies with the right setting from the start.
    if (const Ref<ParticleSystem> shot = OpenAttack->get<ParticleSystem>()) shot->reportsCollisions = hurts;
    OpenAttack->object().setActive(true);
}

void AllyWave::beginSlow(float factor) {
    AgentUnit::beginSlow(factor);
    // Factor 0 is a full stop, so the clip that was playing gives way to idle. Milder slows leave
    // it running.
    if (factor == 0) clips_->crossFade(UnitClip::kIdle);
}

void AllyWave::endSlow(float factor) {
    AgentUnit::endSlow(factor);
    if (factor == 0) clips_->crossFade(UnitClip::kIdle);
}

void AllyWave::Death() {
    if (isDeath) return;
    GM->getGeneral(DeathAudio);
    halt();
    isDeath = true;
    AllHandler();
    clips_->crossFade(UnitClip::kDeath);
    // Leaves the death clip 1.5 seconds before Death_2s switches the animator off.
    invokeLater("Death_2s", 1.5f);
}

void AllyWave::Death_2s() {
    // Empty until setUp has run, and ResetObject or DestroyObject may come earlier.
    if (clips_) clips_->setEnabled(false);
    leaveField();
}

void AllyWave::DestroyObject() {
    isDeath = true;
    AllHandler();
    // Called directly and not by invokeLater, since the object is destroyed right after.
    Death_2s();
    destroy(object());
}

/// A spell that has been cast no longer hangs under its owner.
void AllyWave::onDestroy() {
    if (Spell) Spell->Destory();
}

void AllyWave::ResetObject() {
    Death_2s();
    if (agent) transform().setPosition(OriginPos);
    init_reset();
}

}  // namespace hw
