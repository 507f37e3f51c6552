/*
 * Works out another player's battle stats from level, job, items, costume, parts and relics. Every
 * step adds to the shared playerDetail, so the order counts: the job's values are assigned first,
 * the flat bonuses are added to them, and relics then multiply the totals. Armour stays in points
 * until the end, when it becomes a share of damage removed.
 */
#include "core/character_stat_cal.hpp"

#include "core/costume_table.hpp"
#include "core/equipment_parts.hpp"
#include "core/relic_table.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

/// A job's base values; the first three grow with the level.
struct JobBase {
    float damage, armor, hpSlope;
    // Scales only the part of health that grows with the level; hpBase is added whole.
    float hpShare;
    int hpBase;
    float criticalRate, criticalDamage, mp, proficiency, speed;
};

const List<JobBase> kJobs{
    {11.2f, 2.4f, 165, 0.65f, 350, 0.07f, 1.3f, 150, 0.6f, 0.8f},       // warrior
    {7.5f, 2.2f, 105.79f, 0.5f, 147, 0.1f, 1.35f, 170, 0.5f, 0.9f},     // archer
    {5.8f, 2.1f, 105.79f, 0.55f, 147, 0.065f, 1.3f, 180, 0.45f, 0.7f},  // gunner
    {8.3f, 1.95f, 105.79f, 0.45f, 147, 0.05f, 1.5f, 220, 0.45f, 1.0f},  // wizard
};

// Jobs count from 1, so job 1 is the first row; other numbers outside the table give null, which
// callers must check.
const JobBase* baseOf(int job) {
    return job >= 1 && job <= kJobs.count() ? &kJobs[job - 1] : nullptr;
}

/// In the order of the elemental abilities, which is not that of the elements.
const List<SpellProperty> kAbilityElements{SpellProperty::DARK, SpellProperty::LIGHT, SpellProperty::FIRE,
                                           SpellProperty::ICE,  SpellProperty::ELE,   SpellProperty::POISON};
// Elemental points become a fraction: 750 points add 0.1.
constexpr float kElementalPointsPerWhole = 7500;
constexpr float kGainPerReinforcement = 0.1f;

// The sum saturates, so a huge bonus stops at the limit of int and does not wrap round.
void addWhole(int& stat, float value) {
    stat = saturatedSum(stat, toInt(value));
}

/// Armour points as the share of damage removed, which rises toward 0.9.
float damageReduction(float armor) {
    // No armour removes nothing, and 5000 points give (1 - 1/2.7182) * 0.9, about 0.57. However
    // high the armour, the share does not pass 0.9.
    return (1 - std::pow(2.7182f, -0.0002f * armor)) * 0.9f;
}

}  // namespace

HW_COMPONENT(CharacterStatCal);

void CharacterStatCal::describe(Fields& fields) {
    HW_FIELDS(costumeDatabase, relicsDatabase);
}

// The result is a reference to the member that the next call resets, so copy it if it must last
// longer.
OtherPlayerinfo& CharacterStatCal::getohterPlayerInfo(const OtherUserAllInfo& player) {
    ResetDetatil();
    Job = player.Job;
    Tribe = player.Tribe;
    Gender = player.Gender;
    JobValue(player.Level);
    for (const UIItemInfo& item : player.uIItemInfos) addItem(item);
    addCostume(player);
    addParts(player.PartLevel);
    addRelics(player.Relics);

    // The first entry carries the sum of all resistances.
    List<PlayerAttribute>& elements = playerDetail.playerAttributes;
    for (int i = 1; i < elements.count(); ++i) elements[0].Armor += elements[i].Armor;
    // Has to come last: bonuses and relics work on armour points, and would be meaningless on the
    // share.
    playerDetail.Armor = damageReduction(playerDetail.Armor);
    return playerDetail;
}

std::optional<float> CharacterStatCal::speedFactor(int job) {
    const JobBase* base = baseOf(job);
    return base ? std::optional(base->speed) : std::nullopt;
}

void CharacterStatCal::ResetDetatil() {
    playerDetail = {};
}

void CharacterStatCal::JobValue(int level) {
    const JobBase* base = baseOf(Job);
    // An unknown job keeps the reset values, and the later steps still add to them.
    if (!base) return;
    const auto l = static_cast<float>(level);
    playerDetail.Damage = toInt(base->damage * l);
    playerDetail.Armor = base->armor * l;
    playerDetail.CriticalRate = base->criticalRate;
    playerDetail.CriticalDamage = base->criticalDamage;
    // For a warrior of level 10 the bracket is 1650 + 49.82; times 0.65 that is about 1104.9, made
    // whole before 350 is added.
    playerDetail.HPVALUE = saturatedSum(toInt((base->hpSlope * l + 0.4982f * l * l) * base->hpShare), base->hpBase);
    playerDetail.MPVALUE = base->mp;
    playerDetail.Proficiency = base->proficiency;
}

void CharacterStatCal::MAbility(MainAbility ability, float value) {
    switch (ability) {
        case MainAbility::DAMAGE: addWhole(playerDetail.Damage, value); break;
        case MainAbility::ARMOR: playerDetail.Armor += value; break;
        case MainAbility::HPVALUE: addWhole(playerDetail.HPVALUE, value); break;
        // Mana is a float, but its bonus is made whole first: 12.4 adds 12. Armour keeps its
        // fraction.
        case MainAbility::MPVALUE: playerDetail.MPVALUE += static_cast<float>(toInt(value)); break;
    }
}

