/*
 * Builds the defence match from the player's own deck and the rival's fetched one, then brings it
 * to life after the countdown. setUpDefenceArena places towers and bosses on their bases and keeps
 * them in AllyDefenceObj and EnemyDefenceObj. wakeDefences later walks these two lists and passes
 * on the levels saved there, so it depends on the setup having run.
 */
#include "arena/defence_pvp.hpp"
#include "arena/pvp_script.hpp"
#include "arena/simul_arena.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/tower_table.hpp"
#include "defence/ally_boss.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "platform/text/strings.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/castle_unit.hpp"

namespace hw {
namespace {

/// The values of `WhatDefence`.
enum DefenceFamily { kTower, kSoldiers, kBoss };

constexpr float kFacingRival = 90;

/// Empty for what this game does not know.
Ref<Object> templateOf(const DefencePVPOBJ& entry) {
    // The name is a table id for a tower but a number written as text for a boss: "3" picks the
    // boss at index 3, and text that is no number becomes -1, which no list holds. Soldiers get an
    // empty result.
    if (entry.WhatDefence == kTower) {
        const TowerStat* tower = hub().defenceUIManager->towerData->GetByID(entry.Name);
        return tower ? tower->TowerObject.Step_Object[DefenceUIManager::ReturnTowerClass(entry.Quality)] : nullptr;
    }
    const List<Ref<Object>>& bosses = hub().enemyManager->BossUnit;
    const int number = parseInt(entry.Name).value_or(-1);
    return entry.WhatDefence == kBoss && bosses.hasIndex(number) ? bosses[number] : nullptr;
}

/// The worker, and the kinds of soldier in a deck for which there is a template.
List<int> armyOf(const List<DefencePVPOBJ>& deck, const LeveAndSkill& progress, const List<UnitOB>& barracks) {
    List<int> army{DefencePVP::kWorkerKind};
    for (const DefencePVPOBJ& entry : deck) {
        const int kind = entry.BatchNumber;
        // Each test guards the index used by the next. Kind 2 at class level 1, for instance,
        // needs an entry 2 in the barracks and in both progress lists, and a unit 1 inside that
        // barracks entry.
        if (entry.WhatDefence == kSoldiers && barracks.hasIndex(kind) && progress.Level.hasIndex(kind) &&
            progress.ClassLevel.hasIndex(kind) && barracks[kind].Units.hasIndex(progress.ClassLevel[kind]))
            army.push_back(kind);
    }
    return army;
}

/// The hall points and relics of a deck's soldiers: those of its last soldiers' entry, or none.
std::array<int, 2> pointsOf(const List<DefencePVPOBJ>& deck) {
    std::array<int, 2> points{0, 0};
    for (const DefencePVPOBJ& entry : deck) {
        if (entry.WhatDefence == kSoldiers) points = {entry.HallPoint, entry.Relics};
    }
    return points;
}

/// Puts a deck's towers and boss on their bases. The towers wait, hidden, for the count-down's end.
List<DefenceTempInfo> InstanceDefence(const List<DefencePVPOBJ>& deck, const Dpvp_Batch& places, Ref<Object> map) {
    List<DefenceTempInfo> placed;
    for (const DefencePVPOBJ& entry : deck) {
        const Ref<Object> original = templateOf(entry);
        // Soldiers, unknown templates and bases that the map lacks are passed over, so the result
        // can be shorter than the deck and its indexes do not match the deck's.
        if (!original || !places.Defence.hasIndex(entry.BaseNumber)) continue;
        const Ref<Object> made = instantiate(original, places.Defence[entry.BaseNumber]->position(), kNoRotation, map);
        // A boss stays visible during the countdown, though its init also waits for wakeDefences.
        if (made->has<D_TowerShoot>()) made->setActive(false);
        placed.push_back({made, entry.Level, entry.Quality, entry.HallPoint, entry.Relics});
    }
    return placed;
}

}  // namespace

void PVPSCRIPT::setUpDefenceArena() {
    const Ref<Object> map = instantiate(pVPMAP.ARENA_DEFENCE, object());
    defencePvp = map->get<DefencePVP>();
    DefenceUIManager& kingdom = *hub().defenceUIManager;
    const NetworkManager& fetched = gateway();
    const ArenaSide& ally = defencePvp->ally;
    const ArenaSide& rival = defencePvp->rival;

    defencePvp->SettingArmy(kingdom.getThirthArmy(), fetched.PvPArmyInfo);
    ally.castle->init(kingdom.DeckUIReturn());
    rival.castle->init(
        DefenceUIManager::ReturnCastle(fetched.PvPArmyInfo.Level, fetched.TowerInfo.Level, fetched.Monsterinfo.Level));
    // Sets `opponent`, which the next line hands to the match, so the two cannot be swapped.
    placeOpponent(map, *rival.Pos.Heros);
    defencePvp->Arenas = opponent;

    const List<DefencePVPOBJ> deck = kingdom.getThirdDefnece();
    EnemyDefenceObj = InstanceDefence(fetched.defencePVPOBJs, rival.Pos, map);
    AllyDefenceObj = InstanceDefence(deck, ally.Pos, map);
    // The barracks differ by side, units for the player and EnemyUnits for the rival, and only the
    // rival's points are passed.
    defencePvp->WhatArmy(armyOf(deck, ally.progress, hub().enemyManager->units),
                         armyOf(fetched.defencePVPOBJs, rival.progress, hub().enemyManager->EnemyUnits),
                         pointsOf(fetched.defencePVPOBJs));
}

// Runs from countDownSimulated, and only when there is a defence match, since the bosses need its
// castles.
void PVPSCRIPT::wakeDefences() const {
    for (const DefenceTempInfo& own : AllyDefenceObj) {
        if (const Ref<D_TowerShoot> tower = own.game->get<D_TowerShoot>()) {
            // InstanceDefence hid the tower, so it is shown again before its init.
            own.game->setActive(true);
            own.game->setYaw(kFacingRival);
            tower->AllyDefenceInit(own.Level);
        } else if (const Ref<AllyBoss> boss = own.game->get<AllyBoss>()) {
            own.game->setYaw(kFacingRival);
            // A boss is given the opposite side's castle before it is started; the rival's bosses
            // below get the player's.
            boss->getCastle(defencePvp->rival.castle);
            boss->init(own.Level, own.Class);
        }
    }
    for (const DefenceTempInfo& foe : EnemyDefenceObj) {
        if (const Ref<D_TowerShoot> tower = foe.game->get<D_TowerShoot>()) {
            foe.game->setActive(true);
            // The rival's side turns the other way, to -90 where the player's turns to 90, so the
            // two face each other.
            foe.game->setYaw(-kFacingRival);
            // Hall points and relics are passed for the rival's pieces alone; the player's own are
            // started without them.
            tower->EnemyDefenceInit(foe.Level, foe.HallPoint, foe.Relics);
        } else if (const Ref<AllyBoss> boss = foe.game->get<AllyBoss>()) {
            foe.game->setYaw(-kFacingRival);
            boss->getCastle(defencePvp->ally.castle);
            boss->EnemyBoss(foe.Level, foe.Class, foe.HallPoint, static_cast<float>(foe.Relics));
        }
    }
}

}  // namespace hw
