/*
 * Runs one area of a hunt, from choosing the map to winning against its boss. `SettingMap` has to
 * come first: it fills `Enemys` and sets the level and the map number that the later calls use.
 * `intis` then starts the monsters, `BossSommon` brings in the boss of that map, and `BossDeath`
 * closes the run. The target setters can be called with any number, as they check it against their
 * list first.
 */
#include "raid/network_huntwave.hpp"

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "core/text_aram.hpp"
#include "core/treasure_chest.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "raid/boss_unit.hpp"
#include "raid/network_boss.hpp"
#include "raid/random_chest.hpp"
#include "realtime/realtime_contorll.hpp"

namespace hw {

HW_COMPONENT(NetworkHuntwave);

void NetworkHuntwave::describe(Fields& fields) {
    HW_FIELDS(InitPos, Music, BossMusic, Maps, Monsters, BOSS, RandomChest, ChestEffect);
}

void NetworkHuntwave::checkData() {
    if (BossMusic.count() != Monsters.count()) throw DataError("every map needs its boss music");
    if (ChestEffect.count() != RandomChest.count()) throw DataError("every chest needs its effect");
}

void NetworkHuntwave::SettingMap(int monsterLevel, int map) {
    MapsNumber = map;
    // Cleared for the new run; otherwise `markedBoss` would go on giving none after an earlier
    // win.
    bossFallen_ = false;
    HuntLevel = monsterLevel;
    Enemys.clear();
    for (const Ref<Object>& group : Monsters[map].Maps) {
        group->setActive(true);
        // The order of groups and children decides each monster's number, so it has to be the same
        // in every game that shares the hunt.
        for (const Ref<Object>& monster : group->children()) Enemys.push_back(monster->get<DefenceUnit>());
    }
    for (int i = 0; i < RandomChest.count(); ++i) RandomChest[i]->get<hw::RandomChest>()->SettingChest(HuntLevel, i);
    hub().LootTable->QualityVave(hub().CurrentQuality);
    hub().fPSDisplay->showMap(Maps);
}

void NetworkHuntwave::intis(const List<int>& dead) {
    for (int i = 0; i < Enemys.count(); ++i) {
        ++EnemysNumber;
        // Those in `dead` are started here as well and removed afterwards, so the list keeps its
        // length and every number its monster.
        Enemys[i]->object().setActive(true);
        Enemys[i]->init(HuntLevel, i);
    }
    // Those that fell while this game was away leave no corpse: it would never go.
    for (const int number : dead) {
        if (!Enemys.hasIndex(number)) continue;
        Enemys[number]->DestroyObject();
        Enemys[number]->object().setActive(false);
    }
    // The raid boss stands on its map from the start, so there is nothing to draw out.
    const auto isRaidBoss = [](const Ref<DefenceUnit>& unit) { return unit->object().has<BossUnit>(); };
    hub().showBossGauge(std::ranges::none_of(Enemys, isRaidBoss));
    hub().MusicStart(Music);
}

void NetworkHuntwave::BossSommon() {
    // The drops of the last kills may have taken every line, and a toast that finds none is lost.
    for (const Ref<TextAram>& line : hub().ARMATEXT) line->Bye();
    hub().toast("BossSommon");
    hub().showBossGauge(false);
    BOSS[MapsNumber]->init(HuntLevel, MapsNumber);
    hub().MusicStart(BossMusic[MapsNumber]);
}

void NetworkHuntwave::BossDeath() {
    // From here on `markedBoss` gives none, also to anything that the two calls below set off.
    bossFallen_ = true;
    hub().realtimeContorll->announceVictory();
    hub().HuntSaveComplete(false);
}

Ref<DefenceUnit> NetworkHuntwave::markedBoss() const {
    if (bossFallen_) return nullptr;
    for (const Ref<DefenceUnit>& monster : Enemys) {
        // A raid boss among the monsters takes precedence over the entry in `BOSS`.
        if (monster && monster->object().has<BossUnit>()) return monster;
    }
    return BOSS.hasIndex(MapsNumber) ? Ref<DefenceUnit>(BOSS[MapsNumber]) : nullptr;
}

void NetworkHuntwave::BossTargetChange(int Boss, Ref<Transform> Target) {
    if (BOSS.hasIndex(Boss) && BOSS[Boss]) BOSS[Boss]->CurrentTarget = Target;
}

void NetworkHuntwave::UnitTarget(int Unit, Ref<Transform> Target) {
    if (Enemys.hasIndex(Unit) && Enemys[Unit]) Enemys[Unit]->CurrentTarget = Target;
}

std::string NetworkHuntwave::aliveEnemy() const {
    std::string gone;
    for (int i = 0; i < Enemys.count(); ++i) {
        if (!Enemys[i] || !Enemys[i]->object().activeSelf()) gone += std::to_string(i);
    }
    return gone;
}

void NetworkHuntwave::EnemyDestory() {
    for (const Ref<DefenceUnit>& monster : Enemys) {
        // The entries stay in the list, so the numbers of the monsters remain valid afterwards.
        if (monster) monster->DestroyObject();
    }
}

}  // namespace hw
