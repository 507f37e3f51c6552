// A boss's health, its staggers and its death.

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/world.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "raid/casting_boss.hpp"

namespace hw {
namespace {

constexpr float kEmergencyShare = 0.35f;
constexpr int kStunChance = 21;
constexpr float kCorpseSeconds = 2;

}  // namespace

// OriHP must be set before this, as the text shows it.
void CastingBoss::showHealth(const CastlesHP& bar) {
    BossHP = bar;
    BossHP.CastleOBJ->setActive(true);
    BossHP.Ca_Back->setFill(1);
    showHealthText();
    HealthBar = run(Health());
}

void CastingBoss::showHealthText() {
    BossHP.Ca_Text->setText(fmt::format("{}/{}", formatThousands(xPStat.HP), formatThousands(toInt(OriHP))));
}

// Has no end of its own; AllHandler stops it through HealthBar.
Routine CastingBoss::Health() {
    for (TrailingFill trail(0.01f);; co_await seconds(0.02f)) {
        BossHP.Ca_Bar->setFill(getHP());
        trail.follow(*BossHP.Ca_Back, *BossHP.Ca_Bar);
    }
}

void CastingBoss::loseHealth(int damage, bool decides) {
    // The saturated difference cannot wrap round, and the floor of 0 makes the test for death
    // exact.
    xPStat.HP = std::max(0, saturatedDifference(xPStat.HP, damage));
    if (xPStat.HP == 0) return Death();
    showHealthText();
    // With 1000 as full health, 340 left is an emergency and 360 is not. The state is set again at
    // each further loss, even over a stagger.
    if (getHP() >= kEmergencyShare) return;
    StateSpell.State = UnitState::Emergency;
    if (decides) SkillCheck();
}

void CastingBoss::flinch() {
    // The state is set in either case, but the clip is asked for only on entering it, so a volley
    // does not restart it.
    if (std::exchange(StateSpell.State, UnitState::Hit) != UnitState::Hit) AnimatorOn("Hit");
}

void CastingBoss::StunAttack(const DamageInfo& hit, float Times) {
    NormalHit(hit, false);
    // The damage is dealt regardless. The stun needs a boss that can still be controlled after the
    // hit, and then the roll.
    if (canBeControlled() && dice().percent(kStunChance)) stunFor(Times);
}

void CastingBoss::showStun(bool stunned) {
    // The end of a stun needs nothing here: recover leaves the Hit state after HitTimeAnims.
    if (!stunned) return;
    StateSpell.State = UnitState::Hit;
    AnimatorOn("Hit");
    halt();
}

void CastingBoss::fall() {
    GM->getGeneral(DeathAudio);
    // Set before the routines are stopped. As Health no longer runs after AllHandler, the bars are
    // emptied by hand.
    isDeath = true;
    AllHandler();
    BossHP.Ca_Bar->setFill(0);
    BossHP.Ca_Back->setFill(0);
    showHealthText();
    showDamage->ExpUP(xPStat.EXP);
}

void CastingBoss::showDeath() {
    // A kind of death listed in MyDeath removes the body at once. Any other plays the clip and
    // leaves the corpse for kCorpseSeconds, without agent or collider.
    if (CurrentDeath != DeathKind::Normal && MyDeath.contains(CurrentDeath)) {
        if (CurrentDeath == DeathKind::Explosion) showDamage->Request_AnimsDeath(position(), UnitName);
        return AnimationDeath();
    }
    agent->setEnabled(false);
    get<Collider>()->setEnabled(false);
    BoolAnim("Death", true);
    AnimatorOn("Dead");
    invokeLater("AnimationDeath", kCorpseSeconds);
}

void CastingBoss::AnimationDeath() {
    // The bar goes with the body, also for those who stay on after the fight.
    if (BossHP.CastleOBJ) BossHP.CastleOBJ->setActive(false);
    object().setActive(false);
}

void CastingBoss::DestroyObject() {
    isDeath = true;
    AllHandler();
    destroy(object());
}

}  // namespace hw
