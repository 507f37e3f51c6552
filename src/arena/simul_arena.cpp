/*
 * Builds a fighting hero from a saved snapshot and carries it through death and revival. `init`
 * dresses it, derives weakened stats, creates its spells and then starts two routines, `Health`
 * for the bar and `fight` for the behaviour. `die` ends both through `isDeath`; in the "AUTO"
 * arena that settles the match, and elsewhere `riseAgain` brings the hero back through
 * `ResetObject`. The `Origin...` values written by `init` are what a revival returns to, so they
 * must be set before either routine runs.
 */
#include "arena/simul_arena.hpp"

#include "arena/simul_infos.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "backend/select_character_info.hpp"
#include "core/costume_table.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/hero_rules.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "spells/abstract_spell.hpp"
#include "town/charater.hpp"
#include "town/create_character.hpp"
#include "units/health_bar.hpp"

namespace hw {
namespace {

struct JobStyle {
    WeaponType weapon;
    float stoppingDistance;
};
const List<JobStyle> kJobStyles{
    {WeaponType::TWOHAND, 2.4f}, {WeaponType::BOW, 8.8f}, {WeaponType::ONEHAND, 8}, {WeaponType::STAFF, 9.6f}};

constexpr float kDamageShare = 0.3f;
constexpr float kHealthShare = 0.7f;
constexpr float kBaseSpeed = 10;
constexpr float kReachPower = 2.5f;
constexpr float kBarHeight = 3.2f;
// The bar keeps up with the opponent in small steps, and its pale trail catches up gently.
constexpr float kBarStep = 0.02f, kTrailGain = 0.01f;
constexpr float kCorpseSeconds = 2;
constexpr float kAbsentSeconds = 5;

const Rows<PlayerSpellInfo>& spellsOf(int job) {
    return gateway().pushMessage->playerSpellDatabases[job - 1]->spells;
}

}  // namespace

HW_COMPONENT(SimulArena);

void SimulArena::describe(Fields& fields) {
    HW_FIELDS(GeneralObjs, GeneralSpeed, Moving);
    HW_OPERATIONS(GeneralAttack, GeneralEnd, ComboSkillPlay, AutoSkillMethod, SkillPlay);
}

void SimulArena::awake() {
    agent = get<NavAgent>();
    _animator = get<Animator>();
}

void SimulArena::dress(const SimulInfos& simulInfos) {
    if (std::exchange(isDressed_, true)) return;
    const CharacterAttriBute& looks = simulInfos.CharacterAttriBute;
    // A job outside the table falls back to 1, since `Job - 1` indexes both the styles and the
    // spell databases.
    Job = looks.Job >= 1 && looks.Job <= kJobStyles.count() ? looks.Job : 1;

    UIManager& lobby = *hub().uIManager;
    lobby.ArenaEnemy(simulInfos.WeaponeName, kJobStyles[Job - 1].weapon, get<Charater>(), looks.Gender, looks.Tribe);
    CreateCharacter::createCharacter->SceneCharacter({.CharacterAttriBute = looks}, object());
    if (const CostumeInfo* costume = lobby.costumeManager->costumeDatabase->Get(simulInfos.Costume)) {
        lobby.costumeManager->ArenaEquipCostume(looks.Gender, looks.Tribe, get<Charater>(),
                                                costume->Deep(simulInfos.CosTumeBool));
    }
}

// The order matters: `dress` settles `Job`, which `takeSpells` and the range lookup read, and
// `resetReach` copies the two range values set just above it. The routines come last because they
// use all of these.
void SimulArena::init(const SimulInfos& simulInfos) {
    dress(simulInfos);
    takeStats(simulInfos.playerDetail);
    takeSpells(simulInfos);
    OriginRange = kJobStyles[Job - 1].stoppingDistance;
    // This is compared with squared distances, and the power of 2.5 lets attacks begin before the
    // agent's stopping distance. A range of 2.4 gives about 8.9, so the hero strikes from about 3
    // units away.
    OriginPow = std::pow(OriginRange, kReachPower);
    resetReach();

    hub().EnemyAdd({transform(), object().name});
    HpHandler = run(Health());
    MovingHandler = run(fight(hub().PVPNAME != "AUTO"));
}

void SimulArena::takeStats(const OtherPlayerinfo& stats) {
    playerDetail.init(stats);
    playerDetail.equipSetEffect = stats.equipSetEffect;
    OriginDamage = playerDetail.Damage = toInt(static_cast<float>(stats.Damage) * kDamageShare);
    // At least 1, because `isFighting` takes a full HP above zero as the sign that the stats are
    // in. A snapshot with 5000 HP fights with 3500.
    playerDetail.HPVALUE = std::max(1, toInt(static_cast<float>(stats.HPVALUE) * kHealthShare));
    OriginalHP = static_cast<float>(playerDetail.HPVALUE);
    OriginArmor = stats.Armor;
    OriginalMP = stats.MPVALUE;
    agent->speed = OriginSpeed = stats.MoveSpeed + kBaseSpeed;
    AttackSpeed = stats.DamageSpeed + 1;
    MPCostDis = piecesWorn(stats.equipSetEffect, ITEMSEST::MasterofMana) >= kFirstSetTier;
}

void SimulArena::takeSpells(const SimulInfos& simulInfos) {
    WeaponeSpell = makeSpell(0, simulInfos.WeaponeSpellQuality, simulInfos.WeaponeSpellLevel, kComboSlot);
    for (int slot = 0; slot < simulInfos.Spell.count(); ++slot) {
        const int row = simulInfos.Spell[slot];
        // Rows that the job's list lacks are skipped, so positions in `SpellSave` can differ from
        // those in the snapshot. With rows 3, 99 and 5, where 99 is absent, the spells land in
        // slots 0 and 1 but still read quality and level at 0 and 2.
        if (!spellsOf(Job).hasIndex(row)) continue;
        SpellSave.push_back(
            makeSpell(row, simulInfos.SpellQualtiy[slot], simulInfos.SpellLevel[slot], SpellSave.count()));
    }
    // One entry for each spell kept, under the same index; zero means ready.
    Cooltime.assign(SpellSave.size(), 0);
}

Ref<AbstractSpell> SimulArena::makeSpell(int row, int quality, int level, int slot) {
    const PlayerSpellInfo& info = spellsOf(Job)[row];
    const Ref<Object> original = info.skillObject[std::clamp(quality, 0, info.skillObject.count() - 1)];
    const Ref<AbstractSpell> spell = instantiate(original, object())->get<AbstractSpell>();
    spell->SettingSkill(info, slot, transform(), true);
    spell->Levels = level;
    spell->Distance = info.DistanceAction;
    spell->Cooldown = info.Cooldown;
    return spell;
}

float SimulArena::getHP() {
    // Before `init` there is no full HP to divide by, so the hero counts as unhurt.
    return isFighting() ? static_cast<float>(playerDetail.HPVALUE) / OriginalHP : 1;
}

void SimulArena::borrowBar() {
    BarHP = hub().DamageCanvas->Request_HPBar(raised(position(), kBarHeight));
    // Without a bar the fields stay empty, and `NormalHit` asks again at the next hit survived.
    if (!BarHP) return;
    BarHP_Parent = BarHP->object().parent();
    BarHP_Background = BarHP_Parent->child(0)->get<Image>();
    fillBar(1);
}

void SimulArena::fillBar(float fill) {
    if (!BarHP) return;
    BarHP->setFill(fill);
    BarHP_Background->setFill(fill);
}

void SimulArena::returnBar() {
    if (BarHP_Parent) BarHP_Parent->setActive(false);
    // Emptying the references makes `fillBar` and `Health` skip the bar from here on, and makes a
    // second return harmless.
    BarHP_Parent = {};
    BarHP = BarHP_Background = {};
}

Routine SimulArena::Health() {
    for (TrailingFill trail(kTrailGain); !isDeath; co_await seconds(kBarStep)) {
        if (!BarHP) continue;
        BarHP_Parent->setPosition(raised(position(), kBarHeight));
        BarHP->setFill(getHP());
        trail.follow(*BarHP_Background, *BarHP);
    }
}

void SimulArena::die() {
    playerDetail.HPVALUE = 0;
    standStill();
    GeneralEnd();
    // The trigger has to come before the flag, as `AniMatorManager` ignores everything once
    // `isDeath` is set.
    AniMatorManager("DEATH");
    isDeath = true;
    if (hub().PVPNAME == "AUTO") {
        returnBar();
        hub().PvPsaveComplete(/*Lose=*/false);
    } else {
        fillBar(0);
        DeathHandler = run(riseAgain());
    }
}

// The hero is gone from the fight for seven seconds in all: two as a corpse and five hidden. The
// routine has to keep running while its object is inactive, since it is what switches the object
// on again.
Routine SimulArena::riseAgain() {
    co_await seconds(kCorpseSeconds);
    object().setActive(false);
    returnBar();
    co_await seconds(kAbsentSeconds);
    object().setActive(true);
    ResetObject();
}

void SimulArena::ResetObject() {
    if (!isFighting()) return;
    // Old routines are stopped first, so that none of them writes a stale speed, flag or stat over
    // the values restored below.
    Allhandler();
    // The flags are those that the stopped routines would have cleared.
    isDeath = Stun = Ice = SkillAction = false;
    playerDetail.HPVALUE = toInt(OriginalHP);
    playerDetail.MPVALUE = OriginalMP;
    playerDetail.Armor = OriginArmor;
    playerDetail.Damage = OriginDamage;
    agent->speed = OriginSpeed;
    resetReach();
    fillBar(1);
    HpHandler = run(Health());
    MovingHandler = run(fight(/*inDefenceArena=*/true));
}

void SimulArena::Allhandler() {
    // `DeathHandler` is not in the list, because `riseAgain` is itself running when it calls
    // `ResetObject` and would otherwise stop itself.
    for (const RoutineHandle handle :
         {MovingHandler, Mezzhandler, HpHandler, Movings, SpellHandler, SeteffectTimer, SeteffectTimer2, NuckBack})
        stop(handle);
    dotDamage.clear();
}

/// Spells that have been cast no longer hang under their owner.
void SimulArena::onDestroy() {
    returnBar();
    for (const Ref<AbstractSpell>& spell : SpellSave) {
        if (spell) spell->DestroySpell();
    }
    if (WeaponeSpell) WeaponeSpell->DestroySpell();
    destroy(object());
}

}  // namespace hw
