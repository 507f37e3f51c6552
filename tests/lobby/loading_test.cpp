#include "lobby_test.hpp"
#include "town/journal.hpp"
#include "town/tutorial.hpp"

namespace hw {
namespace {

TEST_F(Lobby, IllFormedRecordsAreSkippedAndTheGatesStillOpen) {
    {
        TestClient earlier(player.server(), {.userName = "Ann", .level = 5, .outfitted = false});
        const auto save = [&](const char* key, Json::Members attributes) {
            attributes.emplace_back("NickName", "Ann");
            earlier.event(key, attributes);
        };
        const auto item = [](const char* name) { return Json::object({{"type", "LighItemInfo"}, {"Name", name}}); };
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
    EXPECT_EQ(lobby().getSelectSpell, (List<int>{-1, 1, -1, -1}));
    EXPECT_EQ(lobby().spellSaves[0].skillLevel, 12);
    EXPECT_EQ(lobby().spellSaves[2].SpellQuality, UIItemQuality::Poor);
    EXPECT_EQ(ownedParts(*collection().slotCostumes[0]->LightCostumeInfo), 1);
}

TEST_F(Lobby, YesterdaysMissionProgressDoesNotComeBack) {
    const auto progress = [] { return Journal::journal->achievementMaster[Journal::kWaveEnemies].CurrentValue; };
    startBare();
    Journal::journal->Increment(Journal::kWaveEnemies, 7);
    gateway().LocalMisson();
    player.restartGame();
    EXPECT_EQ(progress(), 7);
    player.restartGame(25h);
    EXPECT_EQ(progress(), 0);
    player.restartGame();
    EXPECT_EQ(progress(), 0);
}

TEST_F(Lobby, FailedLoadsOpenTheGatesButAreNeverSavedOver) {
    startBare();
    lobby().ItemAdd(makeItem("RingRare"));
    player.wait(0.2s);

    // The server refuses the loads of a character that the account does not have.
    gateway().PlayerValue = gateway().SaveValue = gateway().Newbie = 0;
    lobby().tutorial = Object::create("Tutorial")->add<Tutorial>();
    const std::string nickname = std::exchange(gateway().MyNickname, "Nobody");
    lobby().Inventory[0]->removeItem();
    lobby().requestPlayerData();
    gateway().MyNickname = nickname;
    player.wait(1s);
    EXPECT_EQ(gateway().PlayerValue, 5);
    EXPECT_EQ(gateway().SaveValue, 4);
    lobby().ItemAdd(makeItem("HelmPoor"));

    player.restartGame();
    ASSERT_TRUE(lobby().Inventory[0]->uIItemInfo);
    EXPECT_EQ(lobby().Inventory[0]->uIItemInfo->Name, "RingRare");
}

}  // namespace
}  // namespace hw
