#pragma once

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "spells/abstract_spell.hpp"
#include "support/game/game_test.hpp"

namespace hw {

/// An enemy that stands still and remembers what struck it.
class TrainingDummy : public Component, public AllUniOBJ {
public:
    List<DamageInfo> hits;

    void onParticleHit(Object& emitter) override;
    float NormalHit(const DamageInfo& hit, bool Vamp) override;
    DamageInfo getDamage(SpellProperty, DeathKind, float Value) override { return {.Damage = Value, .Who = {}}; }
    void NuckBackMethod(float, Vec3) override {}
    void getHeal(const HealInfo&) override {}
    void StunAttack(const DamageInfo&, float) override {}
    void SlowAttaCk(const DamageInfo&, float, float) override {}
    void DestroyObject() override {}
    void ResetObject() override {}
    void DotDam(SharedDot) override {}
    float getHP() override { return 1; }
    std::string getName() override { return "Warrior"; }
};

/// A spell that only counts its casts.
class CountingSpell : public AbstractSpell {
public:
    int casts = 0;
    std::optional<setSkill> extra;

    void SettingSkill(const PlayerSpellInfo& row, int number, Ref<Transform> owner, bool isEnemy) override {
        bindRow(row, number, owner, isEnemy);
    }
    void SkillAction(Ref<Transform>) override { ++casts; }
    void DestroySpell() override { destroy(object()); }
    void SkillLevelUp(int level) override { Levels = level; }
    void SkillStop() override {}
    void SetEquipEffect(setSkill effect, bool) override { extra = effect; }
};

/// A hero under the player's control in the main scene, with counting spells: the first button's costs 100 MP
/// and cools for 5 s.
class HeroTest : public GameTest {
protected:
    void start(Job job);
    /// Round numbers and no chance: 100 damage a hit, 1000 HP, 200 MP, no armour and no regeneration.
    void usePlainStats();
    /// Wears so many pieces of a set, and nothing else.
    void wear(ITEMSEST set, int pieces);
    void chooseTraits(List<int> traits);
    /// At an offset from the hero, who starts facing +z.
    Ref<TrainingDummy> dummyAt(Vec3 offset);

    static PlayerInfo& hero() { return *hub().playerInfo; }
    static PlayerDetailInfo& stats() { return hero().playerDetail; }
    static CountingSpell& spell(int slot) { return *hero().Spells[slot].as<CountingSpell>(); }
    static DamageInfo blow(float damage) { return {.Damage = damage, .Who = {}}; }

private:
    void useCountingSpells(Job job);
};

}  // namespace hw
