// The spell slots, casting, cool-downs and the potion.

#include "core/gamemanger.hpp"
#include "core/relic_table.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"
#include "spells/abstract_spell.hpp"

namespace hw {
namespace {

// Factor on the cost while MPCostDis is set: a spell of 50 MP then takes 40.
constexpr float kManaSetCost = 0.8f;
constexpr float kCooldownStep = 0.1f;
constexpr float kPotionHeal = 0.3f;
constexpr float kDrinkSeconds = 1;
constexpr Color kCoolingColor{0, 0, 0};

Object& spellButton(int slot) {
    return *hub().CoolTimeImage[slot]->object().parent();
}

void triggerButton(int slot, std::string_view trigger) {
    if (const Ref<Animator> animator = spellButton(slot).get<Animator>()) animator->setTrigger(trigger);
}

}  // namespace

// The list must hold an entry for each of the chosen slots. Every old spell is destroyed before
// its new row is looked at, so a row outside the table, such as -1, leaves the slot empty.
void PlayerInfo::PlayerInit(const List<int>& selectSpell) {
    GM = Gamemanger::gamemanger;
    const auto& rows = GM->getPSpell()->spells;
    for (int slot = 0; slot < kComboSlot; ++slot) {
        if (const Ref<AbstractSpell> old = std::exchange(Spells[slot], nullptr)) old->DestroySpell();
        const int row = selectSpell[slot];
        if (!rows.hasIndex(row)) continue;
        MaxSkill_Cool[slot] = rows[row].Cooldown;
        // A newly chosen spell starts ready, whatever its predecessor still had to wait. The test
        // spares slots that are ready already a second "Active" trigger.
        if (Skill_Cool[slot] > 0) makeReady(slot);
        Spells[slot] = makeSpell(row, slot);
        Spells[slot]->Levels = GM->uIManager->spellSaves[row].skillLevel;
    }
}

Ref<AbstractSpell> PlayerInfo::makeSpell(int row, int slot) {
    const PlayerSpellInfo& info = GM->getPSpell()->spells[row];
    const int saved = toInt(GM->uIManager->spellSaves[row].SpellQuality);
    // A saved quality for which the table has no object falls back to the first: with objects 0 to
    // 2, a saved 3 gives 0. Each row therefore needs at least one object.
    const int quality = info.skillObject.hasIndex(saved) ? saved : 0;
    const Ref<AbstractSpell> spell = instantiate(info.skillObject[quality], object())->get<AbstractSpell>();
    spell->SettingSkill(info, slot, transform(), false);
    return spell;
}

void PlayerInfo::bindAutoAttack(std::string sound, float range) {
    ATTACK_SOUND = std::move(sound);
    AttackRange = range;
    if (Spells[kComboSlot]) {
        Spells[kComboSlot]->DestroySpell();
        Gamemanger::Systemtheorem();
    }
    Spells[kComboSlot] = makeSpell(0, kComboSlot);
    // The agent halts well inside the reach at which AutoDefence strikes. For a range of 10 it
    // stops at 8, while PowRange is 150, a distance of about 12.2, so a chase does not end short
    // of a blow.
    agent->stoppingDistance = range * 0.8f;
    PowRange = range * range * 1.5f;
}

void PlayerInfo::ChangeUpgrade(const std::string& Name, int level) {
    // Looks through all the slots, the automatic attack's included, and stops at the first spell
    // of that name. A spell that sits in no slot is left alone.
    for (const Ref<AbstractSpell>& spell : Spells) {
        if (spell && spell->getSpell.Name == Name) return spell->SkillLevelUp(level);
    }
}

// Casting

std::string PlayerInfo::whyNotCast(int n) const {
    // Being held outranks a lack of mana, and it is the one reason that applies to the combo slot,
    // which costs no MP. An empty slot gives no reason here; ActiveSkill turns it away itself.
    if (!SkillAble()) return term("Mezzing");
    if (n != kComboSlot && Spells[n] && playerDetail.MPVALUE < manaCost(n)) return term("SHORTMANA");
    return {};
}

/// A spell button looks ready only while its spell could be cast; greyed, it takes no press.
void PlayerInfo::showCastable() {
    for (int slot = 0; slot < Skill_Cool.count(); ++slot) {
        if (const Ref<Button> button = spellButton(slot).get<Button>()) button->interactable = whyNotCast(slot).empty();
    }
    // So does the move's, while it recharges or the hero is held.
    if (const Ref<Button> move = GM->uIManager->MoveButton) move->interactable = whyNoMoveSkill().empty();
}

// A dead or busy hero, an empty slot and a cooling spell are refused silently; being held or short
// of mana is explained to the player. True means only that GoSpell has begun, as MP and cool-down
// are charged there, after the network wait.
bool PlayerInfo::ActiveSkill(int n) {
    if (isDeath || SkillAction || !Spells[n]) return false;
    if (!SkillAble()) {
        GM->refuseSaying(whyNotCast(n));
        return false;
    }
    if (n == kComboSlot) {
        if (isOnline()) Realtime->PlayerSendRotation(transform().eulerAngles(), HeroCue::kComboSkill);
        if (aimsComboSkill()) AutoTargetting();
    } else {
        if (Skill_Cool[n] > 0) return false;
        if (const std::string why = whyNotCast(n); !why.empty()) {
            GM->refuseSaying(why);
            return false;
        }
        announceCast(n);
        triggerButton(n, "InActive");
    }
    // Set before the routine runs, so that a second press during its network wait is refused.
    SkillAction = true;
    SpellHandler = run(GoSpell(n));
    return true;
}

float PlayerInfo::manaCost(int slot) const {
    return Spells[slot]->MPCost * (MPCostDis ? kManaSetCost : 1);
}

void PlayerInfo::announceCast(int slot) {
    if (!Spells[slot]->PosImportSpell) return sendCue(slot);
    // The target has to be settled before it is sent. If there is none, the hero's own transform
    // goes out in its place.
    getSpell_Target();
    if (isOnline()) Realtime->SendTargetSpell(SpellTargetPos ? SpellTargetPos : Ref<Transform>(transform()), slot);
}

Routine PlayerInfo::GoSpell(int n) {
    co_await seconds(isOnline() ? Realtime->RatencyValue : 0);
    // The lobby may have emptied the slot meanwhile.
    if (const Ref<AbstractSpell> spell = Spells[n]) {
        onCast(n);
        animator->setLayerWeight(kAttackLayer, 0);
        // SkillPlay, called by a clip event, reads CurrentSkill, so it must be set before the
        // animation is triggered.
        CurrentSkill = n;
        payFor(n);
        AniMatorManager(enumName(spell->howAnimation));
        co_await seconds(spell->SkillActionTimes);
    }
    SetItemEffect(ITEMSEST::ExtremeAttack, 0);
    SetItemEffect(ITEMSEST::StormWind, 1);
    // Stands outside the test for an emptied slot, because SkillAction would otherwise stay set
    // and block every later spell and potion.
    endAction();
}

// The combo skill is paid for with the whole stack, other spells with MP and a cool-down. The MP
// comes from manaCost, as in whyNotCast, so the price checked is worked out like the price paid.
void PlayerInfo::payFor(int slot) {
    if (slot == kComboSlot) {
        ComboStack = 0;
        for (const Ref<Image>& light : GM->ComboStackImage) light->object().setActive(false);
        GM->uIManager->BUTTON_COMSKILL->setActive(false);
        return;
    }
    playerDetail.MPVALUE -= manaCost(slot);
    Skill_Cool[slot] = MaxSkill_Cool[slot];
    // With no cool-down the slot is ready at once, and makeReady's "Active" trigger follows the
    // "InActive" one that ActiveSkill sent.
    if (Skill_Cool[slot] <= 0) return makeReady(slot);
    GM->CoolTimeImage[slot]->setFill(0);
    spellButton(slot).get<Image>()->color = kCoolingColor;
}

void PlayerInfo::endAction() {
    SkillAction = AttackBool = false;
    resumeHeldAttack();
}

void PlayerInfo::SkillPlay() {
    // The slot may have been emptied between the cast and this clip event.
    if (Spells[CurrentSkill]) Spells[CurrentSkill]->SkillAction(transform());
}

// Needs bindAutoAttack to have filled the combo slot. The spell's object is switched on before it
// acts, and SkillStop switches it off again.
void PlayerInfo::AutoSkillMethod(int /*Particle*/) {
    GM->getSpellFX(ATTACK_SOUND);
    Spells[kComboSlot]->object().setActive(true);
    Spells[kComboSlot]->SkillAction(transform());
}

void PlayerInfo::SkillStop() {
    if (Spells[kComboSlot]) Spells[kComboSlot]->object().setActive(false);
}

// Cool-downs

Routine PlayerInfo::SkillCoolTime() {
    for (;; co_await seconds(kCooldownStep)) {
        for (int slot = 0; slot < Skill_Cool.count(); ++slot) {
            float& left = Skill_Cool[slot];
            if (left <= 0) {
                GM->CoolTimeText[slot]->setText("");
            } else if (left -= kCooldownStep; left <= 0) {
                makeReady(slot);
            } else {
                GM->CoolTimeText[slot]->setText(formatFixed(left, 1));
                // With 5.9 of 8 seconds left the fill is about 0.26. The division is sound because
                // a running cool-down began at this maximum, above 0.
                GM->CoolTimeImage[slot]->setFill(1 - left / MaxSkill_Cool[slot]);
                spellButton(slot).get<Image>()->color = kCoolingColor;
            }
        }
        // Repeated each tick because mana and crowd control change the answer while no cool-down
        // does.
        showCastable();
        GM->PotionCool->setFill(PotionCool > 0 ? Potion_30 / PotionCool : 1);
        // The potion counts up to PotionCool, whereas the spells count down to 0.
        Potion_30 = std::min(Potion_30 + kCooldownStep, PotionCool);
    }
}

void PlayerInfo::makeReady(int slot) {
    Skill_Cool[slot] = 0;
    GM->CoolTimeText[slot]->setText("");
    GM->CoolTimeImage[slot]->setFill(1);
    spellButton(slot).get<Image>()->color = Color();
    triggerButton(slot, "Active");
}

// The potion

void PlayerInfo::PotionPlay() {
    if (isDeath || SkillAction || Potion_30 < PotionCool) return;
    SkillAction = true;
    PotionHandle = run(PotionAnims());
    GM->getGeneral("POTION");
    Potion_30 = 0;
    // The relic's share adds to the base: 0.05 on top of 0.3 heals 35% of the maximum. The heal
    // comes at once and does not wait for the drinking animation.
    healShare(GM->getRelicsvalue(RelicRow::kPotionHeal) + kPotionHeal);
}

Routine PlayerInfo::PotionAnims() {
    if (isOnline()) {
        co_await seconds(Realtime->RatencyValue);
        sendCue(HeroCue::kPotion);
    }
    AniMatorManager("DRINK");
    co_await seconds(kDrinkSeconds);
    AniMatorManager("Idle");
    agent->setEnabled(true);
    endAction();
}

}  // namespace hw
