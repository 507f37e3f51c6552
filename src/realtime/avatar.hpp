#pragma once

#include <array>
#include "platform/scene/component.hpp"
#include "realtime/participants.hpp"
#include "units/all_uni_obj.hpp"

namespace hw {

class AbstractSpell;
class Animator;
class Text;
struct PlayerSpellInfo;

/// The puppet of another player's hero. It wears that hero's gear and plays what the player's packets announce;
/// its controller moves it. Nothing that it does hurts, and as it stands here it ignores every hit.
class Avatar : public Component, public AllUniOBJ {
public:
    void describe(Fields& fields) override;

    /// Runs or stands; ignored during a cast.
    void AnimationPlay(bool running);
    /// A spell slot or a `HeroCue`.
    virtual void AnimationPlay(int Anims);
    /// The combo skill or an attack step, with the hero's Euler angles.
    virtual void AnimationPlay(int Anims, Vec3 vector3);
    /// Whether the vector that comes with this code is a heading.
    virtual bool turnsWith(int /*Anims*/) const { return true; }
    /// Before it is destroyed, as spells outlive their caster.
    virtual void leaveField();
    void DestroySpell();

    // Clip events.
    void GeneralAttack();
    void GeneralEnd() {}
    void SkillPlay();
    void AutoSkillMethod(int Particle);

    DamageInfo getDamage(SpellProperty, DeathKind, float) override { return {}; }
    void NuckBackMethod(float, Vec3) override {}
    float NormalHit(const DamageInfo&, bool) override { return 0; }
    void getHeal(const HealInfo&) override {}
    void StunAttack(const DamageInfo&, float) override {}
    void SlowAttaCk(const DamageInfo&, float, float) override {}
    void DestroyObject() override {}
    void ResetObject() override {}
    void DotDam(SharedDot) override {}

    // Authored.
    List<Ref<Object>> GeneralObjs;  ///< the effects of the three attack steps
    Ref<Object> BlinkSkill;         ///< only the wizard has one
    Ref<Animator> _animator;
    Ref<Text> nameTag;

    int Mypeer = 0;
    int Job = 0, Gender = 0, Tribe = 0, Level = 0;
    bool ReadySetting = false;  ///< it is dressed
    bool AbleTrans = true;      ///< it is not held by a cast, so it follows its reported position
    Ref<AbstractSpell> WeaponeSpell;
    std::array<Ref<AbstractSpell>, 4> SpellSave;  ///< by slot
    int CurrentSpellNumber = -1;                  ///< the slot being cast
    int CurrentObj = 0;                           ///< the effect that the next attack step shows

protected:
    static constexpr int kHeadHeight = 3;
    static bool isSpellSlot(int code) { return code >= 0 && code < 4; }
    static bool isAttackStep(int code);

    /// Puts on the hero's looks, weapon and costume, and makes its spells. An enemy's spells stay at level 0.
    void dress(const ArenaCha& hero, bool isEnemy);
    Ref<AbstractSpell> makeSpell(const PlayerSpellInfo& row, int quality, int slot, bool isEnemy);
    /// Starts the cast of a slot and gives its length; nothing for an empty or impossible slot.
    std::optional<float> beginCast(int slot);
    void playStep(int code);

private:
    void makeSpells(const ArenaCha& hero, bool isEnemy);
    void blink();
};

}  // namespace hw
