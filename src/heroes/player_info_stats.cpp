// Working out the hero's stats, and the effects of its equipment sets.

#include "arena/pvp_script.hpp"
#include "backend/network_manager.hpp"
#include "core/character_stat_cal.hpp"
#include "core/costume_table.hpp"
#include "core/gamemanger.hpp"
#include "core/relic_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image.hpp"
#include "spells/abstract_spell.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

using enum setEffect_Timer;

constexpr int kLoadingAnswers = 5;
constexpr float kBaseMoveSpeed = 10;

constexpr float kButcherHeal = 0.3f;
constexpr float kButcherHealLock = 180;
constexpr float kButcherRageChance = 0.1f;
constexpr float kButcherRageStep = 0.01f;
// Ceiling for the rage: steps of 0.01 reach it after 40 successful rolls, if the timer never runs
// out in between.
constexpr float kButcherRageLimit = 0.4f;
constexpr float kButcherRageSeconds = 30;
constexpr float kStormBuff = 0.2f;
constexpr float kStormBuffSeconds = 20;
constexpr float kStormDebuff = 0.05f;
constexpr float kStormDebuffSeconds = 15;
constexpr float kExtremeResetChance = 0.2f;
constexpr float kExtremeDamage = 0.2f;
constexpr float kExtremeArmorLoss = 0.1f;
// Large enough never to run out: near 1e9 neighbouring floats are 64 apart, so taking 1 off each
// second leaves the value as it is.
constexpr float kForEver = 1e9f;

// Ties a set to its icons and its combo skill. The icons of the higher tiers must follow firstIcon
// directly in the enum, because applySet finds them by adding the tier.
struct SetRow {
    ITEMSEST set;
    setEffect_Timer firstIcon;
    bool highestIconFirst;
    setSkill combo;
};

constexpr std::array kSets{
    SetRow{ITEMSEST::ButcherSet, ButcherSet1, true, setSkill::WarriorCombo},
    SetRow{ITEMSEST::MasterofMana, MasterOfMana1, false, setSkill::WizzardCombo},
    SetRow{ITEMSEST::StormWind, StormWind1, true, setSkill::ArcherCombo},
    SetRow{ITEMSEST::ExtremeAttack, ExtremeAttack1, true, setSkill::GunnerCombo},
};

int tiersReached(int pieces) {
    // Each comparison counts as 0 or 1, so the sum is the number of tiers reached, from 0 to 3, as
    // long as the thresholds rise.
    return (pieces >= kFirstSetTier) + (pieces >= kSecondSetTier) + (pieces >= kThirdSetTier);
}

std::array<int, 5> statRelicCounts(const CostumeManager& collection) {
    using namespace RelicRow;
    const auto stack = [&](int row) -> const LightRelicsinfo& { return collection.slotRelics[row]->relicsInfo; };
    // The slots are nameless until the relics have loaded.
    if (stack(kDamage).Name.empty()) return {};
    // The order is fixed: damage, armour, health, mana, elements. Whoever reads the array goes by
    // position.
    return {stack(kDamage).Num, stack(kArmor).Num, stack(kHp).Num, stack(kMp).Num, stack(kElements).Num};
}

}  // namespace

// Rebuilds everything from gear, relics, level and traits. The order matters: set pieces are
// counted before the sets are applied, and the base values are taken after the sets but before the
// traits.
void PlayerInfo::AdjustAblitiy() {
    GM = Gamemanger::gamemanger;
    // Until all the loading answers are in, the old stats stay as they are.
    if (gateway().PlayerValue != kLoadingAnswers) return;
    UIManager& lobby = *GM->uIManager;

    IncreaseMana = Origin_IncMana + GM->getRelicsvalue(RelicRow::kManaPerSecond);
    IncreaseMana_Attack = Origin_IncManaAttack + GM->getRelicsvalue(RelicRow::kManaPerHit);
    const OtherUserAllInfo player = summary();
    equipSetEffect = countSetPieces(player.uIItemInfos);
    AutoSkillSetting();
    SettingPlayerInfo(gateway().characterStatCal->getohterPlayerInfo(player));
    // A job without a speed factor keeps the earlier speed.
    GeneralSpeed = CharacterStatCal::speedFactor(player.Job).value_or(GeneralSpeed);

    // Emptied before the sets are applied, because applySet adds the lasting mana timer again.
    setTimers.clear();
    lobby.OffSet();
    // applySet only ever switches these on, so a set that was taken off loses its effect here.
    MPCostDis = RecoverHP = false;
    for (const EquipSetEffect& worn : equipSetEffect) applySet(worn);

    // Sets change playerDetail directly, so their bonus becomes part of the base, as with the
    // damage of ExtremeAttack.
    takeBaseValues();
    applyTraits();
    PowerSum = combatPower(playerDetail, lobby.spellSaves.empty() ? 0 : lobby.spellSaves.back().skillLevel);

    ResetAttackSpeed();
    ResetMoveSpeed();
    lobby.PlayerStat();
    ARMORBUFF = 1;
    // The timers that would have ended these buffs were dropped above, so without this reset a
    // buff could stay for good.
    DAMAGEBUFF = CRIDAMAGEBUFF = 0;
    // Neither a revival nor a change of gear gives a hero its full strength in the middle of a match.
    if (GM->CurrentContent == Content::PVP && PVPSCRIPT::current && !PVPSCRIPT::current->hasResult()) GM->ChaingePVP();
}

