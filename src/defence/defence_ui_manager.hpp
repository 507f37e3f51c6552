#pragma once

#include <array>
#include <optional>

#include "defence/kingdom_rules.hpp"
#include "defence/kingdom_widgets.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"
#include "units/castle_info.hpp"

namespace hw {

class BuildCompltePopup;
class DefenceuiManager2;
class ToggleGroup;
class TowerBaseDrag;
class TowerDrag;
struct BuildDatabase;
struct BuildingLevel;
struct DefencePVPOBJ;
struct TowerDataBase;
struct UIUnitDataBase;
struct unitstats;

/// A running construction.
struct ConstructionInfo {
    Ref<Object> Construction;
    int Nums = 0;   ///< the building
    int Level = 0;  ///< the level that it is built from
};

/// A finished building, as it stands in the kingdom.
struct CompleBuild {
    Ref<Object> Complete;
    int Nums = 0;
};

/// One kind of tower, soldier or boss.
struct DefenceKind {
    Family family = Family::Tower;
    int number = 0;
};

/// A view of one kind's entries in the saved records.
struct DefenceProgress {
    int& level;
    int& tier;
    int& classCode;
};

/// The class terms of a soldier or a boss, two for each tier.
struct UnitSkillName {
    List<std::string> skillName;
    HW_RECORD(UnitSkillName, skillName);
};

/// The kingdom: its saved progress, and the window in which the player builds, trains and arranges it.
/// Every change is made here first, passed on to the battlefield and then saved.
class DefenceUIManager : public Component {
public:
    void describe(Fields& fields) override;
    void start() override;
    void update() override;

    // Loading, unlocking and saving (defence_ui_manager.cpp). The loads come in this order.
    void ArmySetting(const Json& scriptData);
    void MonsterSetting(const Json& scriptData);
    void TowerSetting(const Json& scriptData);
    void BatchSetting(const Json& scriptData);
    void WisdomSetting(const Json& scriptData);
    /// Unlocks all that a hero of this level has earned.
    void TowerExit(int Level);
    void PartSetting(const Json& scriptData);
    /// Unlocks what reaching exactly this level earns.
    void towerLockReleas(int Level);
    /// With `window` 1 the answer shows the level-up window again; with `purcharse` 1 it pays `requestSouce`.
    void SaveDefence(int window, int purcharse);
    void DiscountResource();
    /// The hero's level that unlocks a kind.
    static int ReuqestTower(int Number);
    static int ReuqestArmy(int Number);
    /// The model step of a class code.
    static int ReturnTowerClass(int Num);
    static int ReturnARmyClass(int Num);
    DefenceProgress progressOf(DefenceKind kind);
    /// Both as the kind looks at its present tier.
    std::string iconOf(DefenceKind kind);
    std::string nameOf(DefenceKind kind);

    // What the battles take from the kingdom (defence_ui_manager_battle.cpp).
    /// From any player's levels; a missing one counts as 0.
    static CastleInfo ReturnCastle(const List<int>& Army, const List<int>& Tower, const List<int>& Boss);
    CastleInfo DeckUIReturn() const;
    /// The hall points spent on soldiers (0), towers (1) or bosses (2).
    int getPoint(int Num) const { return Wisdomsave.HallPoint[Num]; }
    int getMonsterQuality(int Num) const { return MonsterLevel.Quality[Num]; }
    /// Puts the saved formation on the map and on the field, and readies the castle.
    void WaveLoadingOn();
    /// The PvP deck, for the defence arena.
    List<DefencePVPOBJ> getThirdDefnece();
    const LeveAndSkill& getThirthArmy() const { return ArmyInfo; }

    // The window's tabs and lists (defence_ui_manager_window.cpp).
    void SelectToggle(int Num);
    /// Refills the tab that is on.
    void refreshTab();
    /// Hides every dialog of the kingdom window.
    void WindowClose();
    void ShowRamprtRequest(int Number);
    void ArmyInfoSetting() { fillList(Family::Unit, *ParentArmyInfo); }
    void TowerInfoSetting() { fillList(Family::Tower, *ParentTowerInfo); }
    /// Explains entry `Number` of the pending cost.
    void DetailPartResource(int Number);

