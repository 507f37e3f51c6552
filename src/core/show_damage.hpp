#pragma once

#include "core/save_reward.hpp"
#include "core/stage_table.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class DroppedGear;
class ParticleSystem;
class TextDamageItem;
enum class Content;

/// The kind of a cleared Infinity stage.
HW_ENUM(InfinityPart, NamedsKill, BossKill, StatusDefence, AllKill);

/// The label template of one quality.
struct SpwanItems {
    Ref<DroppedGear> Items;
    UIItemQuality quality = UIItemQuality::Poor;
    HW_RECORD(SpwanItems, Items, quality);
};

struct ItemSpwan {
    Rows<SpwanItems> spwanItems;
    HW_RECORD(ItemSpwan, spwanItems);
};

/// The battle canvas. It shows every number, bar and hit effect from fixed pools, rolls what the fallen
/// drop, keeps the run's rewards and credits them at its end.
class ShowDamage : public Component {
public:
    /// A member is free while its object is inactive; a request that finds none free is dropped.
    using Pool = List<Ref<Object>>;
    using NumberPool = List<Ref<TextDamageItem>>;
    /// A pool of death effects and the names of the units that share it.
    struct ObjectSet {
        Pool pool;
        List<std::string> units;
        HW_RECORD(ObjectSet, pool, units);
    };

    NumberPool Ge_damage, Cri_damage, Ally_damage, Ally_Heal, Enemy_Heal, GOLD_TEXT, GEM_TEXT;
    Pool ETCParticle, GEMParticle, BloodParticle, AreaParticle, NoneHit;
    Pool BarHP, AllyBarHP;  ///< child 0 of a bar is its background, child 1 its fill
    List<Ref<ParticleSystem>> CritiCalHit;
    List<ObjectSet> ObjectSet_anims;  ///< "BoomSlime" is also the tower blast
    Ref<Object> ItemParent;
    hw::ItemSpwan ItemSpwan, SpellSpwan;
    Ref<DroppedGear> RulicsSpwan;

    /// The factors that a roll can give an ability.
    static inline const List<float> RandomVs{0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.9f, 0.95f, 1.0f};

    HuntRootAble huntRootAble;  ///< the loot of the chosen hunt level
    // Of the running run.
    List<SaveReward> saveRewards;
    int SumDamage = 0;      ///< dealt to enemies
    int AllySumDamage = 0;  ///< taken by the hero and allies
    int MaxItems = 0;       ///< hunt items and relics rolled
    int MaxGems = 0;        ///< gems from wave kills
    int Relicsgold = 0;     ///< the relics' share of the last gold drop

    void describe(Fields& fields) override;

    // Feedback, at points of the world (show_damage.cpp).
    void request_Damage(Vec3 point, int damage);
    void request_CriDamage(Vec3 point, int damage);
    void request_AllyDamage(Vec3 point, int damage);
    void Request_Miss(Vec3 point);
    void Request_Vamp(Vec3 point, int heal);
    void Request_AllyHill(Vec3 point, int heal);
    void Request_EnemyHill(Vec3 point, int heal);
    void request_GoldText(Vec3 point, int gold);
    void request_GemText(Vec3 point, int gems);
    /// Lends a bar and returns its fill, or nothing when all are busy. The caller hides the fill's parent when done.
    Ref<Image> Request_HPBar(Vec3 point);
    Ref<Image> Request_HPBarAlly(Vec3 point);
    void Request_Blood(Vec3 point);
    void Request_AreaParticle(Vec3 point);
    void Request_TowerBoom(Vec3 point);
    void Request_AnimsDeath(Vec3 point, std::string_view unitName);
    void SpwanETC(Vec3 point);
    void SpwanGem(Vec3 point);

    // Drops (show_damage_drops.cpp). Kind 0 is a common monster, 1 an elite and 2 a boss.
    void Request_Wave(Vec3 point, int level, int kind);
    void Request_HUNT(Vec3 point, int level, int kind);
    void RequestBoss(Vec3 point, int bossValue);
    void Request_Infinity(InfinityPart part);
    /// An item of that slot, at least as good as the difficulty promises if the hero's level allows.
    void SpwanQualityItem(Vec3 point, ItemType type);
    void SpwanQualityItem(Vec3 point);
    void JustItemInfininity(Vec3 point, UIItemQuality quality, ItemType type);
    /// The best item quality that the hero's level allows.
    UIItemQuality MaxAble() const;
    ItemType PartRandom() const;
    /// Shows the label of a drop; `what` is "ITEM", "SPELL" or else a relic.
    void SwpanItem(Vec3 point, UIItemQuality quality, std::string_view what, std::string text);

    // The run's rewards (show_damage_rewards.cpp).
    /// Materials of one name add up; a second relic of one name is not recorded.
    void ConfirmResource(Resource kind, std::string name, int count);
    void ConfirmResource(Resource kind, UIItemInfo item);
    void ConfirmResource(Resource kind, int spell, SpellSave state);
    void ConfirmResource(Resource kind, int costume, int part);
    List<SaveReward>& GetSaveReward() { return saveRewards; }
    void ResetReward() { saveRewards.clear(); }
    void ExpUP(int experience);
    /// Credits the run and starts a fresh one. On a loss the result window has already halved the gold.
    void ResetResource(bool lost, Content content);
    /// Records a random relic ("RULICS") or costume part ("COSTUME").
    void setMember(std::string kind);

    // Secondary abilities (show_damage_abilities.cpp). Each roll reseeds the dice from the clock.
    /// As many abilities as the quality's number.
    static List<SCONDARYAB> ReturnItem(UIItemQuality quality, ItemType type);
    static List<SCONDARYAB> WeaponReturnItem(UIItemQuality quality, WeaponType type);
    /// Three fresh abilities, without those of the slot that the item already holds twice.
    static List<SCONDARYAB> ItemAdjust(UIItemQuality quality, ItemType type, const List<SCONDARYAB>& held);
    static List<SecondaryAbility> WhatSecondAblity(ItemType type, int count);
    static List<SecondaryAbility> WhatSecondAblity(WeaponType type, int count);
    static float SecondAblityString(SecondaryAbility ability, int quality);
    /// One of `RandomVs`, from position `lowest` up.
    static float rollPerformance(int lowest = 0);

private:
    void showDeathEffect(Vec3 point, std::string_view name);
    void dropGold(Vec3 point, int base, std::optional<float> difficultyFactor);
    void showGem(Vec3 point);
    void dropHuntItem(Vec3 point);
    void dropItem(Vec3 point, UIItemQuality quality, ItemType type, int lowestPerformance);
    void dropRelic(const std::string& name);
    void dropSpell();
    void award(const std::string& material, int count);

    /// Of gold and experience, while their event is on.
    static constexpr float kEventFactor = 1.5f;

    List<Ref<DroppedGear>> ItemPoor, SpellPoor, RulicsPoor;  ///< the labels made so far
};

}  // namespace hw
