// How the copies of a hunt's boss keep in step.

#include "core/gamemanger.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/image.hpp"
#include "raid/boss_spells.hpp"
#include "raid/network_boss.hpp"
#include "realtime/realtime_contorll.hpp"

namespace hw {
namespace {

constexpr float kTurnRate = 3;
constexpr float kPoseSeconds = 0.1f;
constexpr float kHealthSeconds = 1.02f;

}  // namespace

Routine NetworkBoss::AutoRotation() {
    for (;; co_await nextFrame()) isHost() ? sendPose() : followPose();
}

void NetworkBoss::sendPose() {
    NetworkTime += Time::deltaTime();
    turnTowards(object(), CurrentTarget, kTurnRate);
    if (NetworkTime <= kPoseSeconds) return;
    Controll->SendBossPos(Netowrk_LoadNumber, {position().x, position().z}, transform().eulerAngles().y, NetworkTime);
    NetworkTime = 0;
}

void NetworkBoss::followPose() {
    const auto elapsed = static_cast<float>(Time::time() - glide_.timeStartedLerping);
    const float progress = glide_.timeToLerp > 0 ? elapsed / glide_.timeToLerp : 1;
    transform().setPosition(lerp(glide_.lastRealPosition, glide_.realPosition, progress));
    transform().setRotation(lerp(fromYaw(glide_.lastRealYaw), fromYaw(glide_.realYaw), progress));
}

void NetworkBoss::NetgetBossPos(float Pos_x, float Pos_y, float RotY, float timeToLerp) {
    if (!std::isfinite(Pos_x + Pos_y + RotY + timeToLerp)) return;
    glide_ = {position(), {Pos_x, position().y, Pos_y}, transform().eulerAngles().y, RotY, Time::time(), timeToLerp};
    NetworkTime = 0;
}

void NetworkBoss::NetworkAttack(int RandomAttackValue) {
    if (!isDeath) playAttack(std::clamp(RandomAttackValue, 0, 1));
}

void NetworkBoss::NetworkSkill(int num, Vec3 Pos) {
    if (isDeath || num < 0 || num >= SkillTimes.count() || !std::isfinite(Pos.x + Pos.y + Pos.z)) return;
    transform().setPosition(Pos);
    UnitSpellAbstract& spell = *BossSpells[num];
    if (CurrentTarget) spell.CurrentTargets = CurrentTarget;
    if (const Ref<hw::BossSpells> telegraphed = spell.get<hw::BossSpells>()) telegraphed->NetotworkChanage();
    beginCast(num);
}

// Health

void NetworkBoss::flinch() {
    if (StateSpell.State != UnitState::Hit) GM->getGeneral(SoundHit.name());
    CastingBoss::flinch();
}

void NetworkBoss::Setting_HP(int damage) {
    Controll->sendBossHP(Netowrk_LoadNumber, damage);
    NetworkHp(damage, lastAttacker);
}

void NetworkBoss::NetworkHp(int damage, Ref<Transform> Temptransform) {
    if (isDeath || damage < 0) return;
    aggro.add(Temptransform, damage);
    // While this game hears nothing, the others fight on against the boss that their copies show: a copy that fell
    // here alone would end a hunt that goes on there. The hits still go out, and the host's word decides.
    if (!Controll->mayDecideAlone()) {
        damage = std::min(damage, xPStat.HP - 1);
        if (damage <= 0) return;
    }
    loseHealth(damage, isHost());
}

Routine NetworkBoss::shareHealth() {
    while (true) {
        co_await seconds(kHealthSeconds);
        if (isHost()) Controll->SendBossHp_Fill(Netowrk_LoadNumber, BossHP.Ca_Bar->fill());
    }
}

void NetworkBoss::networkHp_Fill(float Value) {
    if (isDeath || std::isnan(Value)) return;
    xPStat.HP = toInt(OriHP * clamp01(Value));
    // The number under the bar must say what the bar shows, or the screens disagree until the next hit here.
    showHealthText();
}

void NetworkBoss::getHeal(const HealInfo& heal) {
    if (isDeath) return;
    Controll->SendBossHeal(Netowrk_LoadNumber, toInt(heal.Damage));
    NetworkHeal(toInt(heal.Damage));
}

void NetworkBoss::NetworkHeal(int Heals) {
    if (!isDeath && Heals >= 0) restore(Heals);
}

}  // namespace hw
