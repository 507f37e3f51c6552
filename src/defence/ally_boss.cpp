/*
 * Runs the life of an allied boss: set-up, stats, damage, healing, death and revival. Both init,
 * for the player, and EnemyBoss, for the opponent, go through standUp and then takeClassStats,
 * which adds the bonuses of class, hall points and relics to the stats of the level. Only then
 * does a loop start in Handler. Death ends the cast and, in the arena, schedules Death_10s, which
 * sets the boss up again on the side told by Enemys.
 */
#include "defence/ally_boss.hpp"

#include "core/gamemanger.hpp"
#include "core/relic_table.hpp"
#include "core/show_damage.hpp"
#include "core/stat_data.hpp"
#include "core/unit_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/models/model.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr UnitTraits kTraits{.control = UnitTraits::Control::Ignored,
                             .allyNumbers = true,
                             .highestNumberRise = 1.5f,
                             .dotMerge = DotList::Merge::Newer,
                             .dotOutlastsSetUp = true,
                             .particles = {.doubleChance = 35, .feedsCombo = false, .feedsLifesteal = false}};

constexpr int kBossHallPoint = 2;
constexpr int kBossRelic = 12;
constexpr float kDamagePerHallPoint = 0.05f;
constexpr float kSwingSeconds = 1.5f;
constexpr float kRevivalDelay = 10;

}  // namespace

HW_COMPONENT(AllyBoss);

AllyBoss::AllyBoss() : AgentUnit(kTraits) {}

void AllyBoss::describe(Fields& fields) {
    AgentUnit::describe(fields);
    HW_FIELDS(attackKind, spellProperty, bossSpell, AnimName, SHOOT, classes, regalia);
    HW_OPERATIONS(Attacks, SkillAttacks, ShootSkillAttacks, Death_2s, Death_10s);
}

void AllyBoss::init(int level, int Class) {
    ClassNumber = Class;
    standUp(level);
    takePlayerStats();
    GM->AllyAdd(transform());
    healthBar.show(true);
    if (GM->CurrentContent == Content::Wave) Handler = run(BossPlay());
    if (GM->CurrentContent == Content::PVP) Handler = run(arenaPlay());
}

void AllyBoss::EnemyBoss(int level, int Quality, int Point, float Relics) {
    // Set before the loop starts, since arenaPlay, getTarget and foes read it to tell the boss's
    // layer and whom it fights.
    Enemys = true;
    standUp(level);
    takeClassStats(Quality, Point, Relics * GM->uIManager->costumeManager->relicsDatabase->Get(kBossRelic).AblityValue);
    joinOpponents();
}

void AllyBoss::joinOpponents() {
    GM->EnemyAdd(Enemys_info(transform(), Name));
    healthBar.show();
    Handler = run(arenaPlay());
}

void AllyBoss::getCastle(Ref<CastleUnit> castleUnit) {
    TargetCastle = castleUnit;
    CurrentTarget = castleUnit->transform();
}

/// A new life keeps the target, and a cast that is under way.
void AllyBoss::standUp(int level) {
    const Ref<Transform> target = CurrentTarget;
    if (isDeath) leaveField();  // so that its animator starts afresh
    beginAgentLife(level, -1, 3);
    CurrentTarget = target;
    object().setActive(true);
}

void AllyBoss::UnitLevelup(int level) {
    // The level changes first, because takeClassStats looks the stats up by it.
    Level = level;
    ARMORBUFF = 1;
    takePlayerStats();
}

void AllyBoss::takePlayerStats() {
    takeClassStats(ClassNumber, GM->defenceUIManager->getPoint(kBossHallPoint), GM->getRelicsvalue(kBossRelic));
}

