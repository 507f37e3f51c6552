/*
 * Plays the gunner's burst and, for an owner that deals hits, pushes the caster back and may blast
 * those nearby. SkillAction starts the SHOOTGUN routine, which ends the spell when the recoil is
 * over.
 */
#include "heroes/guner_auto.hpp"

#include "core/debug.hpp"
#include "heroes/blessed_shield.hpp"
#include "heroes/hero_rules.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(GunerAuto);

void GunerAuto::describe(Fields& fields) {
    AutoAttack::describe(fields);
    HW_FIELDS(Cube);
}

void GunerAuto::SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) {
    AutoAttack::SettingSkill(Spell, number, Me, Im_Enemy);
    aimParticles(dealsHits());
}

void GunerAuto::SkillAction(Ref<Transform> Player) {
    Target = Player;
    object().setActive(true);
    playForHero("GunCombo");
    get<ParticleSystem>()->play();
    // Other owners get only the show: no recoil, no blast, and no SpellDestroy from SHOOTGUN.
    if (!dealsHits()) return;
    handle = run(SHOOTGUN());
    if (OneSetEffect) SetNuberk();
}

void GunerAuto::SetEquipEffect(setSkill skill, bool Effect) {
    OneSetEffect = skill == setSkill::GunnerCombo && Effect;
    if (OneSetEffect) Debug::Log("한손 7세트");
}

void GunerAuto::DestroySpell() {
    // A shield detaches itself in init, so it is destroyed here by name.
    for (const Ref<BlessedShield>& shield : Cube) {
        if (shield) shield->DestryObject();
    }
    AutoAttack::DestroySpell();
}

Routine GunerAuto::SHOOTGUN() {
    constexpr float kRecoil = 4, kStep = 0.05f, kStepSeconds = 0.02f;
    // The destination is fixed at the start. Steps of 0.05 every 0.02 s make the recoil last about
    // 0.4 s, after which the blast effect is hidden.
    co_await glide(caster(), caster().position() - caster().forward() * kRecoil, kStep, kStepSeconds);
    PostEffect->setActive(false);
    SpellDestroy();
}

void GunerAuto::SetNuberk() {
    constexpr float kRadius = 5, kPush = 5;
    constexpr int kMostVictims = 5;
    PostEffect->setActive(true);
    knockFirst(impactOn(position(), kRadius), kMostVictims, kPush);
}

}  // namespace hw
