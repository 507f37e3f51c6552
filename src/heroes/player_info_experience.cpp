// Experience and level-ups.

#include "backend/inapp_manager.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {
namespace {

constexpr int kLevelLeaderboard = 0;
// Position of the level text among the children of LevelupWindow, so reordering that window breaks
// gainLevel.
constexpr int kLevelTextChild = 2;
constexpr float kLevelUpSeconds = 3.5f;

}  // namespace

void PlayerInfo::SumEXP(int EXP) {
    CURRENT_EXP += static_cast<float>(EXP);
    // Stored before any level is gained, so that PreLevel and the level passed below span the
    // whole gain.
    gateway().Inapps->PreLevel = Level;

    if (MAX_EXP <= CURRENT_EXP) {
        // Taken before AdjustAblitiy overwrites them, since the window shows the difference. If
        // that method returns early because the data has not loaded, the gains in health and
        // damage read 0.
        const int healthBefore = toInt(OriginalHP), damageBefore = OriginDamage;
        // Depends on Level alone for a given job, so it has to be read before gainLevel raises it.
        const float armorBefore = WindowgetArmor();
        while (MAX_EXP <= CURRENT_EXP) gainLevel();

        AdjustAblitiy();
        GM->getUiFx("LevelUp");
        LevelupHandler = run(Levelup());
        GM->userinfos.Level->setText(std::to_string(Level));
        const List<double> gains{static_cast<double>(toInt(OriginalHP)) - healthBefore,
                                 static_cast<double>(OriginDamage) - damageBefore, WindowgetArmor() - armorBefore};
        // Health and damage are whole numbers, so they read as such ("+327", not "327.00"); armour keeps its
        // decimals.
        for (int i = 0; i < gains.count(); ++i) {
            const bool whole = i < 2;
            GM->InreaseValue[i]->setText(whole ? formatThousands(static_cast<std::int64_t>(gains[i]))
                                               : formatFixed(gains[i], 2));
        }
    }

    gateway().Inapps->AramLevelcontent(Level);
    showExperience();
    if (gateway().reTurnNetwokrOK()) {
        gateway().ResourceSave();
    } else {
        GM->ARAM("Check Network");
    }
}

// Handles one level; SumEXP repeats it while enough experience is left. With 250 points and
// thresholds of 100 and then 120, the hero rises twice and keeps 30.
void PlayerInfo::gainLevel() {
    ++Level;
    gateway().Inapps->GameserviceArcheve(Level);
    gateway().Inapps->GameServiceRank(kLevelLeaderboard, Level);
    GM->defenceUIManager->towerLockReleas(Level);
    GM->LevelupWindow->child(kLevelTextChild)->get<Text>()->setText(term("Level  ") + std::to_string(Level));
    // Pays with the old threshold, so this has to come before MAX_EXP moves on to the new level.
    CURRENT_EXP = std::max(0.f, CURRENT_EXP - MAX_EXP);
    MAX_EXP = experienceForLevel(Level);
}

void PlayerInfo::showExperience() {
    GM->PlayerEXP->setFill(CURRENT_EXP / MAX_EXP);
    // Reads the fill back from the bar, so text and bar agree: 30 of 120 shows as 25.0%.
    GM->TTEXP->setText(term("EXP") + " " + formatFixed(GM->PlayerEXP->fill() * 100, 1) + "%");
}

// stopLiving may stop this halfway, and then hides the window and the particles itself.
Routine PlayerInfo::Levelup() {
    showLevelUp(true);
    co_await seconds(kLevelUpSeconds);
    showLevelUp(false);
    stop(LevelupHandler);
}

void PlayerInfo::showLevelUp(bool shown) {
    LevelupParticle->setActive(shown);
    GM->LevelupWindow->setActive(shown);
}

}  // namespace hw
