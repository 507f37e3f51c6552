// The components of data/ui/device.json; only that file names them.
#include <cmath>

#include "platform/scene/fields.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/services/games_service.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

/// Shows the running advertisement's count-down.
class AdvertisementPanel : public Component {
public:
    // Both links must be set in the template, since `update` uses them without a test.
    Ref<Text> seconds;
    Ref<Image> bar;

    void describe(Fields& fields) override {
        HW_FIELDS(seconds, bar);
        HW_OPERATIONS(skip);
    }

    void update() override {
        const float left = advertisements().secondsLeft();
        // Rounded up, so that 0 appears only when the time is over: 4.2 seconds left show as 5,
        // and 0.3 as 1.
        seconds->setText(formatFixed(std::ceil(left), 0));
        // The bar fills as time passes: with 2 of 5 seconds left it stands at 1 - 2/5 = 0.6.
        bar->setFill(1 - left / Advertisements::kSeconds);
    }

    // The service destroys the panel and queues the result `Skipped` for the requester.
    void skip() { advertisements().skip(); }
};

/// One leaderboard with the profile's best score.
class BestScoreRow : public Component {
public:
    std::string leaderboard;
    Ref<Text> score;

    void describe(Fields& fields) override { HW_FIELDS(leaderboard, score); }

    void onEnable() override {
        const std::optional<std::int64_t> best = gamesService().bestScore(leaderboard);
        // The dash means that no score is stored; a stored 0 is shown as a number.
        score->setText(best ? formatThousands(*best) : "-");
    }
};

/// One achievement of the games service, locked or not.
class GamesAchievementRow : public Component {
public:
    std::string achievement;
    std::string titleTerm;  ///< Its "{}" stands for the goal.
    // Only fills in the title; whether the achievement is unlocked comes from the service's
    // record.
    int goal = 0;
    Ref<Text> title;
    Ref<Object> locked;
    Ref<Object> unlocked;

    void describe(Fields& fields) override { HW_FIELDS(achievement, titleTerm, goal, title, locked, unlocked); }

    void onEnable() override {
        title->setText(replaceAll(term(titleTerm), "{}", std::to_string(goal)));
        const bool isUnlocked = gamesService().isUnlocked(achievement);
        // The two objects are switched as opposites, so one setting decides which of them shows.
        locked->setActive(!isUnlocked);
        unlocked->setActive(isUnlocked);
    }
};

HW_COMPONENT(AdvertisementPanel);
HW_COMPONENT(BestScoreRow);
HW_COMPONENT(GamesAchievementRow);

}  // namespace hw
