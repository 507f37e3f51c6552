/*
 * Checks what loading makes of records that are malformed, out of date or refused by the server.
 * The records are first put on the server or saved by the game, and then the hero enters the
 * world. PlayerValue and SaveValue must reach 5 and 4 even when loads fail, and what could not be
 * loaded must not be overwritten by later saves.
 */
#include "backend/push_message.hpp"
#include "lobby_test.hpp"
#include "platform/scene/scenes.hpp"
#include "town/journal.hpp"

namespace hw {
namespace {

TEST_F(Lobby, IllFormedRecordsAreSkippedAndTheGatesStillOpen) {
    {
        // The block ends this client before the game itself starts as the same hero.
        TestClient earlier(player.server(), {.userName = "Ann", .level = 5, .outfitted = false});
        const auto save = [&](const char* key, Json::Members attributes) {
            attributes.emplace_back("NickName", "Ann");
            earlier.event(key, attributes);
        };
        const auto item = [](const char* name) { return Json::object({{"type", "LighItemInfo"}, {"Name", name}}); };
        // The bag slot is part of the key: INVENTORY3 is slot 3. No table has an item named
        // Vanished, so it is dropped, while the blanks around RingPoor do not stop it from being
        // found.
        earlier.event("SetInventory", {{"NickName", "AnnINVENTORY3"}, {"Item", item("Vanished")}});
        earlier.event("SetInventory", {{"NickName", "AnnINVENTORY7"}, {"Item", item(" RingPoor ")}});
        save("setSpell", {{"SelectSpell", "99/1"}, {"Myspell", "12:3/x/7:44"}, {"Characteristic", "1/2/3/4/5/6"}});
        save("setCostume",
             {{"Costume",
               Json::parse(
                   R"({"type": "SaveCostume", "Name": ["Gone"], "List": ["2/40/x", "1"], "EquipName": "Gone"})")}});
    }
    startBare();
    EXPECT_EQ(gateway().PlayerValue, 5);
    EXPECT_EQ(gateway().SaveValue, 4);
    EXPECT_EQ(itemsInBag(), 1);
    EXPECT_TRUE(lobby().Inventory[7]->uIItemInfo);
    // Of "99/1" the first number is no spell and becomes -1, the second is kept, and the two
    // missing places are -1 as well.
    EXPECT_EQ(lobby().getSelectSpell, (List<int>{-1, 1, -1, -1}));
    EXPECT_EQ(lobby().spellSaves[0].skillLevel, 12);
    // In "12:3/x/7:44" the middle entry cannot be read and 44 is no quality. The entries around it
    // keep their places, and the third spell falls back to Poor.
    EXPECT_EQ(lobby().spellSaves[2].SpellQuality, UIItemQuality::Poor);
    // The first costume's entry, "2/40/x", leaves a single owned part.
    EXPECT_EQ(ownedParts(*collection().slotCostumes[0]->LightCostumeInfo), 1);
}

TEST_F(Lobby, YesterdaysMissionProgressDoesNotComeBack) {
    const auto progress = [] { return Journal::journal->achievementMaster[Journal::kWaveEnemies].CurrentValue; };
    startBare();
    Journal::journal->Increment(Journal::kWaveEnemies, 7);
    gateway().LocalMisson();
    player.restartGame();
    EXPECT_EQ(progress(), 7);
    // More than a day passes, so the date changes whatever the hour was. The restart after it
    // shows that the old count does not return from storage either.
    player.restartGame(25h);
    EXPECT_EQ(progress(), 0);
    player.restartGame();
    EXPECT_EQ(progress(), 0);
}

TEST_F(Lobby, FailedLoadsOpenTheGatesButAreNeverSavedOver) {
    errors.allowRefusal({}, R"("character":"UNKNOWN")");
    player.startAs({.userName = "Ann", .level = 30, .wave = 17});
    lobby().ItemAdd(makeItem("RingRare"));
    lobby().addMaterial("TOWER", 7);
    lobby().Godds_ItemAdd("SetBox", 2);
    collection().AddCostume(0, 1);
    gateway().ETCSave();
    gateway().GoodsSave();
    gateway().CostumeSave();
    // Asks the server directly for each kind of record, so the comparison does not depend on what
    // the game holds in memory.
    const auto stored = [&] {
        std::string all = player.askServer("getRatingScore", {{"StringNumber", "Zero"}}).dump();
        for (const char* kind : {"EQUIP", "INVENTORY", "ETC"})
            all += player.askServer("getInventory", {{"NickName", "Ann"}, {"Kinds", kind}}).dump();
        for (const char* load :
             {"getSpell", "getRelics", "getContent", "getDefence", "getPart", "getGoods", "getCostume"})
            all += player.askServer(load, {{"NickName", "Ann"}}).dump();
        return all;
    };
    const std::string before = stored();

    // The server refuses the loads of a character that the account does not have.
    player.launch();
    player.logIn("Ann", "open sesame");
    player.passVersionCheck();
    PushMessage& session = *scenes().findComponent<PushMessage>();
    // Renamed after the login and before entering the world, so that the loads ask for a character
    // that the account lacks.
    session.NickName = session.StringNumber = "Nobody";
    player.enterWorld();
    // Ann's names are put back after the failed loads. From here on a save would reach her real
    // records, so only the memory of the failure can hold it back.
    gateway().MyNickname = "Ann";
    gateway().MyNumber = "Zero";
    ASSERT_FALSE(weapon());
    EXPECT_EQ(gateway().PlayerValue, 5);
    EXPECT_EQ(gateway().SaveValue, 4);

    // Changes the nearly empty state in memory and then tries each kind of save, any of which
    // could replace good data.
    lobby().ItemAdd(makeItem("HelmPoor"));
    lobby().addMaterial("UNIT", 1);
    lobby().SaveSpell();
    lobby().A_RationgValue = 7;
    collection().AddRelics(0, 1);
    gateway().ETCSave();
    gateway().GoodsSave();
    gateway().CostumeSave();
    gateway().ContentSave();
    gateway().PartSave({});
    gateway().DefenceSave(0, {}, {}, {}, {}, {});
    gateway().AUTO_PVP(true);
    EXPECT_FALSE(hub()._Loading->activeSelf());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(gateway().pvp_Kind, "AUTO") << "what follows a save still happens";
}

}  // namespace
}  // namespace hw
