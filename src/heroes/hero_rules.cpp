/*
 * Holds the arithmetic of heroes, which works on the records passed in and keeps no state, along
 * with two helpers that move and restart scene objects. rollHeroHit produces a raw hit, and
 * damageThroughArmor reduces one for its victim. countSetPieces builds the list that piecesWorn
 * searches.
 */
#include "heroes/hero_rules.hpp"

#include "platform/scene/world.hpp"

namespace hw {

float experienceForLevel(int level) {
    const auto base = static_cast<float>(level);
    const float cube = std::pow(base, 3.f);
    // Level 10 gives 260 + 2000 + 4000 + 1500 = 7760.
    return 0.026f * std::pow(base, 4.f) + (cube + cube) + static_cast<float>(saturatedProduct(400, level)) + 1500;
}

int combatPower(const OtherPlayerinfo& stats, int spellLevel) {
    const float skill = 1 + 0.4f * static_cast<float>(spellLevel) / 100;
    const float attack = skill * (stats.DamageSpeed + 1) * static_cast<float>(saturatedProduct(5, stats.Damage)) *
                         (stats.CriticalRate * stats.CriticalDamage + (1 - stats.CriticalRate) * stats.Proficiency) *
                         (stats.AreaRate * 0.5f * stats.AReaATK + 1) * (stats.VampireRate * 0.4f * stats.Vampire + 1);
    const float defence =
        static_cast<float>(stats.HPVALUE) * (stats.Armor + 1) * (stats.Avoidance + 1) * (stats.Resistence * 0.4f + 1);
    return toInt(attack + defence);
}

List<EquipSetEffect> countSetPieces(const List<UIItemInfo>& items) {
    List<EquipSetEffect> sets;
    for (const UIItemInfo& item : items) {
        if (item.iTEMSEST == ITEMSEST::NONE) continue;
        const auto counted = std::ranges::find(sets, item.iTEMSEST, &EquipSetEffect::iTEMSEST);
        if (counted == sets.end()) {
            sets.push_back({item.iTEMSEST, 1});
        } else {
            ++counted->Number;
        }
    }
    return sets;
}

int piecesWorn(const List<EquipSetEffect>& sets, ITEMSEST set) {
    const auto counted = std::ranges::find(sets, set, &EquipSetEffect::iTEMSEST);
    return counted == sets.end() ? 0 : counted->Number;
}

int piecesNeeded(setEffect_Timer tier) {
    constexpr std::array kTiers{kFirstSetTier, kSecondSetTier, kThirdSetTier};
    // Relies on the enum listing three tiers per set in rising order: StormWind3 has index 5, and
    // 5 % 3 = 2 picks 7 pieces.
    return kTiers[static_cast<std::size_t>(tier) % kTiers.size()];
}

DamageInfo rollHeroHit(const OtherPlayerinfo& stats) {
    const auto highest = static_cast<float>(stats.Damage);
    DamageInfo hit;
    hit.Cri = dice().value() < stats.CriticalRate;
    // Damage 200 with proficiency 0.6 rolls 120 to 200; critical damage of 2 then makes it 240 to
    // 400.
    hit.Damage = dice().range(highest * stats.Proficiency, highest);
    if (hit.Cri) hit.Damage *= stats.CriticalDamage;
    return hit;
}

float damageThroughArmor(const DamageInfo& hit, float armor, float elementArmor) {
    const float physical = hit.Damage * (1 - armor);
    // Armour does not reduce the elemental share. A hit of 100 with rate 0.2 against armour 0.3
    // does 70 + 20 = 90, but 70 once elementArmor reaches 0.2.
    return elementArmor < hit.PropertyRate ? physical + hit.Damage * hit.PropertyRate : physical;
}

Routine glide(Ref<Object> mover, Vec3 destination, float step, float interval) {
    // The mover is tested again after each wait, as it may be gone by then. With a step of 0.5 it
    // goes halfway, then all the way.
    for (float way = 0; way < 1 && mover;) {
        way += step;
        mover->setPosition(lerp(mover->position(), destination, way));
        co_await seconds(interval);
    }
}

void replay(Object& effect) {
    // Activating an object that is already active changes nothing, so it is switched off first.
    effect.setActive(false);
    effect.setActive(true);
}

}  // namespace hw
