#pragma once

#include "backend/goods_window_result.hpp"
#include "core/item_tables.hpp"
#include "core/slot_snapshots.hpp"
#include "core/spell_table.hpp"
#include "defence/request_souce.hpp"
#include "lobby/lobby_widgets.hpp"
#include "lobby/slot_item.hpp"
#include "platform/scene/asset.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Animator;
class Charater;
class CostumeManager;
class InputField;
class Json;
class Notices;
class Tutorial;
struct BackendAnswer;
struct getNotice;
enum class setEffect_Timer;

/// The picture of one set effect.
struct SetImage {
    setEffect_Timer Effect{};
    std::string Icon;
    HW_RECORD(SetImage, Effect, Icon);
};

/// One trait.
struct CharacterListJob {
    List<int> AbleJob;
    int Number = 0;        ///< what a trait slot stores; from 1
    std::string Descript;  ///< a term, "name/effect"
    std::string Icon;
    HW_RECORD(CharacterListJob, AbleJob, Number, Descript, Icon);
};

/// The unopened boxes of one kind.
struct GoodsItem {
    std::string Name;  ///< its id in the material table
    Ref<Text> GoodNum;
    int Num = 0;
};

/// What the last box held.
struct RandomItem {
    ItemPtr itemInfo;
    std::string Name;  ///< of a material, spell or relic
    int Num = 0;       ///< a material's amount, a spell's quality, or 1 for a relic
};

/// The lobby. It loads the player's data when the main scene starts, and owns the equipment, the inventories,
/// the spell book, the traits and the boxes with their windows. Costumes and relics are with `CostumeManager`.
class UIManager : public Component {
public:
    // Start-up and the load gates (ui_manager.cpp).
    void describe(Fields& fields) override;
    void checkData() override;
    void awake() override;
    void start() override;
    /// Keeps the open spell's costs coloured by the money in hand, which waves and mail change meanwhile.
    void update() override;
    /// Sends the fourteen loading requests. None is repeated, and a failed one still counts for its gates.
    void requestPlayerData();
    /// Sets the hero up, once the five answers that it depends on are in.
    void PlayerSettingValue();
    /// Gives a new character its weapon and first saves, once its three inventories have proved empty.
    void NewvieItem();
    /// Logs the equipment table's texts.
    void AssetBundleConfirm();
    /// The attributes of a request for the character with the developers' test id.
    static Json InitCharacterInfo();

    // Slots and equipping (ui_manager_slots.cpp).
    /// Saves. With no free slot the item is lost.
    void ItemAdd(const UIItemInfo& item);
    void ItemAdd(ItemPtr item);
    void ItemAddNumber(ItemPtr item, int index);
    /// A negative count spends. Does not save.
    void ETC_ItemAdd(const itemETCinfo& material, int count);
    void ETC_ItemAdd(const itemETCinfo& material, int count, int slot);
    /// The same by the material's id; an unknown one adds nothing.
    void addMaterial(std::string_view id, int count);
    int materialCount(std::string_view id) const;
    /// Pays a cost that the caller has checked. Does not save.
    void DiscountResource(const RequestSouce& cost);
    /// `source` is the inventory slot that the item comes from, if any.
    void equipment(ItemPtr item, Ref<SlotItem> source);
    /// Why the hero cannot put `item` on now; empty when it can.
    std::string whyNoWear(const UIItemInfo& item) const;
    void equipRelese(ItemPtr item, Ref<SlotItem> slot);
    void CalcuRateUp_Down();
    /// A free overlay for a normal item, or for a PvP item; empty when all are in use.
    Ref<Object> ResturnItem1() const;
    Ref<Object> ResturnItem2() const;
    void OffSet();
    void WatchSet(setEffect_Timer effect);
    /// Empty when the effect has no picture.
    std::string getImage(setEffect_Timer effect) const;
    /// Shows the local hero in the 3D preview.
    void previewHero();
    /// Puts a weapon's model into the hands of any character.
    void ArenaEnemy(const std::string& weapon, WeaponType weaponType, Ref<Charater> model, int gender, int tribe);
    void ArenaEnemyWeaponDestory(Ref<Charater> model);

