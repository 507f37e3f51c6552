#include <utility>

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/defenceui_manager2.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr int kExperienceRelic = 0;
constexpr int kGoldRelic = 1;

struct MaterialIncome {
    std::string_view id;
    float rate;
    int text;  ///< its place in the window
};
constexpr MaterialIncome kMaterials[] = {
    {"TOWER", 0.012f, 1}, {"UNIT", 0.006f, 3}, {"BOSS", 0.003f, 2}, {"PART", 0.003f, 0}};

float wavesWon() {
    return static_cast<float>(hub().enemyManager->CurrentWave) - 1;
}

/// The waves that the kingdom is taken to have fought alone: one every three to eight minutes.
float wavesFoughtIn(float seconds) {
    const float w = wavesWon();
    if (w < 1 || seconds <= 0) return 0;
    return std::trunc(seconds / (std::min(3 + 0.0025f * w, 8.f) * 60));
}

float monstersInWave(int hallLevel) {
    const float w = wavesWon();
    if (hallLevel < 3) return std::min(std::trunc(0.2f * w) + 45, 100.f);
    if (hallLevel < 6) return std::min(std::trunc(0.1f * w) + 80, 220.f);
    return std::min(std::trunc(0.05f * w) + 150, 350.f);
}

/// What one such wave yields, given what an ordinary monster and a boss are worth.
float waveYield(int hallLevel, float perMonster, float perBoss, int relic) {
    const float size = monstersInWave(hallLevel);
    const float bosses = std::trunc(size * dice().range(0.07f, 0.109f));
    const float monsters = std::trunc(size * 0.93f);
    const float relicBonus = std::trunc(wavesWon() * hub().getRelicsvalue(relic));
    return 0.3f * (perMonster * monsters + perBoss * bosses + 2 * relicBonus);
}

/// The wall is in sight and at rest, and no window, question or cover lies over the middle of the screen, where
/// they all open.
bool isCalm() {
    const Gamemanger& game = hub();
    if (game.CurrentContent != Content::Wave || game.WavIng || scenes().isLoading()) return false;
    if (world().system<ScreenFader>().isPlaying()) return false;
    Interface& ui = world().system<Interface>();
    return !ui.hitTest(ui.size() / 2.f);
}

}  // namespace

Routine DefenceUIManager::offerIncomeWhenCalm() {
    constexpr float kCheck = 0.25f;
    do co_await seconds(kCheck);
    while (!isCalm());
    GoldTime_7s();
}

int DefenceUIManager::ReturnTimeGold(float Time) const {
    const float w = wavesWon();
    const float yield = waveYield(Wisdomsave.BuildLevel[kHallBuilding], std::trunc(1.2f * w + 13),
                                  std::trunc((1.5f * w + 13) * 3), kGoldRelic);
    return toInt(wavesFoughtIn(Time) * (dice().range(0.65f, 0.85f) * yield));
}

int DefenceUIManager::ReturnTimeExp(float Time) const {
    const float perMonster = 4 * wavesWon() + 200;
    const float yield = waveYield(Wisdomsave.BuildLevel[kHallBuilding], perMonster, 3 * perMonster, kExperienceRelic);
    return toInt(wavesFoughtIn(Time) * (dice().range(0.6f, 0.8f) * yield));
}

int DefenceUIManager::returnTimeMaterial(float Time, float Rate) const {
    return toInt(wavesFoughtIn(Time) * ((3 + Rate * wavesWon()) * dice().range(0.8f, 1.f)));
}

void DefenceUIManager::GoldTime_7s() {
    const float away = std::exchange(gateway().pushMessage->GoldTime, 0.f);
    // A time away too short for a single wave, such as a quick restart, earns nothing and is not worth a window.
    if (wavesFoughtIn(away) < 1) return;
    const int gold = ReturnTimeGold(away);
    const int experience = ReturnTimeExp(away);

    const OfflineReward& window = DefenceuiManager2->offlineReward;
    window.Times->setText(term("offlineTime") + ReturnTimes(toInt(away)));
    window.Gold->setText(formatThousands(gold));
    window.Exp->setText(formatThousands(experience));
    window.Windows->find("Gains")->setActive(gold > 0);
    window.Windows->find("Nothing")->setActive(gold == 0);
    window.Windows->setActive(true);

    hub().setGold(gold);
    hub().playerInfo->SumEXP(experience);
    for (const MaterialIncome& material : kMaterials) {
        const int amount = returnTimeMaterial(away, material.rate);
        window.MeterialText[material.text]->setText(formatThousands(amount));
        if (amount > 0) hub().uIManager->addMaterial(material.id, amount);
    }
    gateway().ETCSave();
}

}  // namespace hw