OtherUserAllInfo PlayerInfo::summary() const {
    const CostumeManager& collection = *GM->uIManager->costumeManager;
    OtherUserAllInfo player;
    player.Level = Level;
    player.Job = GM->attriBute.Job;
    player.Relics = statRelicCounts(collection);
    const auto& parts = GM->defenceUIManager->PartInfo.Level;
    player.PartLevel.assign(parts.begin(), parts.end());
    for (const Ref<SlotItem>& slot : GM->uIManager->Equip) {
        // Empty slots are skipped, so an item's index in the summary does not tell which slot it
        // came from.
        if (slot->uIItemInfo) player.uIItemInfos.push_back(*slot->uIItemInfo);
    }
    // The name "-1" stands for no costume; the costume fields then keep their defaults.
    if (const LightCostumeInfo& costume = *collection.CurrentEqauipCostume; costume.Name != "-1") {
        player.Costume = costume.Name;
        for (const CostumeObject& part : costume.Costume) player.CostumesBool.push_back(part.isIt);
    }
    return player;
}

void PlayerInfo::applySet(const EquipSetEffect& worn) {
    const auto row = std::ranges::find(kSets, worn.iTEMSEST, &SetRow::set);
    const int tiers = tiersReached(worn.Number);
    if (row == kSets.end() || tiers == 0) return;

    for (int i = 0; i < tiers; ++i) {
        // With three tiers, the icons come in the order 2, 1, 0 for sets that show the highest
        // first, and 0, 1, 2 for the other.
        const int tier = row->highestIconFirst ? tiers - 1 - i : i;
        GM->uIManager->WatchSet(static_cast<setEffect_Timer>(toInt(row->firstIcon) + tier));
    }
    if (row->set == ITEMSEST::ButcherSet) RecoverHP = true;
    if (row->set == ITEMSEST::MasterofMana) MPCostDis = true;
    if (row->set == ITEMSEST::MasterofMana && tiers >= 2) AddEffect({MasterOfMana2, kForEver}, false);
    if (row->set == ITEMSEST::ExtremeAttack && tiers >= 2) {
        const auto plain = static_cast<float>(playerDetail.Damage);
        // At 200 damage the second tier gives 240, paid for with 0.1 of armour.
        playerDetail.Damage = toInt(plain + plain * kExtremeDamage);
        playerDetail.Armor -= kExtremeArmorLoss;
    }
    // Only the full set reaches the combo skill, and kComboSlot must hold a spell by then.
    if (tiers == 3) Spells[kComboSlot]->SetEquipEffect(row->combo, true);
}

void PlayerInfo::takeBaseValues() {
    // DamageSpeed is a bonus on top of the normal rate of 1, so 0.25 plays attacks at 1.25.
    OriginAttackSpeed = playerDetail.DamageSpeed + 1;
    OriginMoveSpeed = playerDetail.MoveSpeed + kBaseMoveSpeed;
    OriginalHP = static_cast<float>(playerDetail.HPVALUE);
    OriginalMP = playerDetail.MPVALUE;
    OriginCritical = playerDetail.CriticalRate;
    OriginDamage = playerDetail.Damage;
    OriginArmor = playerDetail.Armor;
    SecondHealth = toInt(OriginalHP * GM->getRelicsvalue(RelicRow::kRegeneration));
}

void PlayerInfo::ResetAttackSpeed() {
    animator->setFloat("AttackSpeed", OriginAttackSpeed);
}

void PlayerInfo::ResetMoveSpeed() {
    agent->speed = OriginMoveSpeed;
    // Tells a running SLOWICE not to put back the speed it remembered.
    speedWasReset_ = true;
}

const PlayerAttribute& PlayerInfo::getArmor(SpellProperty spellProperty) const {
    const List<PlayerAttribute>& entries = playerDetail.playerAttributes;
    const auto found = std::ranges::find(entries, spellProperty, &PlayerAttribute::spellProperty);
    // A property without an entry of its own falls back to the first one, so the list must not be
    // empty. The result refers into playerDetail and lasts only as long as that list is left
    // alone.
    return found == entries.end() ? entries[0] : *found;
}