void CharacterStatCal::SecondAlibity(SecondaryAbility ability, float value) {
    using enum SecondaryAbility;
    OtherPlayerinfo& stats = playerDetail;
    // The distance from the first ability of a group picks the element: the third one, at distance
    // 2, is FIRE. Attack and armour abilities must therefore both follow the order of
    // kAbilityElements without gaps.
    const auto element = [&](SecondaryAbility first) -> PlayerAttribute& {
        return stats.attribute(kAbilityElements[toInt(ability) - toInt(first)]);
    };
    switch (ability) {
        // Most values come as percentages and are kept as fractions, so 15 adds 0.15. Movement
        // speed is divided by 10 instead, and resistance is added as it is.
        case ATTACKSPEED: stats.DamageSpeed += value / 100; break;
        case MOVESPEED: stats.MoveSpeed += value / 10; break;
        case PROFICIENCY: stats.Proficiency += value / 100; break;
        case FLEXIBILITY: stats.flexibility += value / 100; break;
        case AVOIDANCE: stats.Avoidance += value / 100; break;
        case CRITICALRATE: stats.CriticalRate += value / 100; break;
        case CRITICALDAMAGE: stats.CriticalDamage += value / 100; break;
        case VAMPIRERATE: stats.VampireRate += value / 100; break;
        case VAMPIREVOLUME: stats.Vampire += value / 100; break;
        case AREARATE: stats.AreaRate += value / 100; break;
        case AREAATK: stats.AReaATK += value / 100; break;
        case RESISTANCE: stats.Resistence += value; break;
        default:
            // An ability that has no case and lies in neither elemental range changes nothing.
            if (ability >= DARKATK && ability <= POISONATK) element(DARKATK).Damage += value / kElementalPointsPerWhole;
            if (ability >= DARKARMOR && ability <= POISONARMOR)
                element(DARKARMOR).Armor += value / kElementalPointsPerWhole;
    }
}

void CharacterStatCal::addItem(const UIItemInfo& item) {
    // Each reinforcement adds a tenth of the main value: with a performance of 1 and three
    // reinforcements, 200 becomes 260.
    const float factor = item.Main.ItemPerformance + static_cast<float>(item.Reinforce) * kGainPerReinforcement;
    MAbility(item.Main.Main, static_cast<float>(item.Main.Value) * factor);
    for (const SCONDARYAB& ability : item.SECOND) SecondAlibity(ability.second, ability.effectiveValue());

    // Items outside a set have given their stats by now and are only left out of the tally.
    if (item.iTEMSEST == ITEMSEST::NONE) return;
    List<EquipSetEffect>& tally = playerDetail.equipSetEffect;
    // The tally has one line for each set, so two pieces of the same set make one line with the
    // number 2.
    const auto line = std::ranges::find(tally, item.iTEMSEST, &EquipSetEffect::iTEMSEST);
    if (line == tally.end()) {
        tally.push_back({item.iTEMSEST, 1});
    } else {
        ++line->Number;
    }
}

void CharacterStatCal::addCostume(const OtherUserAllInfo& player) {
    const CostumeInfo* costume = costumeDatabase->Get(player.Costume);
    if (!costume) return;
    const auto owned = std::count(player.CostumesBool.begin(), player.CostumesBool.end(), true);
    for (const SetItem& bonus : costume->SetEffect) {
        // Thresholds add up: with bonuses at 2 and 4 parts, three owned parts give the first and
        // four give both.
        if (bonus.Nums <= owned) SecondAlibity(bonus.ability, static_cast<float>(bonus.Values));
    }
}

void CharacterStatCal::addParts(const List<int>& levels) {
    for (int part = 0; part < kEquipmentPartCount; ++part) {
        const MainAbility ability = abilityOfPart(part);
        // The list may be shorter than the number of parts; a missing level counts as 0.
        const float bonus = bonusOfPart(part, levels.hasIndex(part) ? levels[part] : 0);
        // Unlike an item's mana, a part's keeps its fraction.
        if (ability == MainAbility::MPVALUE) {
            playerDetail.MPVALUE += bonus;
        } else {
            MAbility(ability, bonus);
        }
    }
}

void CharacterStatCal::addRelics(const std::array<int, 5>& counts) {
    // The counts are stored in exactly this order.
    const auto [damage, armor, hp, mp, elements] = counts;
    const auto worth = [this](int row) { return relicsDatabase->Get(row).AblityValue; };
    // Multiplied as whole numbers, in a double so that they cannot overflow.
    const auto times = [](int stat, int count) { return static_cast<float>(static_cast<double>(stat) * count); };
    OtherPlayerinfo& stats = playerDetail;
    // All four gains are taken from the totals before any is added, so a relic does not multiply
    // its own gain. With 1000 damage and five relics worth 0.01 each, the gain is 50.
    stats.RelicsDamage = times(stats.Damage, damage) * worth(RelicRow::kDamage);
    stats.RelicsArmor = stats.Armor * static_cast<float>(armor) * worth(RelicRow::kArmor);
    stats.RelicsHp = times(stats.HPVALUE, hp) * worth(RelicRow::kHp);
    stats.RelicsMp = stats.MPVALUE * static_cast<float>(mp) * worth(RelicRow::kMp);
    MAbility(MainAbility::DAMAGE, stats.RelicsDamage);
    MAbility(MainAbility::ARMOR, stats.RelicsArmor);
    MAbility(MainAbility::HPVALUE, stats.RelicsHp);
    MAbility(MainAbility::MPVALUE, stats.RelicsMp);

    AttriButeValue = static_cast<float>(elements) * worth(RelicRow::kElements);
    // Raises elemental damage only: at an AttriButeValue of 0.1, 0.2 becomes 0.22. An element
    // without damage stays at 0, and resistances are untouched.
    for (PlayerAttribute& element : stats.playerAttributes) element.Damage += element.Damage * AttriButeValue;
}

}  // namespace hw
