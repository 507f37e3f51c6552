// Placing the formation's towers, soldiers and bosses, and keeping them in step with the kingdom.

#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "defence/ally_boss.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/scene/world.hpp"
#include "towers/abstract_tower.hpp"

namespace hw {
namespace {

constexpr int kCavalry = 5;
constexpr int kCavalryGroup = 5, kSoldierGroup = 4;

float drawScatter() {
    return dice().range(-2.f, 2.f);
}

/// Calls `action` for each entry of that kind and number.
template <class Action>
void forEachPlaced(List<BuildDefence>& entries, Family kind, int batch, Action action) {
    // `action` may swap the object inside an entry but must not add or remove entries, which would
    // invalidate this loop.
    for (BuildDefence& entry : entries) {
        if (entry.Kind == kind && entry.Batch == batch) action(entry);
    }
}

/// Which of the hub's skill slots the entry holds, or -1.
int skillSlotOf(const BuildDefence& entry) {
    const Ref<AllyBoss> boss = entry.Defence ? entry.Defence->get<AllyBoss>() : nullptr;
    return boss ? hub().allyBosses.indexOf(boss) : -1;
}

// Takes the lowest empty slot. With all taken it gives -1, which `bindSkillSlot` ignores, so the
// boss stands without a skill button.
int freeSkillSlot() {
    for (int slot = 0; slot < hub().allyBosses.count(); ++slot) {
        if (!hub().allyBosses[slot]) return slot;
    }
    return -1;
}

}  // namespace

void EnemyManager::dismiss(const hw::BuildDefence& entry) {
    if (!entry.Defence) return;
    // The slot is found through the boss component, so it has to be freed while the object still
    // exists. The entry keeps its old reference; callers overwrite it or drop the entry.
    if (const int slot = skillSlotOf(entry); slot >= 0) {
        hub().allyBosses[slot] = {};
        hub().MonsterskillButton(slot, false);
    }
    hub().AllyDestroy(entry.Defence);
    entry.Defence->get<AllUniOBJ>()->DestroyObject();
}

/// The slot's first entry, or else a new one.
BuildDefence& EnemyManager::entryOn(int Base) {
    const auto found = std::ranges::find(BuildDefence, Base, &hw::BuildDefence::Base);
    // A new entry holds no object yet, so the first `dismiss` on it does nothing. The returned
    // reference lasts only until `BuildDefence` grows or shrinks.
    return found != BuildDefence.end() ? *found : BuildDefence.emplace_back(0, Base);
}

/// Puts a copy of `original` in place of whatever the entry held.
Object& EnemyManager::place(hw::BuildDefence& entry, const Ref<Object>& original) {
    // `entry.Base` has to be a valid index here; the public methods check it before they create an
    // entry.
    const Ref<Transform> slot = TowerPos[entry.Base];
    dismiss(entry);
    entry.Defence = instantiate(original, slot);
    entry.Defence->setActive(true);
    return *entry.Defence;
}

void EnemyManager::DeleteBuild(int Base, int /*Type*/) {
    const auto standsThere = [Base](const hw::BuildDefence& entry) { return entry.Base == Base; };
    // Soldiers of one group share a slot number, so several entries may match. All are dismissed
    // before removal, because the entry is the way to the object.
    for (const hw::BuildDefence& entry : BuildDefence) {
        if (standsThere(entry)) dismiss(entry);
    }
    BuildDefence.removeIf(standsThere);
}

// Soldiers

void EnemyManager::placeSoldier(hw::BuildDefence& entry, int skill, int Level, Vec3 offset) {
    Object& soldier = place(entry, units[entry.Batch].Units[skill]);
    soldier.setLocalPosition(offset);
    soldier.get<DefenceUnit>()->init(Level, entry.Base);
}

void EnemyManager::SPwanUnit(int Batch, int Base, int skill, int Level) {
    if (!TowerPos.hasIndex(Base) || !units.hasIndex(Batch)) return;
    // A group that replaces another keeps its head count.
    if (std::ranges::count(BuildDefence, Base, &hw::BuildDefence::Base) == 0) {
        // Each soldier gets an entry of its own. An empty slot given kind 5 receives five entries,
        // and kind 2 placed there later still fields five.
        BuildDefence.insert(BuildDefence.end(), Batch == kCavalry ? kCavalryGroup : kSoldierGroup, {.Base = Base});
    }
    for (hw::BuildDefence& entry : BuildDefence) {
        if (entry.Base != Base) continue;
        // The kind is set before `placeSoldier`, which picks the template by it.
        entry.Batch = Batch;
        entry.Kind = Family::Unit;
        placeSoldier(entry, skill, Level, {drawScatter(), 0, drawScatter()});
    }
}

void EnemyManager::UnitLevelUp(int Batch, int Level) {
    forEachPlaced(BuildDefence, Family::Unit, Batch,
                  [&](hw::BuildDefence& entry) { entry.Defence->get<DefenceUnit>()->init(Level, entry.Base); });
}

// A class step has its own template, so the soldiers are replaced, whereas `UnitLevelUp`
// initializes the standing ones again. The new ones scatter by up to 2 along x only.
void EnemyManager::UnitClassUp(int Batch, int skill, int Level) {
    forEachPlaced(BuildDefence, Family::Unit, Batch, [&](hw::BuildDefence& entry) {
        placeSoldier(entry, skill, Level, {drawScatter(), 0, 0});
    });
}

// Towers and traps

void EnemyManager::placeTower(hw::BuildDefence& entry, int Skill, int Level) {
    // `Skill` selects the object for the class step, and the level is applied to the fresh copy.
    place(entry, towerDataBase->get(entry.Batch).TowerObject.Step_Object[Skill]).get<AbstractTower>()->UnitInit(Level);
}

void EnemyManager::BuildTower(int Base, int Tower, int Skill, int Level) {
    if (!TowerPos.hasIndex(Base) || !towerDataBase->items.hasIndex(Tower)) return;
    hw::BuildDefence& entry = entryOn(Base);
    entry.Batch = Tower;
    entry.Kind = Family::Tower;
    placeTower(entry, Skill, Level);
}

// The standing tower is kept and only raised, while `TowerClassUp` puts another object in its
// place.
void EnemyManager::towerLevelUp(int TowerBatch, int Level) {
    forEachPlaced(BuildDefence, Family::Tower, TowerBatch,
                  [&](hw::BuildDefence& entry) { entry.Defence->get<AbstractTower>()->LevelUp(Level); });
}

void EnemyManager::TowerClassUp(int batch, int Skill, int Level) {
    forEachPlaced(BuildDefence, Family::Tower, batch,
                  [&](hw::BuildDefence& entry) { placeTower(entry, Skill, Level); });
}

// Bosses

void EnemyManager::bindSkillSlot(int slot, AllyBoss& boss) {
    if (slot < 0) return;
    hub().allyBosses[slot] = Ref<AllyBoss>(&boss);
    boss.CoolTimeSetting(hub().MonsterSkill_Cool[slot]);
    hub().MonsterskillButton(slot, boss.knowsSkill());
}

void EnemyManager::SpwanBoss(int Batch, int Base, int skill, int Level) {
    if (!TowerPos.hasIndex(Base) || !BossUnit.hasIndex(Batch)) return;
    hw::BuildDefence& entry = entryOn(Base);
    // Read before `place`, which frees the old boss's slot. A boss that replaces the one in slot 1
    // thus takes slot 1 again, even if slot 0 is empty.
    const int inheritedSlot = skillSlotOf(entry);
    entry.Batch = Batch;
    entry.Kind = Family::Boss;
    AllyBoss& boss = *place(entry, BossUnit[Batch]).get<AllyBoss>();
    boss.transform().setLocalPosition(Vec3(0));
    boss.init(Level, skill);
    bindSkillSlot(inheritedSlot >= 0 ? inheritedSlot : freeSkillSlot(), boss);
}

void EnemyManager::BossLevelUp(int Batch, int Level) {
    forEachPlaced(BuildDefence, Family::Boss, Batch, [&](hw::BuildDefence& entry) {
        AllyBoss& boss = *entry.Defence->get<AllyBoss>();
        // Passing the boss's own class back in leaves it unchanged while the level rises.
        boss.init(Level, boss.ClassNumber);
    });
}

void EnemyManager::BossClassUp(int Batch, int Class) {
    forEachPlaced(BuildDefence, Family::Boss, Batch, [&](hw::BuildDefence& entry) {
        AllyBoss& boss = *entry.Defence->get<AllyBoss>();
        // The boss stays the same object and keeps its slot. Binding comes after the class change,
        // so the button follows what the boss answers in its new class.
        boss.ClassUp(Class);
        bindSkillSlot(skillSlotOf(entry), boss);
    });
}

}  // namespace hw