void AllyBoss::takeClassStats(int classCode, int hallPoints, float relicFactor) {
    const unitstats* row = GM->enemyManager->EnemyDataBase->GetByID(Name);
    if (!row) throw std::out_of_range("no allied boss is named " + Name);
    takeStats(row->Deep(), statData::GetBossAllyXPStat(Level, row->UIJobType));
    unitInfos.Property = spellProperty;
    // Both are set back before the early return below, so a boss without a class keeps no double
    // strike or shorter swing from an earlier call.
    RealDouble = false;
    swingSeconds_ = kSwingSeconds;
    // The code packs tier and class: above 9 is the second tier, and the last digit picks the
    // class. Code 12 shows two regalia and takes classes[1], code 1 shows one and takes
    // classes[0], and 0 shows none.
    const int tiers = classCode > 9 ? 2 : classCode > 0 ? 1 : 0;
    for (int i = 0; i < regalia.count(); ++i) regalia[i]->setActive(i < tiers);

    // Hall points and relics only serve a boss that has a class.
    const int pick = classCode % 10;
    if (pick != 1 && pick != 2) return;
    const BossClass& chosen = classes[pick - 1];
    // Each bonus is a share of the same base damage, so they add up and do not multiply. Base 200
    // with DmageInc 0.5, 4 hall points and a relic factor of 0.1 gains 100 + 40 + 20, which makes
    // 360.
    const auto damage = static_cast<float>(xPStat.Damage);
    PointDamage = damage * (static_cast<float>(hallPoints) * kDamagePerHallPoint);
    RelicsDamage = damage * relicFactor;
    xPStat.Damage = saturatedSum(xPStat.Damage, toInt(damage * chosen.DmageInc + PointDamage + RelicsDamage));
    xPStat.CriticalRate += chosen.CriticalInc;
    RealDouble = chosen.Double;
    if (!chosen.AttackSpeed) return;
    unitInfos.AttackTimer *= traits.quickFactor;
    // The wait in swing uses this value and not AttackTimer, so both have to shrink.
    swingSeconds_ *= traits.quickFactor;
}

/// Unlike any other unit, it has no magic armour against a direct hit of its own element.
float AllyBoss::NormalHit(const DamageInfo& hit, bool Vamp) {
    if (isDeath || !GM) return 0;
    const float noMagicArmor = std::numeric_limits<float>::lowest();
    const float taken = damageTaken(hit, spellProperty, xPStat.Armor, noMagicArmor, ARMORBUFF);
    DamageScan(toInt(taken), false);
    return Vamp ? taken : 0;
}

void AllyBoss::DamageScan(int damage, bool /*cri*/) {
    AgentUnit::DamageScan(damage, false);
}

/// It survives the hit that empties its bar, and falls to the next.
void AllyBoss::Setting_HP(int damage) {
    // HP is tested before the subtraction: at 10 HP a hit of 50 leaves -40 with the boss still
    // standing, and the next call brings Death, whatever its damage.
    if (xPStat.HP < 1) return Death();
    xPStat.HP = saturatedDifference(xPStat.HP, damage);
}

void AllyBoss::getHeal(const HealInfo& heal) {
    if (!GM) return;
    // The cap at OriHP comes after the saturated sum. The number shown below is the whole heal,
    // even if the bar had less room.
    xPStat.HP = std::min(saturatedSum(xPStat.HP, toInt(heal.Damage)), toInt(OriHP));
    showDamage->Request_AllyHill(nextNumberPlace(), toInt(heal.Damage));
}

Routine AllyBoss::HitColor(Color color) {
    for (int flash = 0; flash < 10; ++flash) {
        // Even flashes show the colour and odd ones black, so the tenth, number 9, leaves the rim
        // black.
        get<Model>()->rim = flash % 2 == 0 ? color : Color::bytes(0, 0, 0);
        co_await seconds(0.01f);
    }
}

void AllyBoss::Death() {
    if (isDeath) return;
    GM->getGeneral(DeathAudio);
    isDeath = true;
    AllHandler();
    endCast();
    halt();
    animator->setTrigger("Dead");
    invokeLater("Death_2s", 1.5f);
    // The body leaves the field after 1.5 seconds, well before this revival.
    if (GM->CurrentContent == Content::PVP) invokeLater("Death_10s", kRevivalDelay);
}

void AllyBoss::Death_10s() {
    transform().setPosition(OriginPos);
    // The opponent's boss cannot go through init, whose takePlayerStats would replace its numbers
    // with the player's. It keeps those from EnemyBoss and only has its HP refilled.
    if (!Enemys) return init(Level, ClassNumber);
    standUp(Level);
    xPStat.HP = toInt(OriHP);
    joinOpponents();
}

void AllyBoss::PauseObject() {
    // With this flag set, a late animation event does nothing in Attacks or SkillAttacks.
    isDeath = true;
    AllHandler();
    endCast();
    leaveField();
}

void AllyBoss::ResetObject() {
    PauseObject();
    init(Level, ClassNumber);
}

void AllyBoss::DestroyObject() {
    PauseObject();
    destroy(object());
}

/// Effects that have been cast no longer hang under the boss.
void AllyBoss::onDestroy() {
    healthBar.release();
    for (const Ref<Object>& effect : SHOOT) destroy(effect);
}

}  // namespace hw