    // The formation (defence_ui_manager_formation.cpp).
    void RamPartSetting();
    void ShowBatchs(int Num);
    void NextMap();
    /// Why the formation cannot turn to another line: the wall has opened only the first.
    std::string whyNoNextLine() const;
    void DragSetting(int Num) { CurrentBatchItem = Num; }
    void BaseDragSetting(int Num) { CurrentBaseItem = Num; }
    void BaseEndDrag() { CurrentBaseItem = -1; }
    /// Tells whether the dragged icon was placed.
    bool EndDrag(Family family);
    void BaseBatch(int BaseNumber, int TowerNumber, int Save) { place({TowerNumber, BaseNumber, Family::Tower}, Save); }
    void UnitBaseBatch(int BaseNumber, int Batch, int Save) { place({Batch, BaseNumber, Family::Unit}, Save); }
    void MonsterBaseBatch(int BaseNumber, int Batch, int Save) { place({Batch, BaseNumber, Family::Boss}, Save); }
    void CancelBatchTower(int Number) { clearSlot(Family::Tower, Number); }
    void CancelBatchUnit(int Number) { clearSlot(Family::Unit, Number); }
    void CancelBatchMonster(int Number) { clearSlot(Family::Boss, Number); }
    void MonsterInfoSetting();

    // Buildings and hall points (defence_ui_manager_buildings.cpp).
    void BuildSetting(int Num);
    void SourceWhat(int Num);
    void UpgradeBuild();
    void UpgradeWindowShow(int WhyDisable);
    void BuildUpgrade();
    void ApplayHall(int Num);
    /// The hero's level that the hall needs to rise from `Level`.
    static int ReturnRequestLevel(int Level);
    /// A duration as every timer shows it: "45s", "1h:2m:5s".
    static std::string ReturnTimes(int Second);

    // Offline income (defence_ui_manager_income.cpp).
    /// Credits what the kingdom earned while the player was away, and shows it, if the time away earned anything.
    void GoldTime_7s();
    int ReturnTimeGold(float Time) const;
    int ReturnTimeExp(float Time) const;
    int returnTimeMaterial(float Time, float Rate) const;

    // Detail pages and purchases (defence_ui_manager_details.cpp).
    void SelectTower(int Num);
    void SelectUnit(int Num);
    void SeelctMonster(int Num);
    /// For a locked kind: the level that unlocks it, or for a boss (`Kind` 2) its price.
    void PurchaseWindow(int Kind, int Number);
    /// Why a tower or unit kind cannot be chosen: the hero's level has not unlocked it. Bosses are bought instead.
    std::string whyNotUnlocked(DefenceKind kind);
    void PurChaseAllow();
    /// The kind whose page was opened last.
    std::optional<DefenceKind> selection() const;

    // Levels, tiers and classes of that kind (defence_ui_manager_growth.cpp). `Able` is a refusal; 0 allows.
    void ShowLevelupWindow();
    void LevelUp();
    void ShowEvolutionWindow();
    void Evelution(int num);
    /// Why tier `num` of the chosen kind cannot be bought now: an earlier tier is missing, it is reached, or the
    /// level, gems or material fall short; empty when it can.
    std::string whyNoEvolution(int num);
    void UpgradeWhat(int num);
    void ClassSetting(int num, int able);
    void ConfirmValue();

    // Equipment parts (defence_ui_manager_parts.cpp).
    void ShowPart(int Num);
    void PartLeveup();

    // The saved state.
    bool LevelUP_Loading = true;  ///< no level, tier or part save awaits its answer
    WisomSave Wisdomsave;
    LeveAndSkill TowerInfo{kTowerKinds};
    LeveAndSkill ArmyInfo{kUnitKinds};
    PartLevel PartInfo;
    BossMonsterSave MonsterLevel{kBossKinds};
    List<UnitBatchSave> UnitSave;  ///< the formation, in the order of placing

    // What is on show, and pending.
    int CurrentMenuNum = -1;    ///< the building
    int CurrentLevel = -1;      ///< and its level
    int WhyDisable = 0;         ///< why it cannot be raised
    int CurrentBaseItem = -1;   ///< the slot under a dragged icon
    int CurrentBatchItem = -1;  ///< the kind being dragged
    int CurrentDefenceMap = 0;
    int CurrentSelectBatch = 0;  ///< the palette tab
    int SelectInfoTower = -1, SelectinfoUnit = -1, SelectinfoMonster = -1, SelectInfoPart = -1;
    int CurrentKind = 0, CurrentPurchaseNumber = 0;
    int ConfirmClass = -1;  ///< the class code that the dialog would store
    int ClassAbles = 0;     ///< and its `ClassPick::Terms`
    RequestSouce requestSouce;
    std::array<RequestSouce, 3> ClassRequestSouce;
    List<ConstructionInfo> Construction;
    List<hw::CompleBuild> CompleBuild;

