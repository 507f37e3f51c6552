#include "lobby_test.hpp"

namespace hw {
namespace {

TEST_F(Lobby, ALevelledSpellAndATraitStayInTheirSlots) {
    startBare(30, 400);
    player.openMenu("Skills");
    player.click("SpellBook/Spell1");
    player.click("SpellDetail/Place");
    EXPECT_TRUE(seesTerm("Lobby.PickSlot"));
    player.click("Loadout/Slot2");
    player.click("SpellDetail/Place");
    player.click("Loadout/Slot0");
    player.click("SpellDetail/Place");
    EXPECT_TRUE(seesTerm("이미 지정한곳 공간이있습니다."));
    player.click("SpellDetail/LevelUp");
    player.click("SpellDetail/LevelUp");
    EXPECT_EQ(player.reads("SpellDetail/Context"), term("UP_GOLD"));

    const float mana = hero().OriginalMP;
    player.click("SkillWindow/Tabs/Tab1");
    player.click("Traits/Slots/Slot1");
    EXPECT_FALSE(player.isShown("TraitList"));
    player.click("Traits/Slots/Slot0");
    player.click("TraitList/Trait2");
    player.click("TraitList/Place");

    player.restartGame();
    EXPECT_EQ(lobby().getSelectSpell, (List<int>{-1, -1, 1, -1}));
    EXPECT_EQ(lobby().spellSaves[1].skillLevel, 2);
    EXPECT_EQ(hub().getGold(), 75);
    EXPECT_EQ(lobby().CharacteristicList, (List<int>{3, 0, 0, 0}));
    EXPECT_FLOAT_EQ(hero().OriginalMP, mana + 50);
}

TEST_F(Lobby, InAWaveSpellsAreCastButNothingIsChanged) {
    player.startAs({.userName = "Ann", .level = 30});
    lobby().getSelectSpell = {-1, -1, -1, -1};
    player.openMenu("Skills");
    player.click("Loadout/Slot0");
    player.click("SpellBook/Spell1");
    player.click("SpellDetail/Place");
    player.click("SkillWindow/Close");
    player.openMenu("Kingdom");
    player.click("KingdomTabs/Tab5");
    player.drag("FormationPage/Tower0", "Plot00");
    player.press("Escape");
    player.click("WaveMenu/Start");
    player.click("Actions/Mode");
    player.click("ActionButton0");
    player.waitUntil([&] { return !player.reads("ActionButton0/Seconds").empty(); }, 5s, "the cooldown");

    const ItemPtr worn = weapon();
    lobby().equipRelese(worn, lobby().Equip[0]);
    lobby().SelectSkill(2);
    lobby().ApplaySkill();
    EXPECT_TRUE(seesTerm("CURRENT_WAVE"));
    EXPECT_EQ(weapon(), worn);
    EXPECT_EQ(lobby().getSelectSpell[0], 1);
}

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
             {{"Costume", Json::parse(R"({"type": "SaveCostume", "Name": ["Gone"], "List": ["2/40/x", "1"], "EquipName": "Gone"})")}});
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

}  // namespace
}  // namespace hw