    // The item panes (ui_manager_panes.cpp).
    /// The count is labelled as owned with `possession`, else as obtained.
    void ShowInventory(const itemETCinfo& material, int count, bool possession);
    /// An inventory item beside its worn counterpart.
    void ShowInventory(ItemPtr item, Ref<SlotItem> slot);
    void ShowEqui(ItemPtr item, Ref<SlotItem> slot);
    /// Any item, only to be looked at.
    void ShowRandomEquip(const UIItemInfo& item);
    /// The same for an item that the player has just won or drawn, which is worn and reinforced from the bag.
    void showGained(const UIItemInfo& item);
    /// Moves the item's card, opened from a result, beside the result window and clear of its titles.
    void placeMainPaneBesideResult();
    void closePanes();
    /// True for portrait.
    void ResolutionSetting(bool setting);
    void HideDetailItem(Ref<Object> pane);
    void ShowDetailItem(Ref<Object> pane);

    // The texts of abilities, in the current language (ui_manager_texts.cpp).
    static std::string MainAblityString(MainAbility main);
    static std::string SecondAblityString(SecondaryAbility second);
    /// The ability's unit.
    static std::string SecondValue(SecondaryAbility second);
    static std::string SETEFFECT_STRING(ITEMSEST set, int number);
    /// Rewrites the stat window.
    void PlayerStat();

    // Reinforcing and dismantling (ui_manager_forge.cpp).
    void COMReinForeceWindowOpen(ItemPtr item, Ref<SlotItem> slot);
    void InventoryReinClick();
    /// Why the bag's pane cannot reinforce its item: only what the hero wears is reinforced, from the worn pane.
    std::string whyNoReinforceInBag() const;
    void ReinForce();
    /// Switches dismantle mode.
    void SelectSeparate();
    void Select_Separate(int number);
    void RemoveSeparate(int number);
    void CancelSeparate();
    void AllSeparate();
    /// Why the items chosen cannot be dismantled: none is chosen.
    std::string whyNoDismantle() const;
    /// Rolls what one item yields.
    static int Separate(UIItemQuality quality);
    void SeparateResult(int number);
    void ShowInventoryFull(Ref<Object> target);

    // The spell book (ui_manager_spells.cpp).
    /// Binds the HUD's buttons to the loadout.
    void SettingPlayerSkill();
    void PlayerSelectSkill();
    /// Marks a loadout slot; -1 only hides the markers.
    void ShowDetailSpell(int num);
    void HideSpellDetail();
    void SpellAdjust();
    void SelectSkill(int SelectNum);
    void ReinforceSkill();
    void ApplaySkill();
    /// Saves the loadout, the spells and the traits.
    void SaveSpell();
    /// Applies a won book. One that is no better becomes "Justice", which the caller saves.
    void HuntSaveSpell(int Number, UIItemQuality quality);
    /// Credits and announces the "Justice" for a reward that the player has no use for. Does not save.
    void compensate(int justice);

    // Traits (ui_manager_traits.cpp).
    void settingCharacter();
    void ShowListChracter(int TemplatNumber);
    void CloseListCharacter();
    void ShowDetailChracter(int number);
    void ApplyCharacter();

    // Boxes (ui_manager_goods.cpp).
    /// Does not save.
    void Godds_ItemAdd(std::string_view Goods, int Num);
    void GoodsSettings();
    void GoodsItem_oPen(const std::string& Name);
    void GoodsOpen();
    /// The end of the opening animation.
    void RandomOpen();
    void RandomItemConfirm();

    // Rolls (ui_manager_rolls.cpp). Each grants and saves what it draws, or is false when the tables lack a row.
    bool Equip_Random(UIItemQuality itemQuality);
    /// A PvP item with one fixed ability.
    bool Equip_Random(UIItemQuality itemQuality, SecondaryAbility ability);
    /// An Epic or Legendary item that belongs to a set `SetItem` times in a hundred.
    bool Equip_Random(UIItemQuality itemQuality, int SetItem);
    /// A mail's item, of the named row's slot; it opens no window.
    bool Equip_Random(const std::string& Name, UIItemQuality quality);
    bool ETC_Random(UIItemQuality itemQuality);
    bool Spell_Random(UIItemQuality itemQuality);
    bool RelicsRandom();
    /// These only draw: a material's amount, and the name of a relic.
    static int RandomNum(UIItemQuality itemQuality, std::string_view Name);
    std::string RelicsNoPotion() const;
    std::string RelicsNoPotion(const List<int>& Number) const;

