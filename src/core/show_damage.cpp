/*
 * Shows battle feedback by lending out members of fixed pools. A request goes through take, which
 * places and activates a free object, and then fills in its number or colour, or hands the bar's
 * fill to the caller. Damage requests add to the run's totals before they ask a pool, so a busy
 * pool costs only the display and not the count. Nothing here takes a member back: it is free
 * again once its object goes inactive.
 */
#include "core/show_damage.hpp"

#include "core/dropped_loot.hpp"
#include "core/gamemanger.hpp"
#include "core/pooled_feedback.hpp"
#include "platform/base/log.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image.hpp"

namespace hw {
namespace {

constexpr float kHitMarkHeight = 1.5f;
constexpr float kSparkHeight = 1.2f;
constexpr float kCurrencyHeight = 3;
constexpr float kDropEffectHeight = 1.5f;
constexpr int kBarFillChild = 1;
constexpr Color kSparkColors[] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 1}};

// These two overloads let take serve pools of objects and pools of components alike; for a
// component, its owning object tells whether it is free.
Object& objectOf(Object& member) {
    return member;
}

Object& objectOf(Component& member) {
    return member.object();
}

/// Places and activates the pool's first inactive member; null when all are busy.
template <class Member>
Member* take(const List<Ref<Member>>& pool, Vec3 point) {
    for (const Ref<Member>& member : pool) {
        Object& object = objectOf(*member);
        if (object.activeSelf()) continue;
        // The object is moved before it is activated, so whatever starts on activation already
        // sees the new place. Being active then marks it as taken, and a second request in the
        // same frame gets another member.
        object.setPosition(point);
        object.setActive(true);
        return member.get();
    }
    return nullptr;
}

void showGain(const ShowDamage::NumberPool& pool, Vec3 point, int amount) {
    // The point goes to both calls because the number places itself again, with its sideways
    // offset. Healing, gold and gems all share the plus sign of Mainheal, as in "+250".
    if (TextDamageItem* number = take(pool, point)) number->Mainheal(point, amount);
}

Ref<Image> lendBar(const ShowDamage::Pool& pool, Vec3 point) {
    const Object* bar = take(pool, point);
    return bar ? bar->child(kBarFillChild)->get<Image>() : nullptr;
}

}  // namespace

HW_COMPONENT(ShowDamage);

void ShowDamage::describe(Fields& fields) {
    HW_FIELDS(Ge_damage, Cri_damage, Ally_damage, Ally_Heal, Enemy_Heal, GOLD_TEXT, GEM_TEXT, ETCParticle, GEMParticle,
              BarHP, AllyBarHP, BloodParticle, AreaParticle, ObjectSet_anims, CritiCalHit, NoneHit, ItemParent,
              ItemSpwan, SpellSpwan, RulicsSpwan);
    HW_OPERATIONS(setMember);
}

void ShowDamage::request_Damage(Vec3 point, int damage) {
    SumDamage = saturatedSum(SumDamage, damage);
    // A hit of 0 or less is logged with its place, but it is still summed and shown.
    if (damage <= 0) Log::info("a hit of {} at ({}, {}, {})", damage, point.x, point.y, point.z);
    if (TextDamageItem* number = take(Ge_damage, point)) number->MainDamage(point, damage);
    // The mark has its own pool, so it can appear even when no number was free.
    take(NoneHit, raised(point, kHitMarkHeight));
}

void ShowDamage::request_CriDamage(Vec3 point, int damage) {
    SumDamage = saturatedSum(SumDamage, damage);
    if (TextDamageItem* number = take(Cri_damage, point)) number->CriMainDamage(point, damage);
    // The upper bound is left out of the draw: with three colours the index is 0, 1 or 2.
    const Color color = kSparkColors[dice().range(0, static_cast<int>(std::size(kSparkColors)))];
    if (ParticleSystem* spark = take(CritiCalHit, raised(point, kSparkHeight))) spark->color = color;
}

void ShowDamage::request_AllyDamage(Vec3 point, int damage) {
    AllySumDamage = saturatedSum(AllySumDamage, damage);
    if (TextDamageItem* number = take(Ally_damage, point)) number->MainDamage(point, damage);
}

void ShowDamage::Request_Miss(Vec3 point) {
    // Misses borrow from the pool for damage taken, so the two compete for free members. The
    // totals stay as they are.
    if (TextDamageItem* number = take(Ally_damage, point)) number->MissDamage(point);
}

// Draws on the same pool as Request_AllyHill, so many small heals from hits can use up the numbers
// for other healing.
void ShowDamage::Request_Vamp(Vec3 point, int heal) {
    showGain(Ally_Heal, point, heal);
}

void ShowDamage::Request_AllyHill(Vec3 point, int heal) {
    showGain(Ally_Heal, point, heal);
}

void ShowDamage::Request_EnemyHill(Vec3 point, int heal) {
    showGain(Enemy_Heal, point, heal);
}

void ShowDamage::request_GoldText(Vec3 point, int gold) {
    // The raised point is used for both the pool and the number: a drop at height 1 shows its text
    // at height 4.
    showGain(GOLD_TEXT, raised(point, kCurrencyHeight), gold);
}

void ShowDamage::request_GemText(Vec3 point, int gems) {
    showGain(GEM_TEXT, raised(point, kCurrencyHeight), gems);
}

Ref<Image> ShowDamage::Request_HPBar(Vec3 point) {
    return lendBar(BarHP, point);
}

Ref<Image> ShowDamage::Request_HPBarAlly(Vec3 point) {
    return lendBar(AllyBarHP, point);
}

void ShowDamage::Request_Blood(Vec3 point) {
    take(BloodParticle, point);
}

void ShowDamage::Request_AreaParticle(Vec3 point) {
    take(AreaParticle, point);
}

void ShowDamage::Request_TowerBoom(Vec3 point) {
    showDeathEffect(point, "BoomSlime");
}

void ShowDamage::Request_AnimsDeath(Vec3 point, std::string_view unitName) {
    showDeathEffect(point, unitName);
    // Blood appears even if the unit has no death effect of its own.
    Request_Blood(point);
}

void ShowDamage::showDeathEffect(Vec3 point, std::string_view name) {
    for (const ObjectSet& effects : ObjectSet_anims) {
        // The first set that lists the name decides. If its pool is busy the effect is dropped
        // without trying later sets, and the warning below is only for names that no set lists.
        if (!effects.units.contains(name)) continue;
        take(effects.pool, point);
        return;
    }
    Log::warn("no death effect for \"{}\"", name);
}

void ShowDamage::SpwanETC(Vec3 point) {
    // This call does not depend on the pool: it is made even when no particle is free to show the
    // drop.
    hub().getGeneral("ITEMREINFORCE");
    take(ETCParticle, raised(point, kDropEffectHeight));
}

void ShowDamage::SpwanGem(Vec3 point) {
    hub().getGeneral("GEM");
    take(GEMParticle, raised(point, kDropEffectHeight));
}

}  // namespace hw
