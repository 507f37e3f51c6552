/*
 * Plays a level as a chain of two routines. The first plans the level, raises the castle if one is
 * needed and counts down; it then starts a kill or a defence routine under a second handle. That
 * routine lets the planned groups in one after another and polls the hub's enemy list until the
 * field is clear or the castle has fallen. A win puts the groups away for reuse, while a defeat
 * destroys the remaining units, and both report to the hub.
 */
#include "arena/infinity_room.hpp"

#include "arena/countdown.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/treasure_chest.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "units/castle_unit.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr int kLevelsPerAdvertisement = 3;
constexpr float kRingRadius = 25.5f;
constexpr float kRingGap = 10;  ///< along x, on either side of the middle
constexpr float kDefeatSeconds = 5;
/// By `InfinityPart`.
const List<std::string_view> kMissionTerms{"InfinityNamed", "InfinityBoss", "InfinityDefence", "InfinityAllKill"};

void announce(std::string_view missionTerm) {
    hub().toast(missionTerm);
    hub().InfinityMisson.Number->setText(term(missionTerm));
}

void RandomPos(Transform& monster) {
    // A side is chosen first, then a distance from the middle, and z is kept inside the circle: at
    // x = 15 it lies within about 20.6 of the axis. The clamp to 0 keeps rounding at the rim from
    // giving the root of a negative number.
    const float x =
        dice().range(0, 2) == 0 ? dice().range(-kRingRadius, -kRingGap) : dice().range(kRingGap, kRingRadius);
    const float depth = std::sqrt(std::max(0.f, kRingRadius * kRingRadius - x * x));
    const float z = dice().range(0, 2) == 0 ? dice().range(-depth, 0.f) : dice().range(0.f, depth);
    monster.setPosition({x, monster.position().y, z});
}

bool AllKillConfirm() {
    // An empty list counts as cleared.
    return std::ranges::none_of(hub().Enemys, isOnField, &Enemys_info::Enemys);
}

}  // namespace

HW_COMPONENT(InfinityRoom);

void InfinityRoom::describe(Fields& fields) {
    HW_FIELDS(PlayerPos, Staus, EtcMonster, EtcMonster_Part, Named, TribeBoss);
}

void InfinityRoom::start() {
    reseedFromClock();
    castleUnit = Staus->get<CastleUnit>();
    castleUnit->Castle = hub().AllyCastle;
    GoInfinity();
}

void InfinityRoom::infinitySetting() {
    stop(handle);
    InappManager& advertising = *gateway().Inapps;
    // `CurrentLevel` still holds the level planned last, since only `planLevel` updates it.
    if (CurrentLevel % kLevelsPerAdvertisement == 0 && advertising.AbleInterstitial()) {
        advertising.ShowInterstitial();
    } else {
        GoInfinity();
    }
}

void InfinityRoom::GoInfinity() {
    restart(handle, CountTimeCo());
}

Routine InfinityRoom::CountTimeCo() {
    Staus->setActive(false);
    hub().InfinityMisson.Number->setText(term("InfinityReady"));
    co_await seconds(0.5f);
    hub().AutoStart(Ref<InfinityRoom>(this));
    co_await seconds(1.5f);
    // Planning comes before the count-down, so the mission text and any castle are already in
    // place while the numbers run.
    planLevel();
    co_await countDownToFight();
    // The stage's time is that of its fight, not of the result and the count-down before it.
    hub().playerInfo->ContentTime = 0;
    spawned_ = 0;
    restart(KindHandler, SpwanInfos.infinityPart == InfinityPart::StatusDefence ? InfinityDefence() : killStage());
}

void InfinityRoom::planLevel() {
    CurrentLevel = hub().enemyManager->CurrentStage;
    UnitLevel = infinityUnitLevel(CurrentLevel);
    // Only the loot table is told: the hub's `CurrentQuality` is the hunt difficulty that the player chose.
    hub().LootTable->QualityVave(infinityChestQuality(UnitLevel));

    // The sizes are read from the scene's own children, so the plan can only name groups and
    // monsters that exist.
    InfinityGroupSizes sizes;
    for (std::size_t kind = 0; kind < sizes.size(); ++kind) {
        for (const Ref<Object>& group : groupsOf(static_cast<InfinityMonsterKind>(kind)))
            sizes[kind].push_back(group->childCount());
    }
    SpwanInfos = planInfinityLevel(CurrentLevel, sizes);
    if (SpwanInfos.infinityPart == InfinityPart::StatusDefence) raiseCastle();
    announce(kMissionTerms[toInt(SpwanInfos.infinityPart)]);
}

