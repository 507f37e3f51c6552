#pragma once

#include "core/spell_table.hpp"
#include "platform/scene/component.hpp"
#include "units/combat.hpp"

namespace hw {

class PlayerInfo;
class SimulArena;

/// Who owns a spell: the local hero, one whose spells only show, a realtime opponent, or the simulated one.
HW_ENUM(StateCharacter, USER, ALLY, ARENA, ARENAAUTO);
/// The extra that seven pieces of a set add to an automatic attack.
HW_ENUM(setSkill, WarriorCombo, GunnerCombo, ArcherCombo, WizzardCombo);

/// The running values of one spell object.
struct getSpell {
    float Duration = 0;
    std::string Name;            ///< of its row
    float DamageIncreasNum = 0;  ///< the extra value that its hits carry
};

/// The most that a spell of the local hero can put on an opponent that it strikes, which the opponent's game is told:
/// a push's speed, a stun's seconds and a slow's seconds. What a peer may send is held to the largest of every spell
/// in the data.
struct CrowdControlReach {
    float push = 0;
    float stunSeconds = 0;
    float slowSeconds = 0;
};

/// The base of every spell and automatic attack. Its object is a child of the caster, which binds it once
/// and fires it from a clip event.
class AbstractSpell : public Component {
public:
    // Authored.
    Ref<Object> PostEffect;  ///< belongs to the spell, but may live outside it
    float StandardDamage = 0;
    bool PosImportSpell = false;  ///< it is aimed at a target's position
    int QualityValue = 0;         ///< what its quality adds to counts, radii or seconds
    float DamageIncres = 0;       ///< extra value for each level
    float SkillActionTimes = 0;   ///< how long the cast holds its caster
    HowAnimation howAnimation = HowAnimation::WHEELWIND;
    SpellProperty spellProperty = SpellProperty::NONE;
    DeathKind kind = DeathKind::Normal;

    // Set as it is bound.
    StateCharacter Cstate = StateCharacter::USER;
    Ref<PlayerInfo> player;  ///< the owner, if that is the local hero
    Ref<AllUniOBJ> Others;   ///< any other owner
    Ref<Transform> OthersTransform;
    int Number = 0;  ///< its slot
    int Levels = 0;
    float Cooldown = 0;
    float MPCost = 0;
    float Distance = 0;  ///< from which the simulated opponent casts it
    hw::getSpell getSpell;

    void describe(Fields& fields) override;

    virtual void SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) = 0;
    /// One cast; `Player` is the caster.
    virtual void SkillAction(Ref<Transform> Player) = 0;
    /// Destroys the spell with whatever it has put into the world.
    virtual void DestroySpell();
    /// Not supported: a spell of another quality is made afresh from that quality's template.
    virtual void SkillQualityUp(UIItemQuality /*quality*/) { refuse("SkillQualityUp"); }
    virtual void SkillLevelUp(int Level) = 0;
    /// Cuts the running cast.
    virtual void SkillStop() {}
    virtual void SetEquipEffect(setSkill /*SkillEffect*/, bool /*Able*/) {}
    /// What this spell, of its kind and quality, can put on an opponent; nothing for most.
    virtual CrowdControlReach reach() const { return {}; }

    /// One hit of this spell, rolled by its owner; an empty one if it has none.
    DamageInfo FixedATK();
    /// The owner.
    Ref<Transform> getTransform() const;

protected:
    static constexpr int kEveryone = std::numeric_limits<int>::max();

    void SettingState(Ref<Transform> Me, bool Im_Enemy);
    /// The first step of every `SettingSkill`: takes the owner, the slot and what all spells copy from their row.
    void bindRow(const PlayerSpellInfo& row, int number, Ref<Transform> owner, bool isEnemy);
    /// The local player's level of this spell, whoever owns it.
    int savedLevel() const;
    void SpellDestroy() { stop(handle); }
    /// Fails an operation that this spell does not have.
    [[noreturn]] void refuse(const std::string& operation) const;

    // The owner. A class preview fires spells that were never bound, in a scene without the hub.
    Transform& caster() const { return *getTransform(); }
    bool isBound() const { return bound_; }
    /// Empty for any owner but the simulated opponent.
    Ref<SimulArena> simulatedOwner() const;
    /// The hits of any other owner are dealt on its own player's machine.
    bool dealsHits() const { return player || Cstate == StateCharacter::ARENAAUTO; }
    LayerMask foeMask() const;

    // Feedback.
    void playIfBound(const std::string& sound) const;
    void playForHero(const std::string& sound) const;
    void shakeForHero() const;

    // Hits.
    /// Nobody, for an owner whose spells only show.
    Colliders foesWithin(Vec3 center, float radius) const;
    void strike(AllUniOBJ& victim) { victim.NormalHit(FixedATK(), false); }
    void strikeFirst(const Colliders& found, int limit);
    /// Each victim is also pushed away from the spell.
    void knockFirst(const Colliders& found, int limit, float push);
    /// The same search, which shakes the hero's camera if it finds anyone.
    Colliders impactOn(Vec3 center, float radius) const;
    /// Points the particles of the spell's own object at the owner's foes, and at `obstacles`.
    void aimParticles(bool hurts, LayerMask obstacles = {}) const;

    Ref<Transform> Target;
    RoutineHandle handle;

private:
    bool bound_ = false;
};

}  // namespace hw
