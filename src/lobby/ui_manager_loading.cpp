/*
 * Asks the backend for the player's stored data and spreads the answers over the lobby, the hero,
 * the battle and the kingdom. requestPlayerData sends the requests without waiting in between, and
 * each answer goes to its own handler. A handler that gets an error keeps the defaults and, for
 * most kinds of data, reports the kind to the gateway so that they are not saved. Counters in the
 * gateway record how many answers have come in, failed ones included.
 */
#include "backend/local_keys.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "defence/deck_ui_manager.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/storage/storage.hpp"
#include "platform/text/strings.hpp"
#include "platform/text/terms.hpp"
#include "platform/ui/text.hpp"
#include "town/journal.hpp"

namespace hw {
namespace {

// Stands in the place of a progress number, both in the local list and in the backend's.
constexpr int kMissionClaimed = -1;
// A stored score of this value is replaced by a rating worked out from the hero's level.
constexpr int kUnrated = -1;

/// Logs a failed answer.
bool failed(const BackendAnswer& answer) {
    if (answer.hasErrors()) Debug::Log("에러 : " + answer.errorText());
    return answer.hasErrors();
}

/// The same, and keeps the defaults that stand in for `data` from being saved over the stored ones.
bool failed(const BackendAnswer& answer, SavedData data) {
    if (answer.hasErrors()) gateway().loadFailed(data);
    return failed(answer);
}

/// Null for a slot that the answer does not list.
const Json& slotRecord(const BackendAnswer& answer, int slot) {
    // Slots are keyed by their number as text, so slot 3 is read from "3". The result refers into
    // the answer and must not outlive it.
    return answer.scriptData["inventoryList"][std::to_string(slot)]["ITEM"];
}

/// A stored list of ints cut, or padded with `fallback`, to `length`.
List<int> readInts(const Json& text, int length, int fallback = 0) {
    // With the fallback 0, "4/7" read to length 3 gives 4, 7, 0, and read to length 1 gives just
    // 4. Callers can therefore index up to their own length whatever was stored.
    List<int> values = splitInts(text.asString(), '/', fallback);
    values.resize(length, fallback);
    return values;
}

// Copies the item's values instead of sharing its pointer, so later changes to the item do not
// reach the snapshot. An empty slot leaves its snapshot as it was, and snapshots must be at least
// as long as slots.
void takeSnapshots(const List<Ref<SlotItem>>& slots, List<ItemDummy>& snapshots) {
    for (int i = 0; i < slots.count(); ++i)
        if (slots[i]->uIItemInfo) snapshots[i] = ItemDummy(*slots[i]->uIItemInfo);
}

// Reads "level:quality". A missing part counts as 0, so "5" alone is level 5 with the quality
// numbered 0. A level below 1 becomes 1, one above the highest is cut to it, and an unknown
// quality number becomes Poor.
SpellSave readSpell(std::string_view text) {
    std::vector<int> parts = splitInts(text, ':');
    parts.resize(2);
    SpellSave spell;
    spell.skillLevel = std::clamp(parts[0], 1, kHighestSpellLevel);
    spell.SpellQuality = enumFromNumber<UIItemQuality>(parts[1]).value_or(UIItemQuality::Poor);
    return spell;
}

}  // namespace

void UIManager::requestPlayerData() {
    const Json::Members byNickname{{"NickName", gateway().MyNickname}};
    // Some records are looked up by the player's number, though the attribute is called NickName
    // there too.
    const Json::Members byKey{{"NickName", gateway().MyNumber}};
    getItem("EQUIP", &UIManager::onEquipment);
    getItem("INVENTORY", &UIManager::onInventory);
    getItem("ETC", &UIManager::onMaterials);
    request("getSpell", byNickname, &UIManager::onSpells);
    request("getRelics", byNickname, &UIManager::onRelics);
    request("getContent", byNickname, &UIManager::onContent);
    request("getDefence", byNickname, &UIManager::onDefence);
    request("getMission", byKey, &UIManager::onMissions);
    request("getPart", byNickname, &UIManager::onParts);
    request("getReward", byKey, &UIManager::onRewards);
    request("getGoods", byNickname, &UIManager::onGoods);
    request("getCostume", byNickname, &UIManager::onCostumes);
    getRatingScore();
    request("getNotice",
            {{"EventValue", EventValue}, {"NoticeValue", NoticeValue}, {"Language", languageName(currentLanguage())}},
            &UIManager::onNotices);
}

// Turns a member function into the callback for the answer. Errors are passed on as well, so each
// handler has to check for them itself.
void UIManager::request(std::string event, Json::Members attributes, AnswerHandler handler) {
    backend().send(BackendRequest::event(std::move(event), std::move(attributes)), this,
                   [this, handler](const BackendAnswer& answer) { (this->*handler)(answer); });
}

// The three kinds share one event and one layout of answer, which is why slotRecord can read them
// all.
void UIManager::getItem(const std::string& What, AnswerHandler handler) {
    request("getInventory", {{"NickName", gateway().MyNickname}, {"Kinds", What}}, handler);
}

void UIManager::getRatingScore() {
    // Set before the request, so a failed answer leaves all three ratings at the starting value.
    H_RationgValue = D_RationgValue = A_RationgValue = kFirstRating;
    hub().LoadingOn();
    request("getRatingScore", {{"StringNumber", gateway().MyNumber}}, &UIManager::onRatings);
}

// Called for equipment, inventory and materials alike. SaveValue counts every one of these
// answers, while Newbie counts those that report an empty list: a player with nothing stored in
// any of the three brings Newbie up by 3.
void UIManager::countInventoryAnswer(const BackendAnswer& answer) {
    ++gateway().SaveValue;
    // A missing count proves nothing, and the starter data would be saved over whatever is stored.
    if (!answer.hasErrors() && answer.scriptData["listnumber"].asInt(-1) != 0) return;
    ++gateway().Newbie;
    NewvieItem();
}

// The handlers call this whether or not their data could be read, so an error does not leave the
// count short.
void UIManager::countHeroAnswer() {
    ++gateway().PlayerValue;
    PlayerSettingValue();
}

// Builds the item from its row in EquipmentDatabase together with the saved values. It returns
// null for a record of another type, such as an empty slot, and for a name the database lacks,
// which is logged too.
ItemPtr UIManager::readItem(const Json& record) const {
    if (record["type"].asString() != LighItemInfo::kTypeName) return nullptr;
    const auto saved = fromJson<LighItemInfo>(record);
    if (const UIItemInfo* row = EquipmentDatabase->GetByName(trim(saved.Name)))
        return std::make_shared<UIItemInfo>(row->DeepCopy(saved));
    Debug::Log("Unknown item: " + saved.Name);
    return nullptr;
}

void UIManager::onEquipment(const BackendAnswer& answer) {
    if (!failed(answer, SavedData::Items)) {
        for (int i = 0; i < Equip.count(); ++i)
            if (const ItemPtr item = readItem(slotRecord(answer, i))) wear(item, {});
        takeSnapshots(Equip, EquipDummy);
        PlayerInfo& hero = *hub().playerInfo;
        // Health and mana are filled after the loop, when everything stored has been put on, so
        // they start from the hero's values with the equipment.
        hero.playerDetail.HPVALUE = toInt(hero.OriginalHP);
        hero.playerDetail.MPVALUE = hero.OriginalMP;
    }
    countInventoryAnswer(answer);
    // Both counts advance here, because equipment belongs to the inventory answers and to the
    // hero's as well.
    countHeroAnswer();
}

void UIManager::onInventory(const BackendAnswer& answer) {
    if (!failed(answer, SavedData::Items)) {
        // An item goes back to the slot number it was stored under, so the player's arrangement is
        // kept.
        for (int i = 0; i < Inventory.count(); ++i)
            if (const ItemPtr item = readItem(slotRecord(answer, i))) ItemAddNumber(item, i);
        takeSnapshots(Inventory, InventoryDummy);
    }
    countInventoryAnswer(answer);
}

void UIManager::onMaterials(const BackendAnswer& answer) {
    if (!failed(answer, SavedData::Materials)) {
        for (int i = 0; i < ETCInventory.count(); ++i) {
            const Json& record = slotRecord(answer, i);
            // Checked before the record is converted, so an empty slot or a record of another type
            // is passed over.
            if (record["type"].asString() != LightETC::kTypeName) continue;
            const auto stack = fromJson<LightETC>(record);
            if (const itemETCinfo* row = eTCDatabase->GetByID(stack.Name)) {
                ETC_ItemAdd(*row, stack.Num, i);
                // Takes the number from the slot after adding, so the snapshot agrees with what
                // the slot really holds.
                etcDummies[i] = {row->Name, ETCInventory[i]->ETCNumber};
            } else {
                Debug::Log("Unknown material: " + stack.Name);
            }
        }
    }
    countInventoryAnswer(answer);
}

// The lists keep the lengths they already have, whatever was stored.
void UIManager::readSpells(const Json& saved) {
    CharacteristicList = readInts(saved["Characteristic"], CharacteristicList.count());
    getSelectSpell = readInts(saved["SelectSpell"], getSelectSpell.count(), -1);
    // -1 stands for no spell. A row that spellSaves does not have becomes -1 too, so it is not
    // used as an index later: with 10 spells, a stored 10 turns into -1 and 9 stays.
    for (int& row : getSelectSpell)
        if (!spellSaves.hasIndex(row)) row = -1;
    const List<std::string> spells = split(saved["Myspell"].asString(), '/');
    // A spell missing from the stored text starts from a default SpellSave.
    for (int i = 0; i < spellSaves.count(); ++i)
        spellSaves[i] = spells.hasIndex(i) ? readSpell(spells[i]) : SpellSave();
}

void UIManager::onSpells(const BackendAnswer& answer) {
    // Remembered because the count and SettingPlayerSkill run in either case, while PlayerInit
    // needs the selection that readSpells has filled in.
    const bool loaded = !failed(answer, SavedData::Spells);
    if (loaded) {
        readSpells(answer.scriptData["SpellList"]["Spell"]);
        settingCharacter();
    }
    countHeroAnswer();
    SettingPlayerSkill();
    if (loaded) hub().playerInfo->PlayerInit(getSelectSpell);
}

void UIManager::onRelics(const BackendAnswer& answer) {
    if (!failed(answer, SavedData::Relics)) {
        // The position in the text is the relic's row: "0/2/1" gives two of row 1 and one of row
        // 2. The order of slotRelics is thereby part of the stored format.
        const List<int> counts =
            readInts(answer.scriptData["RelicsList"]["Relics"]["MyRelics"], costumeManager->slotRelics.count());
        for (int row = 0; row < counts.count(); ++row) costumeManager->AddRelics(row, counts[row]);
    }
    countHeroAnswer();
}

void UIManager::onCostumes(const BackendAnswer& answer) {
    // After an error this keeps its default values, and the steps below run on those.
    SaveCostume saved;
    if (!failed(answer, SavedData::Costumes))
        saved = fromJson<SaveCostume>(answer.scriptData["CostumeList"]["Costume"]["Costume"]);
    // List and Name belong together by position, so the shorter one sets the limit. Each entry of
    // List holds the parts of one costume, separated by '/'.
    for (int i = 0; i < std::min(saved.List.count(), saved.Name.count()); ++i) {
        const int row = costumeManager->costumeDatabase->GetNumber(saved.Name[i]);
        for (const int part : splitInts(saved.List[i], '/', -1)) costumeManager->AddCostume(row, part);
    }
    // This answer advances SaveValue as the three inventory answers do, but has no part in
    // counting a new player.
    ++gateway().SaveValue;
    countHeroAnswer();
    // Comes last, so that the costume's parts have been added before it is put on.
    if (!saved.EquipName.empty()) costumeManager->CurrentCostumeChange(saved.EquipName);
}

void UIManager::onContent(const BackendAnswer& answer) {
    if (!failed(answer, SavedData::Content)) {
        const Json& content = answer.scriptData["ContentList"]["Content"];
        Debug::Log(content.dump());
        // A missing or negative value becomes 1, while 0 is kept: -4 gives 1, 0 gives 0 and 7
        // gives 7.
        const auto progress = [&](std::string_view key) {
            return content[key].asInt(-1) < 0 ? 1 : content[key].asInt();
        };
        EnemyManager& battle = *hub().enemyManager;
        battle.CurrentWave = progress("Wave");
        battle.CurrentStage = progress("Stage");
        WaveText->setText(term("CurrentWave") + std::to_string(battle.CurrentWave));
        StageText->setText(term("CurrentStage") + std::to_string(battle.CurrentStage));
        // The decks and the daily record are read only when something is stored, so the present
        // ones stay otherwise.
        if (content["PVPDeck"].size() > 0) hub().deckUI->getPVPData(content["PVPDeck"]);
        if (content["RaidDeck"].size() > 0) hub().deckUI->getRaidData(content["RaidDeck"]);
        if (content["Dayil"].size() > 0) hub().dayilContent = fromJson<DayilContent>(content["Dayil"]);
    }
    // Runs after an error too, so the game still starts, with the wave and stage it already had.
    hub().GameStart();
}

void UIManager::onDefence(const BackendAnswer& answer) {
    if (failed(answer, SavedData::Defence)) return;
    const Json& defence = answer.scriptData["DefenceList"]["Defence"];
    DefenceUIManager& kingdom = *hub().defenceUIManager;
    kingdom.ArmySetting(defence["Army"]);
    kingdom.MonsterSetting(defence["Monster"]);
    kingdom.TowerSetting(defence["Tower"]);
    kingdom.BatchSetting(defence["TowerBatch"]);
    kingdom.WisdomSetting(defence["WisdomLevel"]);
    // Uses the hero's level as it stands when this answer arrives.
    kingdom.TowerExit(hub().playerInfo->Level);
}

// Progress is kept on the device and claims are also known to the backend, so the two lists are
// merged here by position. On a new day the local progress is dropped and counts as 0.
void UIManager::onMissions(const BackendAnswer& answer) {
    if (failed(answer)) return;
    auto& missions = Journal::journal->achievementMaster;
    const bool isNewDay = gateway().pushMessage->initial;
    const std::string local = isNewDay ? "" : localSave().load(LocalKey::missions(gateway().MyNickname), std::string());
    const List<int> progress = readInts(local, missions.count());
    const List<int> stored = readInts(answer.scriptData["Mission"], missions.count());
    for (int i = 0; i < missions.count(); ++i) {
        // A claim in either list is enough. Progress 3 with a stored -1 becomes completed with the
        // full needed value; progress 3 with a stored 0 stays open at 3.
        const bool claimed = progress[i] == kMissionClaimed || stored[i] == kMissionClaimed;
        missions[i].completed = claimed;
        missions[i].CurrentValue = claimed ? toInt(missions[i].neededValue) : progress[i];
    }
    // Or a second login today would find yesterday's progress.
    if (isNewDay) gateway().LocalMisson();
}

void UIManager::onParts(const BackendAnswer& answer) {
    if (!failed(answer, SavedData::Parts))
        hub().defenceUIManager->PartSetting(answer.scriptData["PartList"]["Part"]["Part"]);
    countHeroAnswer();
}

void UIManager::onRewards(const BackendAnswer& answer) {
    // Without the record everything counts as claimed, so that nothing is claimed twice.
    if (failed(answer)) return gateway().RewardSetting("1/1", "1/1/1/1/1/1/1");
    const Json& reward = answer.scriptData["Reward"];
    gateway().RewardSetting(reward["DayReward"].asString(), reward["TimeReward"].asString());
}

void UIManager::onGoods(const BackendAnswer& answer) {
    if (failed(answer, SavedData::Goods)) return;
    Debug::Log("GOODS : " + answer.scriptData.dump());
    // Counts are matched to goods by position, so reordering GoodsInventory would give players
    // other goods than they own. Goods beyond the end of the stored text get 0.
    const List<int> counts = readInts(answer.scriptData["Goods"], GoodsInventory.count());
    for (int i = 0; i < counts.count(); ++i) GoodsInventory[i].Num = counts[i];
    GoodsSettings();
}

void UIManager::onRatings(const BackendAnswer& answer) {
    // Ends the loading display begun in getRatingScore, and does so before the error check so that
    // a failure cannot leave it on.
    hub().LoadingOff();
    if (failed(answer, SavedData::Ratings)) return;
    const auto rating = [&](std::string_view key) {
        // A missing score falls back to the starting rating, a stored -1 to one by level: at level
        // 200 that is 1,500 above the start.
        const int stored = answer.scriptData[key].asInt(kFirstRating);
        return stored == kUnrated ? Level_Rating(hub().playerInfo->Level) : stored;
    };
    H_RationgValue = rating("HandScore");
    D_RationgValue = rating("DefenceScore");
    A_RationgValue = rating("AutoScore");
}

}  // namespace hw
