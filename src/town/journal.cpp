/*
 * Counts progress toward achievements, shows one at a time in a panel under its entry, and grants
 * the reward on a claim. ThisCurrentNumber ties the steps together: SelectMission sets it, and the
 * layout, the progress display and the claim read it, with -1 for nothing open. The same
 * whyNoClaim test enables the button and guards the claim itself.
 */
#include "town/journal.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "town/achievement_ui_popup.hpp"

namespace hw {

HW_COMPONENT(Journal);

AchievementText::AchievementText(std::string_view termKey) {
    // A term text of "Slay 100/Hunter" gives the description "Slay 100" and the title "Hunter".
    const auto halves = split(term(termKey), '/');
    description = halves.front();
    title = halves.back();
}

void Journal::describe(Fields& fields) {
    HW_FIELDS(achievementMaster, Title, MissionParent, PlusSprite, SubSprite, archeveDetail, ArcheveStory,
              ConfirmMission, ClaimButton, StandardY, GapY, DetailGapY);
    HW_OPERATIONS(SelectMission, CompleteMission);
}

void Journal::awake() {
    if (!journal) journal = this;
    for (int i = 0; i < Title.count(); ++i) Title[i]->setText(AchievementText(achievementMaster[i].Name).title);
}

void Journal::Increment(int Id, int Value) {
    auto& achievement = achievementMaster[Id];
    // Counting stops once the goal is reached, but the last step may pass it: 8 of 10 plus 5 is
    // kept as 13, and later calls change nothing.
    if (achievement.completed || achievement.reached()) return;
    achievement.CurrentValue = saturatedSum(achievement.CurrentValue, Value);
    if (Id == ThisCurrentNumber) showProgress();
    gateway().LocalMisson();
}

void Journal::SelectMission(int currentNumber) {
    constexpr Vec3 kUnderEntry{0, -70, 0};
    const bool opens = currentNumber != ThisCurrentNumber;
    // Choosing entry 2 while it is open gives -1 and closes it. layOutEntries reads this number,
    // so it is set first.
    ThisCurrentNumber = opens ? currentNumber : -1;
    layOutEntries();
    ArcheveStory->setActive(opens);
    archeveDetail.DetailWindow->setActive(opens);
    if (!opens) return;

    const auto& achievement = achievementMaster[currentNumber];
    archeveDetail.Icon->sprite = achievement.Icon;
    showProgress();
    archeveDetail.Description->setText(AchievementText(achievement.Name).description);
    // The entries share one panel, so it moves to the chosen one; the position set next is
    // relative to that new parent.
    archeveDetail.DetailWindow->setParent(MissionParent[currentNumber], false);
    archeveDetail.DetailWindow->setLocalPosition(kUnderEntry);
    ConfirmMission->setActive(achievement.completed);
}

void Journal::layOutEntries() {
    for (int i = 0; i < MissionParent.count(); ++i) {
        const bool belowDetail = ThisCurrentNumber >= 0 && i > ThisCurrentNumber;
        // With StandardY 0, GapY -100, DetailGapY -200 and entry 1 open, entries 0 and 1 stand at
        // 0 and -100, and entry 2 at -400.
        MissionParent[i]->setLocalPosition({0, StandardY + (belowDetail ? DetailGapY : 0) + i * GapY, 0});
        MissionParent[i]->child(0)->get<Image>()->sprite = i == ThisCurrentNumber ? SubSprite : PlusSprite;
    }
}

void Journal::showProgress() {
    const auto& achievement = achievementMaster[ThisCurrentNumber];
    archeveDetail.PointValue->setText(fmt::format("{}/{}", formatThousands(achievement.CurrentValue),
                                                  groupThousands(formatShortest(achievement.neededValue))));
    archeveDetail.FillValue->setFill(achievement.CurrentValue / achievement.neededValue);
    // A reward is obtained only once claimed; until then it is what the achievement offers.
    archeveDetail.Rward->setText(fmt::format("{} : {}", term(achievement.completed ? "Obtain" : "Journal.Reward"),
                                             formatThousands(achievement.RewardValue)));
    // Claim looks ready only when it would give the reward.
    ClaimButton->interactable = whyNoClaim().empty();
}

std::string Journal::whyNoClaim() const {
    if (!achievementMaster.hasIndex(ThisCurrentNumber)) return {};
    const auto& achievement = achievementMaster[ThisCurrentNumber];
    // Tested before the count: a claim resets the count to 0, so a claimed achievement would
    // otherwise be reported as not yet reached.
    if (achievement.completed) return term("ALREADY_COMPLETE");
    if (!achievement.reached()) return term("STILL_COMPLETE");
    return {};
}

void Journal::update() {
    if (ClaimButton && archeveDetail.DetailWindow && archeveDetail.DetailWindow->activeInTree())
        ClaimButton->interactable = whyNoClaim().empty();
}

void Journal::CompleteMission() {
    // whyNoClaim is also empty when nothing is open, so that case has to stop here.
    if (!achievementMaster.hasIndex(ThisCurrentNumber)) return;
    auto& achievement = achievementMaster[ThisCurrentNumber];
    if (const std::string why = whyNoClaim(); !why.empty()) return hub().refuseSaying(why);

    NetworkManager& network = gateway();
    // Set before showProgress, which then words the reward as obtained and disables the button.
    achievement.completed = true;
    ConfirmMission->setActive(true);
    showProgress();
    if (achievement.wharReward == WharReward::GEM) {
        hub().setGem(achievement.RewardValue);
        network.ResourceSave();
        hub().achievement->SetAchievementValues(achievement.Name);
    }
    // Cleared after the redraw, so the panel keeps the count that earned the reward until
    // showProgress runs again, and before the mission saves below.
    achievement.CurrentValue = 0;
    network.LocalMisson();
    network.Public_MissionSave();
}

}  // namespace hw
