/*
 * Writes the hero's state to the backend, one event for each kind of data, with the fields packed
 * as JSON or as numbers joined by "/". A kind whose load failed is held back by save() or
 * maySaveCollection(), so that state which never arrived does not replace what the server has.
 * Items and materials are compared with snapshots, so only changed slots are sent, and a refused
 * slot is marked to go again. NewviewSave writes a full starting state past those checks. Some
 * events are keyed by MyNickname and others by MyNumber, so the key has to be kept event by event.
 */
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/strings.hpp"
#include "town/journal.hpp"

namespace hw {
namespace {

// maySaveCollection wants SaveValue to equal this exactly. With any other value the costume, item,
// material and relic saves are all skipped.
constexpr int kCollectionLoads = 4;
// NewviewSave writes this many zeros where RelicsinfoSave writes one count for each relic slot.
constexpr int kRelicKinds = 15;

// An empty slot still yields a record, of type "Emptyitem", so that saving it replaces the item
// which the server has for that place.
Json recordOf(const SlotItem& slot) {
    if (!slot.uIItemInfo) return Json::object({{"type", "Emptyitem"}});
    Json record = toJson(LighItemInfo(*slot.uIItemInfo));
    // An item without gems goes without the key; a save that holds an empty list loads the same.
    if (slot.uIItemInfo->GemValue.empty()) record.erase("GemValue");
    return record;
}

/// Brings the snapshot up to date, and tells whether it was behind.
bool refresh(ItemDummy& snapshot, const SlotItem& slot) {
    // CompareItem is true for an equal item, and an empty slot matches only an empty snapshot. As
    // the snapshot is updated at once, a change is reported a single time: the caller has to send
    // it when this returns true.
    if (slot.uIItemInfo ? snapshot.CompareItem(*slot.uIItemInfo) : snapshot.isEmpty()) return false;
    snapshot = slot.uIItemInfo ? ItemDummy(*slot.uIItemInfo) : ItemDummy();
    return true;
}

// A costume is stored as the indexes of its owned parts: with parts 0 and 2 owned, the list is {0,
// 2}. Costumes without an owned part are left out.
SaveCostume collectionOf(const CostumeManager& costumes) {
    SaveCostume collection;
    for (const Ref<SlotCostume>& slot : costumes.slotCostumes) {
        const auto& costume = slot->LightCostumeInfo;
        if (!costume) continue;
        List<int> owned;
        for (int part = 0; part < costume->Costume.count(); ++part) {
            if (costume->Costume[part].isIt) owned.push_back(part);
        }
        if (owned.empty()) continue;
        collection.addList(owned, costume->Name);
        // Reached only for a costume with an owned part, so EquipName keeps its default when
        // nothing of the worn costume is owned. CurrentEqauipCostume must be set by then.
        if (costume->Name == costumes.CurrentEqauipCostume->Name) collection.EquipName = costume->Name;
    }
    return collection;
}

/// One number for each mission: -1 when it is completed.
std::string missionStates(bool withProgress) {
    // The position in the string identifies the mission. With the second of three completed and
    // the others at 3 and 7, this gives "3/-1/7" with progress and "0/-1/0" without.
    List<int> states;
    for (const auto& mission : Journal::journal->achievementMaster)
        states.push_back(mission.completed ? -1 : withProgress ? mission.CurrentValue : 0);
    return join(states, "/");
}

}  // namespace

// A failed load blocks its kind in every frame but the one in which NewviewSave ran, when the
// starting state may be written.
bool NetworkManager::isWithheld(SavedData data) const {
    return failedLoads_.contains(data) && starterFrame_ != Time::frame();
}

bool NetworkManager::maySaveCollection(SavedData data) const {
    return SaveValue == kCollectionLoads && !isWithheld(data);
}

// A withheld save sends nothing, yet its handler is still called, because callers use it to
// release a window that waits for the answer.
void NetworkManager::save(SavedData data, const BackendRequest& event, Overlay overlay, Handler handler) {
    if (!isWithheld(data)) return request(event, overlay, std::move(handler));
    if (handler) run(answerWithheld(std::move(handler)));
}

// The frame's wait lets save() return before the handler runs. The handler is taken by value, so
// that the routine owns it across the wait.
Routine NetworkManager::answerWithheld(Handler handler) {
    co_await nextFrame();
    handler(BackendAnswer());
}

void NetworkManager::ResourceSave() {
    // The summary has the order of SelectCharacterInfo::General: level 12 with 3400 experience,
    // 500 gold and 20 gems becomes "12/3400/500/20".
    const Gamemanger& game = hub();
    const std::string summary = fmt::format("{}/{}/{}/{}", game.playerInfo->Level, toInt(game.playerInfo->CURRENT_EXP),
                                            game.getGold(), game.getGem());
    // Sent directly and not through save(), so failed loads do not hold it back.
    backend().send(
        BackendRequest::event("Playerinfo", {{"General", summary}, {"NickName", MyNumber}, {"CharacterAttriBute", ""}}),
        this, [this](const BackendAnswer& answer) { tellIfUnsaved(answer); });
}

void NetworkManager::ContentSave() {
    saveContent("", "");
}

void NetworkManager::ContentSave2(const BatchSave& pvp, const BatchSave& Raid) {
    saveContent(toJson(pvp), toJson(Raid));
}

void NetworkManager::saveContent(Json pvpDeck, Json raidDeck) {
    const Gamemanger& game = hub();
    const Json::Members attributes{{"NickName", MyNickname},
                                   {"Stage", game.enemyManager->CurrentStage},
                                   {"Wave", game.enemyManager->CurrentWave},
                                   {"RaidDeck", std::move(raidDeck)},
                                   {"PVPDeck", std::move(pvpDeck)},
                                   {"Dayil", toJson(game.dayilContent)}};
    // It carries the day's tickets, which a lost link must not give back: it is sent again until the server has it.
    save(SavedData::Content, BackendRequest::durableEvent("setContent", attributes), Overlay::Shown,
         [](const BackendAnswer& answer) {
             Debug::Log(answer.hasErrors() ? "FAild : " + answer.errorText() : "SUCSSES");
         });
}

// The handler ignores the answer's errors and also runs for a withheld save, so LevelUP_Loading is
// set in each case and the part is shown again.
void NetworkManager::PartSave(const PartLevel& Part, int Num) {
    save(SavedData::Parts, BackendRequest::event("setPart", {{"NickName", MyNickname}, {"Part", toJson(Part)}}),
         Overlay::Shown, [Num](const BackendAnswer&) {
             hub().defenceUIManager->LevelUP_Loading = true;
             hub().defenceUIManager->ShowPart(Num);
         });
}

void NetworkManager::PartSave(const PartLevel& Part) {
    save(SavedData::Parts, BackendRequest::event("setPart", {{"NickName", MyNickname}, {"Part", toJson(Part)}}),
         Overlay::Shown);
}

// The event carries all five records together, so the caller must pass the current value of each,
// even if only one has changed. A window of 0 leaves the level-up window alone.
void NetworkManager::DefenceSave(int window, const LeveAndSkill& Tower, const BossMonsterSave& Monster,
                                 const LeveAndSkill& Army, const WisomSave& Wisdom, const BatchSave& Batch) {
    const Json::Members attributes{{"NickName", MyNickname},        {"Army", toJson(Army)},
                                   {"Monster", toJson(Monster)},    {"Tower", toJson(Tower)},
                                   {"WisdomLevel", toJson(Wisdom)}, {"TowerBatch", toJson(Batch)}};
    save(SavedData::Defence, BackendRequest::event("setDefence", attributes), Overlay::Shown,
         [window](const BackendAnswer&) {
             hub().defenceUIManager->LevelUP_Loading = true;
             if (window != 0) hub().defenceUIManager->ShowLevelupWindow();
         });
}

void NetworkManager::CostumeSave() {
    if (maySaveCollection(SavedData::Costumes)) sendCostumes();
}

// Has no check of its own: CostumeSave makes it first, while NewviewSave goes without.
void NetworkManager::sendCostumes() {
    const Json collection = toJson(collectionOf(*UIManager->costumeManager));
    request(BackendRequest::event("setCostume", {{"NickName", MyNickname}, {"Costume", collection}}), Overlay::Shown);
}

void NetworkManager::InventorySave() {
    if (!maySaveCollection(SavedData::Items)) return;
    Debug::Log("인벤토리 저장한다");
    const auto saveChanged = [this](const char* kind, const char* logPrefix, const auto& slots, auto& snapshots) {
        for (int i = 0; i < slots.count(); ++i) {
            // The snapshot is updated before the answer comes, so a second save in the meantime
            // does not repeat the request. If the answer has errors, ItemSave spoils the snapshot
            // again.
            if (!refresh(snapshots[i], *slots[i])) continue;
            Debug::Log(logPrefix + std::to_string(i) + (slots[i]->uIItemInfo ? "다름" : "다름 - NULL"));
            ItemSave(kind, i, recordOf(*slots[i]));
        }
    };
    saveChanged("EQUIP", "Equip : ", UIManager->Equip, UIManager->EquipDummy);
    saveChanged("INVENTORY", "Inventory : ", UIManager->Inventory, UIManager->InventoryDummy);
}

void NetworkManager::ETCSave() {
    if (!maySaveCollection(SavedData::Materials)) return;
    for (int i = 0; i < UIManager->ETCInventory.count(); ++i) {
        const SlotItem& slot = *UIManager->ETCInventory[i];
        EtcDummy& snapshot = UIManager->etcDummies[i];
        // Both name and number count: going from 5 to 6 of the same material is a change.
        if (!slot.itemETCinfo || snapshot.CompareETc(slot.itemETCinfo->Name, slot.ETCNumber)) continue;
        Debug::Log("기타아이템 정보다름");
        snapshot = {slot.itemETCinfo->Name, slot.ETCNumber};
        ItemSave("ETC", i, toJson(LightETC{snapshot.Name, snapshot.Number}));
    }
}

void NetworkManager::ItemSave(const std::string& Kind, int Num, const Json& item) {
    // Each slot has its own key made of nickname, kind and index, such as "EQUIP3" after the
    // nickname. Changing a kind's spelling would orphan the stored slots.
    const std::string place = MyNickname + Kind + std::to_string(Num);
    request(BackendRequest::event("SetInventory", {{"NickName", place}, {"Item", item}}), Overlay::Shown,
            [this, Kind, Num](const BackendAnswer& answer) {
                if (answer.hasErrors()) markSlotUnsaved(Kind, Num);
            });
}

/// Gives the slot a snapshot that nothing equals, so that the next save sends it again.
void NetworkManager::markSlotUnsaved(const std::string& kind, int slot) {
    // The kinds must be spelled as in the calls of ItemSave; whatever is neither "ETC" nor "EQUIP"
    // is taken for the inventory.
    if (kind == "ETC") {
        UIManager->etcDummies[slot] = EtcDummy();
    } else {
        (kind == "EQUIP" ? UIManager->EquipDummy : UIManager->InventoryDummy)[slot].ID = "unsaved";
    }
}

void NetworkManager::RelicsinfoSave() {
    if (!maySaveCollection(SavedData::Relics)) return;
    List<int> counts;
    // Counts go by slot position, so the order of slotRelics is part of the saved format.
    for (const Ref<SlotRelics>& slot : UIManager->costumeManager->slotRelics) counts.push_back(slot->relicsInfo.Num);
    // The whole collection, found in a hunt as the line stalls: sent again until the server has it.
    request(BackendRequest::durableEvent("setRelics", {{"MyRelics", join(counts, "/")}, {"NickName", MyNickname}}),
            Overlay::Shown);
}

void NetworkManager::NewviewSave() {
    // Lifts the withholding until the frame ends, for saves made through save() as well. The calls
    // below use request() and need no permission.
    starterFrame_ = Time::frame();
    // Every slot is sent, the empty ones too, without a look at the snapshots.
    for (int i = 0; i < UIManager->Equip.count(); ++i) ItemSave("EQUIP", i, recordOf(*UIManager->Equip[i]));
    for (int i = 0; i < UIManager->Inventory.count(); ++i) ItemSave("INVENTORY", i, recordOf(*UIManager->Inventory[i]));
    sendCostumes();
    const std::string noRelics = join(List<int>(kRelicKinds, 0), "/");
    request(BackendRequest::event("setRelics", {{"MyRelics", noRelics}, {"NickName", MyNickname}}), Overlay::Shown);
}

void NetworkManager::SpellSave(const std::string& SelectSpell, const std::string& Myspell,
                               const std::string& Characteristic) {
    const Json::Members attributes{{"SelectSpell", SelectSpell},
                                   {"Myspell", Myspell},
                                   {"NickName", MyNickname},
                                   {"Characteristic", Characteristic}};
    save(SavedData::Spells, BackendRequest::event("setSpell", attributes), Overlay::Shown,
         [this](const BackendAnswer& answer) {
             // After an error the flag stays set, so the spells still count as unsaved.
             if (!answer.hasErrors()) UIManager->SaveSpellAble = false;
         });
}

void NetworkManager::Public_MissionSave() {
    // The server learns only which missions are completed; LocalMisson keeps the progress on the
    // device, under a key with the nickname.
    MissionSave(missionStates(false));
}

void NetworkManager::MissionSave(const std::string& Mission) {
    request(BackendRequest::durableEvent("setMission", {{"DailyMission", Mission}, {"NickName", MyNumber}}),
            Overlay::Shown);
}

void NetworkManager::LocalMisson() {
    localSave().save(LocalKey::missions(MyNickname), missionStates(true));
}

void NetworkManager::GoodsSave() {
    List<int> counts;
    for (const GoodsItem& goods : UIManager->GoodsInventory) counts.push_back(goods.Num);
    save(SavedData::Goods, BackendRequest::event("setGoods", {{"NickName", MyNickname}, {"Item", join(counts, "/")}}),
         Overlay::NotShown);
}

void NetworkManager::RewardSave(int Loading) {
    const Json::Members attributes{{"DayReward", fmt::format("{}/{}", DayAble, DayReward)},
                                   {"TimeReward", join(TimeReward, "/")},
                                   {"NickName", MyNumber}};
    // Only a Loading of 1 shows the overlay; the request is the same either way.
    request(BackendRequest::event("setReward", attributes), Loading == 1 ? Overlay::Shown : Overlay::NotShown);
}

}  // namespace hw
