/*
 * Brings the lobby up and holds back what depends on the loaded data. The table check covers rows
 * that later steps use without testing for null. Start-up then prepares the spell saves, the slots
 * and the main values before it sends the loading requests. Two steps wait on the gateway's
 * counters, one to set the hero up and one to equip a new character, and each does nothing unless
 * its counter has exactly the expected value.
 */
#include "lobby/ui_manager.hpp"

#include <fmt/core.h>

#include "arena/party_class.hpp"
#include "backend/double_speed.hpp"
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/notices.hpp"
#include "platform/animation/animator.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "town/tutorial.hpp"

namespace hw {
namespace {

constexpr int kHeroAnswers = 5;
constexpr int kNewCharacterMark = 4;
constexpr float kStarterPerformance = 0.7f;
constexpr int kJobs = 4;

// Throws at the first failure, so one missing row ends the whole check and is the only one named.
void require(bool holds, const std::string& what) {
    if (!holds) throw DataError("the lobby needs " + what);
}

void checkEquipmentRows(const UIItemDatabase& table, ItemType type, WeaponType weapon) {
    const auto fits = [&](const UIItemInfo* row) {
        // Only weapon rows must match the weapon kind; rows of other types pass with any
        // weaponType. The secondary list must hold at least one entry in both cases.
        return row && !row->SECOND.empty() && (type != ItemType::WEAPONE || row->weaponType == weapon);
    };
    require(fits(table.getByPVP(type, weapon)), "a PvP row with a secondary ability for " + enumName(type));
    // Runs from 0 up to and including Legendary, so a quality added after Legendary in the enum
    // would go unchecked.
    for (int quality = 0; quality <= toInt(UIItemQuality::Legendary); ++quality) {
        const UIItemInfo* row = table.GetbyType(type, static_cast<UIItemQuality>(quality), weapon);
        require(fits(row) && !row->PVP,
                fmt::format("a row of quality {} with a secondary ability for {}", quality, enumName(type)));
    }
}

void initSlots(const List<Ref<SlotItem>>& slots, Ref<UIManager> owner) {
    // Numbers start from 0 in each list, so Equip, Inventory and ETCInventory all have a slot 0,
    // and a number alone does not tell which list it belongs to.
    for (int i = 0; i < slots.count(); ++i) slots[i]->init(owner, i);
}

}  // namespace

HW_COMPONENT(UIManager);

void UIManager::describe(Fields& fields) {
    HW_FIELDS(costumeManager, tutorial, EquipmentDatabase, eTCDatabase, characterListJobs, characterAttackImage,
              setImage, Up_Down, NoneImage, EventIcon, NoticeIcon, EventValue, NoticeValue);
    HW_FIELDS(Equip, Inventory, ETCInventory, Group_1, Group_2, Fullobject, InventoryButtons, SeparateButtons,
              ItemDetail, CompareDetail, MAINITEM, COMPAREITEM, ComItemReinforce, GoodParent, goodsWindow,
              goodsWindowResult, BoxOpenAnimation, statDetail);
    HW_FIELDS(PlayerSkill, CheckSpell, SpellGroup1, SepllDetailWindwo, MainComboImage, CharacterSelect,
              CharacterSelectSlot, SelectedNumber, selectSlot, List_Character, Detail_character, DetailShot);
    HW_FIELDS(EventList, NoticeList, NoticeTemplate, noticeViews, detailNoticeInfo, Coupos_text, Coupons);
    HW_FIELDS(WaveText, StageText, ActionButton, BUTTON_COMSKILL, MoveButton, setImage_Icon);

    HW_OPERATIONS(HideDetailItem, ShowDetailItem, InventoryReinClick, ReinForce, SelectSeparate, CancelSeparate,
                  AllSeparate, ShowInventoryFull, GoodsItem_oPen, GoodsOpen, RandomItemConfirm);
    HW_OPERATIONS(ShowDetailSpell, HideSpellDetail, SelectSkill, ReinforceSkill, ApplaySkill, ShowListChracter,
                  CloseListCharacter, ShowDetailChracter, ApplyCharacter);
    HW_OPERATIONS(GoLink, GoURL, getUseCoupon, getDayilContent, AssetBundleConfirm);
}

void UIManager::checkData() {
    require(EquipmentDatabase && eTCDatabase && GoodParent, "its tables and the goods panel");
    for (int job = 1; job <= kJobs; ++job) {
        for (int type = 0; type < enumCount<ItemType>(); ++type)
            checkEquipmentRows(*EquipmentDatabase, static_cast<ItemType>(type), weaponOfJob(job));
    }
    require(eTCDatabase->items.count() >= kBoxMaterials, "enough material rows for the material boxes");
    for (const std::string_view id : {kGoldId, kGemId, kShardId, kJusticeId})
        require(eTCDatabase->GetByID(id), fmt::format("the material {}", id));
    // The scene object's name is the key into the material table, so renaming a box in only one of
    // the two places fails here.
    for (const Object* goods : GoodParent->childList())
        require(eTCDatabase->GetByID(goods->name), "a material row for the box " + goods->name);
}

void UIManager::awake() {
    for (const Object* goods : GoodParent->childList()) {
        // The row is used without a null test, which relies on `checkData` having found one for
        // each child's name.
        goods->findDescendant("Icon")->get<Image>()->sprite = eTCDatabase->GetByID(goods->name)->Icon;
        // The list follows the order of the children, which is also the order of the save, so
        // moving a child would pair saved counts with the wrong boxes.
        GoodsInventory.push_back({goods->name, goods->findDescendant("Count")->get<Text>()});
    }
}

void UIManager::start() {
    const PlayerSpellDatabase& book = *hub().getPSpell();
    // One entry for each spell row, so the same index serves the book and the saves.
    spellSaves.assign(book.spells.size(), SpellSave());
    MainComboImage->sprite = book.Get(0).Icon;
    MoveButton->onClick.listen(this, [] { hub().playerInfo->MoveSkill(); });

    // The slots get their owner and numbers before the requests go out, because the answers fill
    // them.
    prepareSlots();
    costumeManager->startCostume();
    // Loaded items are made from these values, so they come before any answer.
    computeMainValues();
    requestPlayerData();
    hub().partyClass->getMyParty();
}

void UIManager::prepareSlots() {
    // The snapshots are made as long as the slot lists, so that one index finds a slot and its
    // last saved state.
    InventoryDummy.assign(Inventory.size(), ItemDummy());
    EquipDummy.assign(Equip.size(), ItemDummy());
    etcDummies.assign(ETCInventory.size(), EtcDummy());
    initSlots(Inventory, this);
    initSlots(ETCInventory, this);
    initSlots(Equip, this);
}

void UIManager::computeMainValues() {
    const int job = hub().attriBute.Job;
    // This writes into the table's own rows, so their values hold for one job only and would have
    // to be computed again if the job changed. Quality counts for normal rows but is not passed
    // for PvP rows.
    for (UIItemInfo& row : EquipmentDatabase->items)
        row.Main.Value = row.PVP ? ReturnMain(row.EquipType, job) : ReturnMain(row.Quality, row.EquipType, job);
}

void UIManager::PlayerSettingValue() {
    // The test is for equality: a call at a count of 4 or 6 does nothing, so the set-up belongs to
    // the moment when the count stands at 5.
    if (gateway().PlayerValue != kHeroAnswers) return;
    PlayerInfo& hero = *hub().playerInfo;
    hero.AdjustAblitiy();
    // All three must hold for the tutorial to open. A level 1 hero with no experience but a single
    // gem goes straight to the idle music and double speed. The tutorial's progress is stored
    // under the nickname, with 0 as the fallback.
    if (hero.Level == 1 && hero.CURRENT_EXP == 0 && hub().getGem() == 0) {
        tutorial->TutorialOpen(localSave().load(LocalKey::tutorial(gateway().MyNickname), 0));
    } else {
        hub().MusicStart("WaveIdle");
        tutorial->DestroyValue();
        resumeDoubleSpeed();
    }
}

void UIManager::NewvieItem() {
    if (gateway().Newbie != kNewCharacterMark) return;
    const int job = hub().attriBute.Job;
    // A job outside 1 to 4 gets no weapon, but the first saves below are still made.
    if (job >= 1 && job <= kJobs) {
        // The table begins with the starter weapons, in the order of their kinds.
        const UIItemInfo& row = EquipmentDatabase->Get(toInt(weaponOfJob(job)));
        // The performance is set on a separate record and the item is a deep copy, so the table's
        // row keeps its own values for later items.
        LighItemInfo starter(row);
        starter.MainPerformance = kStarterPerformance;
        // `wear` does not ask whether the content allows a change, which suits a step that runs
        // during loading. The source is empty because the weapon comes from no inventory slot.
        wear(std::make_shared<UIItemInfo>(row.DeepCopy(starter)), {});
    }
    gateway().NewviewSave();
    gateway().PartSave(hub().defenceUIManager->PartInfo);
    SaveSpell();
    gateway().ContentSave2({}, {});
}

Json UIManager::InitCharacterInfo() {
    constexpr int kTestPlayerId = 21;
    return Json::object({{"PlayerID", kTestPlayerId}});
}

void UIManager::AssetBundleConfirm() {
    // A row gives two log entries, and only the second, with the description, carries its
    // position, counted from 0 in table order.
    int index = 0;
    for (const UIItemInfo& row : EquipmentDatabase->items) {
        Debug::Log(term(row.Name));
        Debug::Log(fmt::format("{} Number: {}", term(row.Description), index++));
    }
}

}  // namespace hw