    // Notices, coupons and ratings (ui_manager_notices.cpp).
    void DetailNotice(const getNotice& notice);
    void GoLink(Ref<Text> link);
    void GoURL();
    void getUseCoupon(Ref<InputField> field);
    /// Why a coupon code cannot be sent: none is typed.
    static std::string whyNoCoupon(const std::string& code);
    void getCouponItem(const std::string& list);
    void CleanCoupon();
    void getDayilContent();
    static int Level_Rating(int level);
    static int WinCal(int rating);
    static int LoseCal(int rating);
    /// Given the kind of PvP that was won or lost; they do nothing.
    void WinRaiting(int) {}
    void LoseRation(int) {}

    // The player's state.
    List<Ref<SlotItem>> Equip;  ///< ten normal slots, the weapon first, then ten PvP slots
    List<Ref<SlotItem>> Inventory, ETCInventory;
    List<ItemDummy> EquipDummy, InventoryDummy;  ///< each slot as it was last saved
    List<EtcDummy> etcDummies;
    List<GoodsItem> GoodsInventory;
    List<SpellSave> spellSaves;                      ///< by spell row
    List<int> getSelectSpell = List<int>(4, -1);     ///< the loadout's spell rows; -1 is empty
    List<int> CharacteristicList = List<int>(4, 0);  ///< the placed traits; 0 is empty
    int D_RationgValue = kFirstRating;               ///< defence arena
    int A_RationgValue = kFirstRating;               ///< simulated arena
    int H_RationgValue = kFirstRating;               ///< realtime duel
    std::string BundleName;                          ///< the bundle of the hero's weapons and costumes

    // What the windows are busy with.
    bool BoolSeparate = false;  ///< dismantle mode is on
    List<int> SeparateList;
    bool Reining = false;
    ItemPtr COMCurrentItem;
    Ref<SlotItem> COMCurrentSlot;
    RequestSouce ItemrequestSouce;
    int CurrentDetailSpell = -1;        ///< the marked loadout slot
    int CurrentDetailDetailSpell = -1;  ///< the spell in the detail pane
    bool SaveSpellAble = false;
    RequestSouce SpellSource;
    List<CharacterListJob> MycharacterListJobs;
    int CurrentCharacterSlot = 0;
    int CurrentCharacter = 0;
    std::string BoxName;  ///< the box in the detail window
    bool BoxOpenning = false;
    RandomItem randomItem;
    int randomItemNum = 0;
    Resource BoxResource = Resource::ETC;
    bool Couponing = false;
    List<Ref<Notices>> NotcieItems, EventItems;

    // Tables and settings.
    Ref<CostumeManager> costumeManager;
    Ref<Tutorial> tutorial;
    Asset<UIItemDatabase> EquipmentDatabase;
    Asset<UIItemETCDatabase> eTCDatabase;
    Rows<CharacterListJob> characterListJobs;
    List<CharacterAttackImage> characterAttackImage;
    List<SetImage> setImage;
    List<std::string> Up_Down;  ///< the arrows for better and for not better
    std::string NoneImage, EventIcon, NoticeIcon;
    int EventValue = 0, NoticeValue = 0;  ///< how many of each to ask for

    // The inventory's widgets.
    List<Ref<Object>> Group_1, Group_2;  ///< overlays for normal and for PvP items
    Ref<Object> Fullobject;
    Ref<Object> InventoryButtons, SeparateButtons;  ///< shown outside and inside dismantle mode
    Ref<Object> ItemDetail, CompareDetail;
    ITEMDETAIL MAINITEM, COMPAREITEM;
    ReinforceClass ComItemReinforce;
    Ref<Object> GoodParent;  ///< one child for each kind of box, named by its id, in the order of the save
    GoodsWindow goodsWindow;
    GoodsWindowResult goodsWindowResult;
    Ref<Animator> BoxOpenAnimation;
    StatDetail statDetail;

    // The spell book's and the traits' widgets.
    List<hw::PlayerSelectSkill> PlayerSkill;
    List<Ref<Object>> CheckSpell, SpellGroup1;
    hw::SepllDetailWindwo SepllDetailWindwo;
    Ref<Image> MainComboImage;
    List<Ref<Object>> CharacterSelect, CharacterSelectSlot, SelectedNumber;
    Ref<Object> selectSlot, List_Character, Detail_character;
    ContentRewardText DetailShot;

    // The widgets of notices and coupons.
    Ref<Object> EventList, NoticeList;
    Ref<Notices> NoticeTemplate;
    NoticeViews noticeViews;
    DetailNoticeInfo detailNoticeInfo;
    Ref<Text> Coupos_text;
    List<Ref<Object>> Coupons;

