/*
 * Opens the map for the lobby's level and passes events on to it. start() sets networkHuntwave, on
 * which Runs and the enemy calls rely, activates the map before SettingMap, and finally hands its
 * InitPos to Autostart.
 */
#include "raid/network_hunt.hpp"

#include "core/content_manager.hpp"
#include "core/difficulty.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

/// A level of the lobby has its area in the tens and its map in the ones.
constexpr int kAreaStride = 10;
constexpr int kRatedAreas = 5;
constexpr int kRatedMaps = 4;

struct LevelLine {
    int perStep;
    int base;
};
constexpr std::array<LevelLine, kDifficulties.size()> kLevelsByDifficulty{
    {{45, 230}, {70, 1130}, {80, 2480}, {140, 4100}, {150, 6850}, {200, 9800}}};

}  // namespace

HW_COMPONENT(NetworkHunt);

void NetworkHunt::describe(Fields& fields) {
    HW_FIELDS(HuntStage);
}

void NetworkHunt::start() {
    const int level = hub().contentManager->HuntLevel;
    networkHuntwave = HuntStage.Maps[level / kAreaStride]->get<NetworkHuntwave>();
    networkHuntwave->object().setActive(true);
    networkHuntwave->SettingMap(HuntLevelCalcul(level), level % kAreaStride);
    Runs();
}

int NetworkHunt::HuntLevelCalcul(int levels) {
    const int difficulty = static_cast<int>(hub().CurrentQuality);
    // An unknown difficulty yields 0, and must be turned away before it indexes the table.
    if (!isDifficulty(difficulty)) return 0;
    const int area = levels / kAreaStride;
    const int map = levels % kAreaStride;
    // Counts the maps from 1 across the areas: level 23 is area 2, map 3, so step 12, and
    // difficulty 0 gives 12 * 45 + 230 = 770. A level outside the 5 by 4 rated maps takes step 0
    // and gets just the base.
    const int step = levels >= 0 && area < kRatedAreas && map < kRatedMaps ? area * kRatedMaps + map + 1 : 0;
    const LevelLine& line = kLevelsByDifficulty[static_cast<std::size_t>(difficulty)];
    return step * line.perStep + line.base;
}

void NetworkHunt::Runs() {
    hub().Autostart(Ref<NetworkHunt>(this), networkHuntwave->InitPos->position());
}

void NetworkHunt::EnemyDestory() {
    networkHuntwave->EnemyDestory();
}

void NetworkHunt::DeathEnemy(int Num) {
    networkHuntwave->Enemys[Num]->object().setActive(false);
}

}  // namespace hw