float PlayerInfo::WindowgetArmor() const {
    static const List<float> kByJob{0, 2.4f, 2.2f, 2.1f, 1.95f};
    const int job = GM->attriBute.Job;
    // Level 10 with job 2 gives 10 * 2.2 = 22. A job outside the table gives 0.
    return kByJob.hasIndex(job) ? static_cast<float>(Level) * kByJob[job] : 0;
}

bool PlayerInfo::hasTrait(int number) const {
    const auto& chosen = GM->uIManager->CharacteristicList;
    return std::ranges::find(chosen, number) != chosen.end();
}

// Set effects in play

void PlayerInfo::SetItemEffect(ITEMSEST WhatSet, int EffectNumber) {
    // Effects count from 0 and tiers from 1, so effect 1 needs two tiers.
    if (tiersReached(piecesWorn(equipSetEffect, WhatSet)) <= EffectNumber) return;
    const auto fired = [&](ITEMSEST set, int effect) { return WhatSet == set && EffectNumber == effect; };

    if (fired(ITEMSEST::ButcherSet, 0)) {
        healShare(kButcherHeal);
        // Locks the heal until SettConfrim sees the 180 seconds of ButcherSet1 run out and sets
        // the flag again.
        RecoverHP = false;
        AddEffect({ButcherSet1, kButcherHealLock}, false);
    } else if (fired(ITEMSEST::ButcherSet, 1) && dice().value() < kButcherRageChance) {
        DAMAGEBUFF = std::min(DAMAGEBUFF + kButcherRageStep, kButcherRageLimit);
        // Each successful roll starts the 30 seconds afresh, so the rage grows as long as the
        // rolls keep coming.
        AddEffect({ButcherSet2, kButcherRageSeconds}, true);
    } else if (fired(ITEMSEST::StormWind, 1)) {
        DAMAGEBUFF = kStormBuff;
        // Does not restart a running timer, so setting it off again neither lengthens nor raises
        // the buff.
        AddEffect({StormWind2, kStormBuffSeconds}, false);
    } else if (fired(ITEMSEST::ExtremeAttack, 0) && dice().value() < kExtremeResetChance) {
        endRandomCooldown();
    }
}

void PlayerInfo::SetItemEffect(DefenceUnit& defenceUnit) {
    // Debuffs add up, so a unit that has one gets no other.
    if (defenceUnit.ARMORBUFF == 1 && piecesWorn(equipSetEffect, ITEMSEST::StormWind) >= kFirstSetTier)
        defenceUnit.ArmorDebuff(kStormDebuff, kStormDebuffSeconds);
}

void PlayerInfo::endRandomCooldown() {
    List<int> cooling;
    for (int slot = 0; slot < Skill_Cool.count(); ++slot) {
        if (Skill_Cool[slot] > 0) cooling.push_back(slot);
    }
    // The check for an empty list keeps the roll from indexing into nothing when no skill is
    // cooling.
    if (!cooling.empty()) makeReady(cooling[dice().range(0, cooling.count())]);
}

// Keeps at most one timer of each kind. ResetAble decides whether a repeat restarts the time or is
// ignored.
void PlayerInfo::AddEffect(SetTimer SetTimers, bool ResetAble) {
    const auto running = std::ranges::find(setTimers, SetTimers.setEffect_Timer, &SetTimer::setEffect_Timer);
    if (running == setTimers.end()) {
        setTimers.push_back(SetTimers);
    } else if (ResetAble) {
        running->Timer = SetTimers.Timer;
    }
}

// Ticks once a second for all effects together, whenever they were added, so a buff of 20 seconds
// may end up to a second early.
Routine PlayerInfo::SettConfrim() {
    for (;; co_await seconds(1)) {
        for (SetTimer& timer : setTimers) {
            const setEffect_Timer kind = timer.setEffect_Timer;
            timer.Timer -= 1;
            // Follows the mana bar each second, so the buff rises and falls with the mana left.
            if (kind == MasterOfMana2) CRIDAMAGEBUFF = BarMP->fill();
            if (timer.Timer > 0) continue;
            if (kind == StormWind2 || kind == ButcherSet2) DAMAGEBUFF = 0;
            if (kind == ButcherSet1) RecoverHP = true;
        }
        // Expired timers go only after the loop, since removing them inside it would upset the
        // iteration.
        setTimers.removeIf([](const SetTimer& timer) { return timer.Timer <= 0; });
    }
}

}  // namespace hw
