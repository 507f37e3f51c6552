/*
 * Builds the puppet of another player's hero and plays the codes that arrive for it. `dress` sets
 * looks, gear and spells and then raises `ReadySetting`, without which every `AnimationPlay` is
 * ignored. Those methods set animator triggers and remember the slot or step in
 * `CurrentSpellNumber` and `CurrentObj`. The clip events `SkillPlay` and `GeneralAttack` read
 * these later to fire the matching spell or effect. `DestroySpell` lowers the flag again and lets
 * the spells go.
 */
#include "realtime/avatar.hpp"

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/spell_table.hpp"
#include "heroes/hero_records.hpp"
#include "heroes/hero_rules.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/text.hpp"
#include "spells/abstract_spell.hpp"
#include "town/charater.hpp"
#include "town/create_character.hpp"

namespace hw {

namespace {

// Codes that no hero sends, but that an avatar understands.
constexpr int kStopComboSkill = -1;
constexpr int kStopAttacking = 100;

/// Null for a code that is not simply a trigger.
const char* triggerOf(int cue) {
    switch (cue) {
        case HeroCue::kIdle:
        case kStopAttacking: return "Idle";
        case HeroCue::kScreamIdle: return "ScreamIdle";
        case HeroCue::kScreamRun: return "ScreamRun";
        case HeroCue::kStun: return "Stun";
        case HeroCue::kTumble: return "MOVESKILL";
        case HeroCue::kPotion: return "DRINK";
        case HeroCue::kDeath: return "DEATH";
        default: return nullptr;
    }
}

struct LearnedSpell {
    int level = 0;
    int quality = 0;
};

/// Zero for what is missing or unreadable.
LearnedSpell learned(const ArenaCha& hero, int row) {
    if (!hero.Spell.hasIndex(row)) return {};
    constexpr int kHighestLevel = 100;
    // The added ":0" ensures a second number: "7" is read as level 7 and quality 0, while in "7:2"
    // the extra zero is a third number that nobody reads.
    const std::vector<int> numbers = splitInts(hero.Spell[row] + ":0", ':');
    // A level of 250 counts as 100. The quality is limited in `makeSpell`, where the number of
    // variants is known.
    return {std::clamp(numbers[0], 0, kHighestLevel), numbers[1]};
}

void wearGear(const ArenaCha& hero, Ref<Charater> model) {
    UIManager& lobby = *hub().uIManager;
    const CharacterAttriBute& looks = hero.AttriBute;
    if (const UIItemInfo* weapon = lobby.EquipmentDatabase->GetByName(hero.Weapon))
        lobby.ArenaEnemy(weapon->Description, weaponOfJob(looks.Job), model, looks.Gender, looks.Tribe);
    if (const CostumeInfo* costume = lobby.costumeManager->costumeDatabase->Get(hero.Costume)) {
        // One flag for each part of the costume, all set, so that no part is left out.
        const List<bool> everyPart(costume->Costume.size(), true);
        lobby.costumeManager->ArenaEquipCostume(looks.Gender, looks.Tribe, model, costume->Deep(everyPart));
    }
}

}  // namespace

void Avatar::describe(Fields& fields) {
    HW_FIELDS(GeneralObjs, BlinkSkill, _animator, nameTag);
    HW_OPERATIONS(GeneralAttack, GeneralEnd, SkillPlay, AutoSkillMethod);
}

void Avatar::dress(const ArenaCha& hero, bool isEnemy) {
    Mypeer = hero.Peer;
    Job = hero.AttriBute.Job;
    Gender = hero.AttriBute.Gender;
    Tribe = hero.AttriBute.Tribe;
    Level = hero.Level;
    nameTag->setText(hero.Name);
    // The controller moves the avatar, so the agent must not write its position as well.
    get<NavAgent>()->updatePosition = false;

    SelectCharacterInfo info;
    info.CharacterAttriBute = hero.AttriBute;
    CreateCharacter::createCharacter->SceneCharacter(info, object());
    wearGear(hero, get<Charater>());
    object().setActive(true);
    makeSpells(hero, isEnemy);
    // Set last, because the animation methods use `WeaponeSpell` without checking it.
    ReadySetting = true;
}

void Avatar::makeSpells(const ArenaCha& hero, bool isEnemy) {
    // Jobs count from 1 and the databases from 0, so job 1 uses entry 0.
    const Rows<PlayerSpellInfo>& rows = gateway().pushMessage->playerSpellDatabases[Job - 1]->spells;
    if (hero.Weapon.empty() && !isEnemy) {
        WeaponeSpell = makeSpell(hub().getPSpell()->Get(kComboSlot), 0, kComboSlot, isEnemy);
    } else {
        WeaponeSpell = makeSpell(rows[0], learned(hero, 0).quality, kComboSlot, isEnemy);
    }
    // `isSpellSlot` ends the loop at the four entries of `SpellSave`, however many the hero lists.
    for (int slot = 0; isSpellSlot(slot) && slot < hero.SelectSpell.count(); ++slot) {
        // An unreadable entry becomes -1, which is no row, so its slot stays empty.
        const int row = parseInt(hero.SelectSpell[slot]).value_or(-1);
        if (!rows.hasIndex(row) || !hero.Spell.hasIndex(row)) continue;
        SpellSave[slot] = makeSpell(rows[row], learned(hero, row).quality, slot, isEnemy);
        if (!isEnemy) SpellSave[slot]->Levels = learned(hero, row).level;
    }
}

Ref<AbstractSpell> Avatar::makeSpell(const PlayerSpellInfo& row, int quality, int slot, bool isEnemy) {
    // With three variants, a quality of 5 gives the last and -1 the first. The row must have at
    // least one variant.
    const Ref<Object> original = row.skillObject[std::clamp(quality, 0, row.skillObject.count() - 1)];
    const Ref<AbstractSpell> spell = instantiate(original, object())->get<AbstractSpell>();
    spell->SettingSkill(row, slot, transform(), isEnemy);
    if (isEnemy) spell->Levels = 0;
    return spell;
}

void Avatar::leaveField() {
    DestroySpell();
}

void Avatar::DestroySpell() {
    // Lowered before the spells go, so that no later code starts an animation that needs them.
    ReadySetting = false;
    // The field is emptied before the call, so a second `DestroySpell` finds nothing left to
    // destroy.
    if (WeaponeSpell) std::exchange(WeaponeSpell, {})->DestroySpell();
    for (Ref<AbstractSpell>& spell : SpellSave) {
        if (spell) std::exchange(spell, {})->DestroySpell();
    }
}

void Avatar::AnimationPlay(bool running) {
    if (ReadySetting && AbleTrans) _animator->setBool("Run", running);
}

void Avatar::AnimationPlay(int Anims) {
    if (!ReadySetting) return;
    _animator->setBool("Run", false);
    if (const char* trigger = triggerOf(Anims)) _animator->setTrigger(trigger);
    if (Anims == kStopAttacking) _animator->setBool("GENERAL", false);
    if (Anims == HeroCue::kBlink) blink();
    if (Anims == kStopComboSkill) {
        WeaponeSpell->SkillStop();
        // -1 is no spell slot, so a clip event that comes late casts none of the four spells.
        CurrentSpellNumber = kStopComboSkill;
    }
}

void Avatar::AnimationPlay(int Anims, Vec3 vector3) {
    if (!ReadySetting) return;
    // The heading is applied for every code, even one that plays nothing below.
    transform().setEulerAngles(vector3);
    if (Anims == HeroCue::kComboSkill) {
        CurrentSpellNumber = kComboSlot;
        // `beginCast` switches this object off, so the combo skill has to bring it back.
        WeaponeSpell->object().setActive(true);
        _animator->setTrigger(enumName(WeaponeSpell->howAnimation));
    } else if (isAttackStep(Anims)) {
        playStep(Anims);
    }
}

bool Avatar::isAttackStep(int code) {
    return code > HeroCue::kComboSkill && code <= HeroCue::kComboSkill + kAttackSteps;
}

void Avatar::playStep(int code) {
    // The code two above `kComboSkill` is step 2: it fires trigger "2" and shows effect 1, as the
    // effects count from 0.
    const int step = code - HeroCue::kComboSkill;
    CurrentObj = step - 1;
    _animator->setLayerWeight(kAttackLayer, kAttackLayerWeight);
    _animator->setTrigger(std::to_string(step));
}

void Avatar::blink() {
    transform().setPosition(position() + transform().forward() * kBlinkDistance);
    if (BlinkSkill) replay(*BlinkSkill);
}

std::optional<float> Avatar::beginCast(int slot) {
    if (!ReadySetting) return std::nullopt;
    _animator->setBool("Run", false);
    // The range is tested first because the slot is also the index into `SpellSave`. Running has
    // stopped by then, even if the slot turns out empty.
    if (!isSpellSlot(slot) || !SpellSave[slot]) return std::nullopt;
    CurrentSpellNumber = slot;
    WeaponeSpell->object().setActive(false);
    // Takes the attack layer out of the pose, so that it does not cover the cast; `playStep`
    // raises it again.
    _animator->setLayerWeight(kAttackLayer, 0);
    _animator->setTrigger(enumName(SpellSave[slot]->howAnimation));
    return SpellSave[slot]->SkillActionTimes;
}

void Avatar::GeneralAttack() {
    replay(*GeneralObjs[CurrentObj]);
    // Moves on by itself, so a clip that strikes again without a new code shows the next effect.
    // With three steps, 2 is followed by 0.
    CurrentObj = (CurrentObj + 1) % kAttackSteps;
}

void Avatar::SkillPlay() {
    // The combo skill lives in `WeaponeSpell`, not in `SpellSave`, so it takes its own way.
    if (CurrentSpellNumber == kComboSlot) return AutoSkillMethod(0);
    if (isSpellSlot(CurrentSpellNumber) && SpellSave[CurrentSpellNumber])
        SpellSave[CurrentSpellNumber]->SkillAction(transform());
}

void Avatar::AutoSkillMethod(int /*Particle*/) {
    // A clip may still be playing after `DestroySpell` has emptied the field.
    if (WeaponeSpell) WeaponeSpell->SkillAction(transform());
}

}  // namespace hw