    // The HUD.
    Ref<Text> WaveText, StageText;
    List<Ref<Object>> ActionButton;  ///< the four spells, then the attack
    Ref<Object> BUTTON_COMSKILL;
    Ref<Button> MoveButton;
    List<Ref<Object>> setImage_Icon;

private:
    static constexpr int kFirstRating = 1000;
    static constexpr int kBoxMaterials = 11;  ///< the material boxes draw from this many first rows
    using AnswerHandler = void (UIManager::*)(const BackendAnswer&);

    void prepareSlots();
    void computeMainValues();

    // The loading requests and their answers (ui_manager_loading.cpp; notices and coupons have their own file).
    void request(std::string event, Json::Members attributes, AnswerHandler handler);
    void getItem(const std::string& What, AnswerHandler handler);
    void getRatingScore();
    void onEquipment(const BackendAnswer& answer);
    void onInventory(const BackendAnswer& answer);
    void onMaterials(const BackendAnswer& answer);
    void onSpells(const BackendAnswer& answer);
    void onRelics(const BackendAnswer& answer);
    void onContent(const BackendAnswer& answer);
    void onDefence(const BackendAnswer& answer);
    void onMissions(const BackendAnswer& answer);
    void onParts(const BackendAnswer& answer);
    void onRewards(const BackendAnswer& answer);
    void onGoods(const BackendAnswer& answer);
    void onCostumes(const BackendAnswer& answer);
    void onRatings(const BackendAnswer& answer);
    void onNotices(const BackendAnswer& answer);
    void onCoupon(const BackendAnswer& answer);
    ItemPtr readItem(const Json& record) const;
    void listNotices(const Json& entries, Ref<Object> parent, const std::string& icon, List<Ref<Notices>>& made);
    bool creditCoupon(const std::string& reward, const std::string& id, int amount, bool listsBoxes);
    void readSpells(const Json& saved);
    void countInventoryAnswer(const BackendAnswer& answer);
    void countHeroAnswer();

    /// Wears an item without asking whether the content allows it; false when the hero's level is too low.
    bool wear(ItemPtr item, Ref<SlotItem> source);
    /// Draws the item panes' Equip and Take off from their rules; they follow the wave and the level while shown.
    void showWearing();
    void showGoodsOpen();
    /// Why the box shown cannot be opened now: away from the wall, in a wave, or none is owned.
    std::string whyNoOpen();
    ItemPtr paneItem_, comparedItem_;
    Ref<SlotItem> slotFor(const UIItemInfo& item) const;
    Ref<SlotItem> freeSlot() const;
    void showHeroWeapon(const UIItemInfo* weapon);
    void warnWhenFull();
    /// True when the inventory is nearly full.
    bool refreshFullMarker();

    void showPane(Object& pane);
    void openMainPane(const UIItemInfo& item);
    void fillPane(const ITEMDETAIL& pane, const UIItemInfo& item);
    void fillSetPanel(const ITEMDETAIL& pane, ITEMSEST set) const;

    Routine reining(ItemPtr item, Ref<SlotItem> slot, RequestSouce cost);
    void finishReinforcing(ItemPtr item, Ref<SlotItem> slot, const RequestSouce& cost);
    bool canPay(const RequestSouce& cost) const;
    /// Why the forge would not reinforce its item now; empty when it would.
    std::string whyNoReinforce() const;
    void showReinforce();
    void setSeparating(bool on);

    void bindAttackButton(Object& button);
    void showSpellCosts();
    /// Why Place would refuse the spell in the pane, empty when it would place it.
    std::string whyNotPlaced() const;
    /// Why the spell in the detail pane cannot go up a level now; empty when it can.
    std::string whyNoLevelUp() const;
    /// Why the trait in the detail cannot go into the chosen slot now; empty when it can.
    std::string whyNoTraitPlaced() const;
    void showPlace();
    void showTraitPlace();
    void showTraitSlots();
    void collectTraits();
    void showTrait(int slot, int index);

    GoodsItem* findGoods(std::string_view name);
    bool rollBox(const std::string& name);
    bool grantFromBox(const ItemPtr& item, UIItemQuality shownQuality);
    void showResult(const std::string& icon, std::string title, std::string number);

    RoutineHandle ReinHandler;
    std::string openingBox_;                        ///< the box whose animation is playing
    std::pair<int, int> costsColouredFor_{-1, -1};  ///< the gems and gold that the spell's costs were coloured by
};

}  // namespace hw
