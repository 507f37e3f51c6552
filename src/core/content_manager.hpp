#pragma once

#include "backend/goods_window_result.hpp"
#include "core/save_reward.hpp"
#include "lobby/light_detail.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/placement.hpp"

namespace hw {

enum class Content;
struct StageDatabase;
struct StageSmallInfo;

/// The widgets that present one hunt level.
struct HuntsInfo {
    Ref<Image> Icon;
    Ref<Text> Title, AttackPower;
    HW_RECORD(HuntsInfo, Icon, Title, AttackPower);
};

/// The entries of a hunt level's loot preview.
struct AlbeTalbe {
    List<Ref<Object>> Window;
    List<Ref<Image>> Icon;
    List<Ref<Text>> Description;
    HW_RECORD(AlbeTalbe, Window, Icon, Description);
};

/// Shows how a run ended and advances what a won run advances; also runs the hunt picker.
class ContentManager : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;
    /// The hunt's Enter follows the wave, the queue and the tickets while its panel shows.
    void update() override;

    // Results (content_manager.cpp). They come before the crediting, and cut a lost run's rewards for it.
    /// `Change`: the Wave was left for another content.
    void ResultWave(float Time, int Damage, int AllyDamage, int EXP, bool Change, bool Lose);
    void ResultStage(float Time, int Damage, int AllyDamage, int EXP, bool Lose);
    void ResultHunt(int Damage, int AllyDamage, int EXP, bool Lose);
    /// A hunt that the hero's last fall ended: everything picked up is shown, and shown as lost.
    void ResultHuntFall(int Damage, int AllyDamage, int EXP);
    /// `Kind` is a Content_PVP.
    void ResultPvP(int Kind, bool Lose);
    /// Toggles the automatic next wave.
    void Check();
    void NextCancel();
    /// Count ten seconds down to the next wave, and to the way back to the Wave.
    Routine TimeWork();
    Routine LoseTime();

    // Rewards and their details (content_manager_rewards.cpp).
    void ShowItems(int num);
    void ETCWindow(const std::string& Name, int Num);
    void ShowDetailItem(int Num, const SpellSave& spellinfo);
    void ShowDetailItem(int costume, int type);
    void ShowDetailItem(const std::string& Name, int Num);
    /// Grades an item by its secondary abilities.
    static std::string itemQuality(const List<SCONDARYAB>& abilities);

    // The hunt picker (content_manager_hunts.cpp).
    void HuntInfosSetting();
    /// True goes to the previous area.
    void ChangeHunt(bool Next);
    void HuntConnect(int Num);
    /// Whether the picker offers this `HuntLevel`.
    static bool isHuntLevel(int number);
    /// Hands the loot rule of `HuntLevel` to the drop rolls.
    void applyLootRule();
    void SettingTable();
    void Enhavit();
    /// For a party member; `Aram` is the prompt that asked.
    void PartyEnvabit(Ref<Object> Aram) { enterHunt(Aram, false); }

    ShowReward showReward;
    Ref<Object> WinWindow, LoseWindow;
    Ref<Object> DepartureWindow;  ///< in their place when the Wave was only left
    Ref<Object> NoRewards;
    Ref<Text> LoseText;
    Ref<Object> CheckBox, CheckBoxFrame, GoBack;
    Ref<Object> NextButton;  ///< the next wave, the next level, or staying on a won hunt's map
    GoodsWindowResult PvPWindow;
    Ref<Object> RewardWindow;
    LightDetail MAINITEM;
    List<SaveReward> saveResource;  ///< of the run that is shown
    bool Checks = false;            ///< the next wave starts by itself

    Asset<StageDatabase> HuntDatabase;
    Ref<Image> Maps;
    List<HuntsInfo> huntsInfos;
    Ref<Object> HuntContentObejct;  ///< the chosen level's panel
    HuntsInfo DetailInfo;
    AlbeTalbe albeTalbe;
    Ref<Object> PartyObject;  ///< children: the leader's controls, the label, the "ready" and the "waiting" mark
    int CurrentHunt = 0;      ///< the area shown
    int HuntLevelAble = 0;    ///< the hero level that the chosen level needs
    int HuntLevel = 0;        ///< area x 10 + level

private:
    /// `forfeitsAll`: nothing of the run is kept, so nothing is cut either.
    void beginResult(Content content, bool lost, bool forfeitsAll = false);
    void showRewards(Content content, bool lost, bool forfeitsAll);
    void showSums(std::string time, int damage, int allyDamage, int experience, std::string_view timeIcon = "clock");
    void offerNextWave(std::string_view sound);
    Routine countDown();
    void showDetail(const std::string& icon, std::string name, std::string description);
    const StageSmallInfo* chosenLevel() const;
    void showPartyStrip();
    void showEnter();
    void enterHunt(Ref<Object> panel, bool refusesWhileMatching);
    /// Why the hunt chosen would not be entered now, short enough for Enter's label; empty when it would.
    std::string whyNoHunt(bool refusesWhileMatching) const;
    void placeHomeButton();

    RoutineHandle NextHandler;
    std::optional<Placement> homeBeside_;  ///< where data puts the way home, beside the way on
};

}  // namespace hw