    // Tables.
    Asset<BuildDatabase> buildDatabase;
    Asset<TowerDataBase> towerData;
    Asset<UIUnitDataBase> HumanUnit, OrcUnit;  ///< four rows for each kind, by tier
    List<std::string> BossName;                ///< their rows in the enemy table
    List<UnitSkillName> unitSkillName, MonsterSkillName;
    std::string Able;     ///< the sprite of a cost that is met
    std::string disAble;  ///< of one that is not, and of an empty slot

    // The building tabs.
    Ref<hw::DefenceuiManager2> DefenceuiManager2;
    Ref<BuildCompltePopup> buildCompltePopup;
    BUILD_IMAGE buildInfo;
    List<Ref<Object>> RampartInfo;  ///< what stands beside each building's panel
    Ref<Object> ParentTowerInfo, ParentArmyInfo, bossList, partList;
    Ref<Text> RemainPoint;
    List<Ref<Text>> HallAblity;

    // The formation tab.
    Ref<Text> CurrentDefencel;
    Ref<ToggleGroup> paletteTabs;
    List<Ref<Object>> BatchsItems;   ///< the palette of each tab; traps share the towers'
    List<hw::BaseBatch> BatchsBase;  ///< the pages of the map
    List<Ref<TowerDrag>> RamPartDrag, UnitDrag, MonsterDrag;
    List<Ref<TowerBaseDrag>> RamPartBaseDrag;

    // Dialogs.
    UpgradWindwo upgradWindwo;
    Ref<Object> TowerDetailWindow, UnitDetailWindow, LevelUpWindos, ClassUpWindow;
    Ref<Button> NextLine;  ///< the formation's turn to the next line
    TowerInfoDetail TowerDetail;
    UnitDetail unitDetail;
    LevelUpClass levelupclss;
    EvelutionClass evelutionClass;
    ChangeClass changeClass;
    hw::PurchaseWindow Purchase;
    PartWindow partWindow;

private:
    /// Tells on the traps' page why it lists nothing, if it does not.
    void showTrapHint(bool anyListed);
    void showBossHint();
    void copyProgress(Family family, const List<int>& levels, const List<int>& tiers, const List<int>& codes);
    static int unlockLevel(DefenceKind kind);
    /// A soldier's or a boss's row.
    const unitstats& unitRow(DefenceKind kind, const UIUnitDataBase& soldiers);
    int classStep(DefenceKind kind);
    void putOnField(const UnitBatchSave& entry);

    void showTab(int tab);
    void fillList(Family family, Object& list);
    void fillPartList();
    /// Toasts if the connection is down.
    static bool checkConnection();
    bool canPay(int entry) const;
    /// The text is red while the player has too little.
    static void showCost(Image& icon, Text& text, const RequestSouce& cost, int entry, const std::string& label);
    void showDialog(std::string_view termKey, bool withPrice, bool withButton);
    void refuse(std::string_view termKey);

    List<Ref<TowerDrag>>& paletteOf(Family family);
    void showOnSlot(const UnitBatchSave& entry);
    void place(const UnitBatchSave& entry, int Save);
    void clearSlot(Family family, int slot);

    void redrawBuilding();
    void showRequirements();
    void showHallPoints();
    void showCountdown();
    int checkUpgrade(const RequestSouce& cost) const;
    const BuildingLevel& stepOf(int building, int level) const;
    float secondsLeft(int building) const;
    bool isBeingBuilt(int building) const;
    void resumeBuildings();
    void beginConstruction(int building);
    void raiseBuilding(int building);
    void showFinished(int building, int step);
    void finishConstruction(const ConstructionInfo& site);
    Routine Building_();
    /// Waits for the wall to be at rest, with no window over it, before the earnings are shown.
    Routine offerIncomeWhenCalm();

    bool select(DefenceKind kind);
    void showPage(DefenceKind kind);
    void showUnitPage(DefenceKind kind);
    void showDamage(ImageFill_Text& bar, Family family, int damage, int topDamage) const;

    void AbleLevelup(int Able, DefenceKind kind);
    void AbleEvolutionUp(int Able, DefenceKind kind, int whatClass);
    void showTiers(DefenceKind kind);
    /// 0 when tier `num` of `kind` can be paid for, else the number of the cost that falls short.
    int tierRefusal(DefenceKind kind, int num);
    void PartUp(int able);

    RoutineHandle TimeHandler;
    RoutineHandle incomeHandle_;
    bool loaded_ = false;  ///< until then the records are defaults, which must not replace the stored kingdom
};

}  // namespace hw
