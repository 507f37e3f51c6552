#pragma once

#include <string>

#include "platform/scene/component.hpp"
#include "platform/scene/record.hpp"

namespace hw {

class Button;
class Image;
class Text;

/// The kind of an achievement's reward; only gems are granted.
HW_ENUM(WharReward, GEM, UNIT, TOWER, BOSS, PART);

/// One achievement and the player's progress in it.
struct achievementMaster {
    std::string Name;  ///< a term whose text is "description/title"
    std::string Icon;
    bool completed = false;  ///< claimed
    int CurrentValue = 0;
    float neededValue = 0;
    WharReward wharReward = WharReward::GEM;
    int RewardValue = 0;
    HW_RECORD(achievementMaster, Name, Icon, completed, CurrentValue, neededValue, wharReward, RewardValue);

    bool reached() const { return static_cast<float>(CurrentValue) >= neededValue; }
};

/// The two halves of an achievement's name in the current language.
struct AchievementText {
    explicit AchievementText(std::string_view termKey);

    std::string description, title;
};

/// The panel that opens under an entry of the journal.
struct ArcheveDetail {
    Ref<Text> Description, PointValue, Rward;
    Ref<Image> Icon, FillValue;
    Ref<Object> DetailWindow;
    HW_RECORD(ArcheveDetail, Description, PointValue, Rward, Icon, FillValue, DetailWindow);
};

/// The achievements, and their list of which one entry at a time can be opened.
class Journal : public Component {
public:
    static inline Ref<Journal> journal;

    /// The ids of the achievements, by what they count.
    enum Counter { kWaveEnemies, kMiddleBosses, kInfinityUnits, kHuntMonsters, kHuntBosses, kGemsSpent };

    void describe(Fields& fields) override;
    void awake() override;

    void Increment(int Id, int Value);
    /// Opens an entry, or closes it if it is open.
    void SelectMission(int currentNumber);
    /// Claims the open achievement.
    void CompleteMission();
    /// Why the open achievement cannot be claimed now; empty when it can.
    std::string whyNoClaim() const;
    /// Claim follows the open achievement's progress, whoever changes it.
    void update() override;

    List<hw::achievementMaster> achievementMaster;
    List<Ref<Text>> Title;
    List<Ref<Object>> MissionParent;  ///< the entries; the first child of each is its expand icon
    std::string PlusSprite, SubSprite;
    ArcheveDetail archeveDetail;
    Ref<Object> ArcheveStory;
    Ref<Object> ConfirmMission;  ///< marks the open achievement as claimed
    Ref<Button> ClaimButton;     ///< greyed while the open achievement is not there to claim
    int ThisCurrentNumber = -1;  ///< the open achievement
    float StandardY = 0, GapY = 0, DetailGapY = 0;

private:
    void layOutEntries();
    void showProgress();
};

}  // namespace hw