const List<Ref<Object>>& InfinityRoom::groupsOf(InfinityMonsterKind kind) const {
    // The order must follow `InfinityMonsterKind`, whose value is the index.
    const std::array groups{&EtcMonster, &EtcMonster_Part, &Named, &TribeBoss};
    return *groups[static_cast<std::size_t>(kind)];
}

void InfinityRoom::spawn(const InfinityMonsterInfo& entry) {
    const Ref<Object> group = groupsOf(entry.monsterKind)[entry.WhatKind];
    group->setActive(true);
    for (int i = 0; i < entry.WhatNumber; ++i) {
        const Ref<Object> monster = group->child(i);
        RandomPos(*monster);
        // With a unit level of 225, monsters get levels 235 to 249. The second argument runs on
        // through all groups of the level, so no two monsters share a number.
        monster->get<DefenceUnit>()->init(saturatedSum(UnitLevel, dice().range(10, 25)), spawned_++);
    }
}

Routine InfinityRoom::killStage() {
    for (const InfinityMonsterInfo entry : SpwanInfos.Monsters) {
        spawn(entry);
        const bool isBoss = entry.monsterKind == InfinityMonsterKind::Boss;
        // Larger groups get a longer pause before the next one: 20 monsters give 3 seconds, and a
        // boss 1.
        co_await seconds(isBoss ? 1 : static_cast<float>(entry.WhatNumber) * 0.05f + 2);
    }
    while (!AllKillConfirm()) co_await seconds(1);
    winLevel();
}

Routine InfinityRoom::InfinityDefence() {
    for (const InfinityMonsterInfo entry : SpwanInfos.Monsters) {
        spawn(entry);
        co_await seconds(dice().range(7.5f, 12.5f));
        // Once the castle has fallen, the remaining groups are not let in.
        if (castleHasFallen()) break;
    }
    while (!AllKillConfirm() && !castleHasFallen()) co_await seconds(1);

    // The outcome is read once, before the castle is withdrawn, and decides what follows.
    const bool fallen = castleHasFallen();
    removeCastle();
    if (!fallen) {
        winLevel();
        co_return;
    }
    hub().playerInfo->ContentTime = 0;
    announce("InfinityDefeat2");
    co_await seconds(kDefeatSeconds);
    // This stops `KindHandler`, under which this very routine runs, so it has to stay the last
    // step.
    LosePlayer();
}

bool InfinityRoom::castleHasFallen() const {
    // A fallen castle goes on regenerating, so its HP alone would not tell.
    return !AllKillConfirm() && (castleUnit->isDeath || castleUnit->castleInfo.HP <= 0);
}

void InfinityRoom::raiseCastle() {
    Staus->setActive(true);
    castleUnit->init(hub().defenceUIManager->DeckUIReturn());
    hub().AllyAdd(Staus);
}

void InfinityRoom::removeCastle() {
    // The castle leaves the hub's allies before it is deactivated, the reverse of how it was
    // raised.
    hub().AllyDestroy(Staus);
    Staus->setActive(false);
    castleUnit->Castle.CastleOBJ->setActive(false);
}

void InfinityRoom::winLevel() {
    hub().DamageCanvas->Request_Infinity(SpwanInfos.infinityPart);
    for (const InfinityMonsterInfo& entry : SpwanInfos.Monsters)
        groupsOf(entry.monsterKind)[entry.WhatKind]->setActive(false);
    // The exchange hands over the fight's time and resets it in one step.
    hub().StageSaveComplete(std::exchange(hub().playerInfo->ContentTime, 0.f), /*Change=*/false);
}

void InfinityRoom::LosePlayer() {
    UnitDestory();
    hub().StageSaveComplete(hub().playerInfo->ContentTime, /*Change=*/true);
}

void InfinityRoom::UnitDestory() {
    // Both routines are stopped first: a stage still polling would take the emptied enemy list for
    // a cleared field and report a win.
    stop(handle);
    stop(KindHandler);
    // The list is taken out of the hub before the loop, so nothing that destruction does to the
    // hub's list can disturb the iteration.
    for (const Enemys_info& enemy : std::exchange(hub().Enemys, {})) {
        if (const Ref<AllUniOBJ> unit = enemy.Enemys ? enemy.Enemys->get<AllUniOBJ>() : nullptr) unit->DestroyObject();
    }
}

}  // namespace hw
