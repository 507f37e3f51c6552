/*
 * Follows the hero's gear through the lobby: wearing, comparing, reinforcing and dismantling
 * items, raising spells, dressing in costumes and being seen by others. The tests equip a hero,
 * act through the windows or by direct calls, and then compare the lobby's state with the labels
 * on screen and the models on the hero. Reinforcing and dressing take time, and flags such as
 * Reining and MyCurrentquip stay set until they end, so results are read only after waiting for
 * them. A restart in the middle of a test shows that the outcome was saved.
 */
#include <fmt/core.h>

#include "arena/info_send.hpp"
#include "arena/other_playerinfo.hpp"
#include "lobby/item_bundles.hpp"
#include "lobby/lobby_looks.hpp"
#include "lobby/lobby_rules.hpp"
#include "lobby/profile_slots.hpp"
#include "lobby/ui_3d_character.hpp"
#include "lobby_test.hpp"
#include "platform/models/bundle.hpp"
#include "platform/models/model.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "town/charater.hpp"

namespace hw {
namespace {

/// Whether the hero has the bundle's model of that name somewhere on it.
bool heroShows(const std::string& model) {
    // Parts are matched by the identity of their shape, not by name. The null check keeps a name
    // that the bundle lacks from matching a part without a shape.
    const auto shape = loadedBundle(hub().uIManager->BundleName)->model(model);
    return shape && std::ranges::any_of(hub().Player->getAllInChildren<Model>(),
                                        [&](const Ref<Model>& part) { return part->shape() == shape; });
}

// Item and model are held separately because one cannot always be built from the other: the gun's
// model ends in _L.
struct Starter {
    int job;
    std::string item, model;
};

class NewHero : public Lobby, public testing::WithParamInterface<Starter> {};

TEST_P(NewHero, HoldsOneStarterWeaponAlsoAfterARestart) {
    player.startAs({.userName = "Ann", .job = GetParam().job});
    // The same checks run on the first visit and again after the restart, so a starter weapon
    // handed out twice would show up in the bag.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(weapon());
        EXPECT_EQ(weapon()->Name, GetParam().item);
        EXPECT_FLOAT_EQ(weapon()->Main.ItemPerformance, 0.7f);
        EXPECT_TRUE(heroShows(GetParam().model));
        EXPECT_EQ(itemsInBag(), 0);
        EXPECT_EQ(gateway().PlayerValue, 5);
        EXPECT_EQ(gateway().SaveValue, 4);
        if (visit == 0) player.restartGame();
    }
}

// Each case is named after its item. GoogleTest needs these names to be unique and made of plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Jobs, NewHero,
                         testing::Values(Starter{1, "SwordPoor", "Weapon_SwordPoor"},
                                         Starter{2, "BowPoor", "Weapon_BowPoor"},
                                         Starter{3, "GunPoor", "Weapon_GunPoor_L"},
                                         Starter{4, "StaffPoor", "Weapon_StaffPoor"}),
                         [](const auto& test) { return test.param.item; });

TEST_F(Lobby, EquippingSwapsTheItemsAndSurvivesARestart) {
    // Level 90 is exactly what a Rare item asks for, while an Epic one asks for 140. The sword can
    // be worn and the helm cannot.
    startBare(90);
    wear("SwordPoor");
    lobby().ItemAdd(makeItem("SwordRare"));
    lobby().ItemAdd(makeItem("HelmEpic"));
    player.openMenu("Inventory");
    const std::string attack = player.reads("Stats/ATK/Value");

    // The label is looked up afresh at each call, since its colour depends on the item shown at
    // that moment.
    const auto wearLevelIsBad = [&] {
        return player.find("ItemDetail/WearLevel")->get<Text>()->color == Theme::get().color("bad");
    };
    // Items fill the bag in the order they were added, so slot 0 holds the sword and slot 1 the
    // helm.
    clickBagSlot(1);
    EXPECT_EQ(player.reads("ItemDetail/WearLevel"), term("REQUEST_LEVEL") + "140");
    EXPECT_TRUE(wearLevelIsBad());
    EXPECT_FALSE(player.canClick("ItemDetail/Wear"));
    EXPECT_EQ(player.reads("ItemDetail/Wear/Label"), fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), 140));
    EXPECT_EQ(itemsInBag(), 2);

    clickBagSlot(0);
    EXPECT_EQ(player.reads("ItemDetail/WearLevel"), term("REQUEST_LEVEL") + "90");
    EXPECT_FALSE(wearLevelIsBad());
    EXPECT_FALSE(player.isShown("CompareDetail/WearLevel")) << "a poor item may be worn at any level";
    EXPECT_EQ(player.reads("ItemDetail/Main/Value"), "2,500");
    EXPECT_EQ(player.reads("CompareDetail/Main/Value"), "250");
    player.click("ItemDetail/Wear");
    EXPECT_FALSE(player.isShown("CompareDetail"));
    EXPECT_NE(player.reads("Stats/ATK/Value"), attack);
    // The old weapon's model has to leave the hero, not merely be joined by the new one.
    EXPECT_FALSE(heroShows("Weapon_SwordPoor"));

    player.restartGame();
    EXPECT_EQ(weapon()->Name, "SwordRare");
    EXPECT_TRUE(heroShows("Weapon_SwordRare"));
    // The two swords changed places: the one taken off lies in the slot that the other came from.
    EXPECT_EQ(lobby().Inventory[0]->uIItemInfo->Name, "SwordPoor");
    EXPECT_EQ(itemsInBag(), 2);
}

TEST_F(Lobby, GearWaitsForItsLevelAndTheArrowsPointAtTheBetterItem) {
    // One level below the 20 that Common gear asks for.
    startBare(19);
    // The slot is found by its type, so the test does not depend on the order of the slots. The
    // item is read anew at each call and is null while nothing is worn.
    const auto helm = [] {
        return (*std::ranges::find(lobby().Equip, ItemType::HELM, [](const auto& slot) { return slot->type; }))
            ->uIItemInfo;
    };
    wear("HelmCommon");
    EXPECT_FALSE(helm());
    EXPECT_TRUE(player.sees(fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), 20)));
    hero().Level = 20;
    wear("HelmCommon");
    ASSERT_TRUE(helm());

    // Quality first; between equals, the main ability's performance, and a tie is not better.
    const struct {
        const char* name;
        float performance;
        bool better;
    } cases[] = {
        {"HelmRare", 0.5f, true}, {"HelmPoor", 1, false}, {"HelmCommon", 1.2f, true}, {"HelmCommon", 1, false}};
    // The bag is empty at this point, so each case lands in the slot with its own index, and the
    // loop below can use one number for both.
    for (const auto& [name, performance, better] : cases) lobby().ItemAdd(makeItem(name, performance));
    lobby().CalcuRateUp_Down();
    for (int slot = 0; slot < 4; ++slot) {
        // Up_Down holds the arrow for a better item first and the one for a worse item second.
        const std::string& arrow = lobby().Up_Down[cases[slot].better ? 0 : 1];
        EXPECT_EQ(lobby().Inventory[slot]->MainSecond[0]->sprite, arrow) << cases[slot].name;
        // MainSecond[1] judges the secondary abilities. In the first two cases the quality differs
        // and settles both arrows. The last two tie on quality, where the secondaries go by their
        // own performance and may disagree with the main ability.
        if (slot < 2) {
            EXPECT_EQ(lobby().Inventory[slot]->MainSecond[1]->sprite, arrow) << cases[slot].name;
        }
    }
    // If both entries were the same picture, the loop above would pass whatever the lobby decided.
    EXPECT_NE(lobby().Up_Down[0], lobby().Up_Down[1]);
}

// The bag marks an item that the hero is too young for neither better nor worse, and Equip follows the level while
// the item is shown.
TEST_F(Lobby, TheBagDoesNotCallAnItemBetterBeforeItsLevelAndEquipFollowsTheLevel) {
    // A Rare helm asks for level 90, so at 80 its arrow is hidden although its quality is higher
    // than the worn one's.
    startBare(80);
    wear("HelmPoor");
    lobby().ItemAdd(makeItem("HelmRare"));
    const Ref<Object> arrow = Ref<Object>(lobby().Inventory[0]->MainSecond[0]->object());
    EXPECT_FALSE(arrow->activeSelf());
    player.openMenu("Inventory");
    clickBagSlot(0);
    EXPECT_FALSE(player.canClick("ItemDetail/Wear"));

    hero().Level = 90;
    // The arrows change when this is called. The button of the open pane is not refreshed by the
    // test and must catch up within the short wait that follows.
    lobby().CalcuRateUp_Down();
    EXPECT_TRUE(arrow->activeSelf());
    player.wait(0.1s);
    EXPECT_EQ(player.reads("ItemDetail/Wear/Label"), term("MOUNT"));
    player.click("ItemDetail/Wear");
    EXPECT_EQ(player.flaws(), "");
    EXPECT_EQ(lobby().Inventory[0]->uIItemInfo->Name, "HelmPoor");
}

// The forge's button says why it would not reinforce, and follows the purse while the window stays open.
TEST_F(Lobby, TheForgeLooksReadyOnlyWhenItWouldReinforce) {
    // The first reinforcement costs 2 gems and 5 shards. The gems are exactly enough and the 4
    // shards added below are one short, so the shards alone hold it back.
    startBare(1, 0, 2);
    wear("SwordPoor");
    lobby().ItemAdd(makeItem("HelmPoor"));
    lobby().addMaterial("ItemSplit", 4);
    player.openMenu("Inventory");
    // What lies in the bag is reinforced once worn: its pane says so on a greyed button.
    clickBagSlot(0);
    EXPECT_FALSE(player.canClick("ItemDetail/Reinforce"));
    EXPECT_EQ(player.reads("ItemDetail/Reinforce/Label"), term("OnlyEquipment"));
    EXPECT_EQ(player.flaws(), "");
    player.click("Gear/Worn/WEAPONE");
    player.click("CompareDetail/Reinforce");
    EXPECT_FALSE(player.canClick("Forge/Reinforce")) << "one shard short";
    EXPECT_EQ(player.reads("Forge/Reinforce/Label"), term("UP_MATERIAL"));
    // The fifth shard arrives while the forge is open. The button has to notice it without the
    // window being opened again.
    lobby().addMaterial("ItemSplit", 1);
    player.wait(0.1s);
    player.click("Forge/Reinforce");
    player.waitUntil([] { return !lobby().Reining; }, 6s);
    EXPECT_EQ(weapon()->Reinforce, 1);
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Lobby, PvpGearHasItsOwnSlotsAndLeavesTheHandsAlone) {
    startBare();
    wear("SwordPoor");
    wear("SwordArena");
    player.openMenu("Inventory");
    player.click("CharacterStatWindow/Tabs/Pvp");
    player.click("WornInPvp/WEAPONE");
    // For an item that is already worn, this same button takes it off, and the sword goes to the
    // bag.
    player.click("CompareDetail/Wear");
    EXPECT_EQ(lobby().Inventory[0]->uIItemInfo->Name, "SwordArena");
    // The ordinary sword stays in its slot and in the hero's hand throughout, as the arena weapon
    // never took its place.
    EXPECT_EQ(weapon()->Name, "SwordPoor");
    EXPECT_TRUE(heroShows("Weapon_SwordPoor"));
}

TEST_F(Lobby, AFullBagWarnsAndKeepsTheWornItemOn) {
    startBare();
    wear("SwordPoor");
    while (itemsInBag() < lobby().Inventory.count() - 8) lobby().ItemAdd(makeItem("RingPoor"));
    // The loop stops with exactly 8 slots free, which is still not worth a warning. The next ring
    // leaves 7 and brings it up.
    EXPECT_FALSE(lobby().Fullobject->activeSelf());
    lobby().ItemAdd(makeItem("RingPoor"));
    player.click("InventoryFull");
    player.waitUntilShown("InventoryFull/Notice");

    // Seven slots are free for these eight rings, so the last one finds the bag full.
    for (int i = 0; i < 8; ++i) lobby().ItemAdd(makeItem("RingPoor"));
    // Taking the weapon off needs a free slot. Without one it must stay on, or the item would be
    // lost.
    lobby().equipRelese(weapon(), lobby().Equip[0]);
    EXPECT_TRUE(weapon());
    EXPECT_EQ(itemsInBag(), lobby().Inventory.count());
}

TEST_F(Lobby, DismantlingPaysForAReinforcement) {
    startBare(1, 0, 10);
    wear("SwordPoor");
    for (const char* name : {"HelmLegendary", "RingPoor", "BeltRare"}) lobby().ItemAdd(makeItem(name));
    player.openMenu("Inventory");
    player.click("Browsing/Dismantle");
    // With nothing chosen it would yield no shards: greyed, it says so.
    EXPECT_FALSE(player.canClick("Dismantling/Confirm"));
    EXPECT_EQ(player.reads("Dismantling/Confirm/Label"), "None chosen");
    // A second click on a slot takes it out of the choice again. Slot 1, the ring, is clicked
    // twice and survives, so the helm and the belt are dismantled.
    for (const int slot : {0, 1, 2, 1}) clickBagSlot(slot);
    player.click("Dismantling/Confirm");
    const int shards = lobby().materialCount("ItemSplit");
    // Each item yields one of three neighbouring counts that start at its quality's number. For a
    // Legendary and a Rare item together the least is 8 and the most is 12.
    EXPECT_TRUE(shards >= 8 && shards <= 12) << shards;
    EXPECT_EQ(player.reads("BoxResult/Amount"), std::to_string(shards));
    player.click("BoxResult/Close");

    player.click("Gear/Worn/WEAPONE");
    player.click("CompareDetail/Reinforce");
    player.click("Forge/Reinforce");
    EXPECT_FALSE(player.canClick("Forge/Reinforce"));
    EXPECT_EQ(player.reads("Forge/Reinforce/Label"), term("WARRING_REIN"));
    player.wait(3s);
    // After three seconds the work is still going on. The new level is given at the end, not at
    // the press.
    EXPECT_EQ(weapon()->Reinforce, 0);
    player.waitUntil([] { return !lobby().Reining; }, 3s);
    EXPECT_EQ(player.reads("CompareDetail/Bar/Label"), "1/10");

    player.restartGame();
    EXPECT_EQ(weapon()->Reinforce, 1);
    // The first step took 2 of the 10 gems and 5 of the shards. The one item left in the bag is
    // the ring that was clicked twice.
    EXPECT_EQ(hub().getGem(), 8);
    EXPECT_EQ(lobby().materialCount("ItemSplit"), shards - 5);
    EXPECT_EQ(itemsInBag(), 1);
}

TEST_F(Lobby, ReinforcementAndSpellsStopAtTheirCapsAndOnlyABetterBookIsTaken) {
    startBare(1, 40'000'000, 100);
    wear("SwordPoor");
    lobby().addMaterial("ItemSplit", 100);
    // The level is set straight to the cap, so that the next press must be refused for that reason
    // and not for want of gems or shards.
    weapon()->Reinforce = kMostReinforcement;
    lobby().COMReinForeceWindowOpen(weapon(), lobby().Equip[0]);
    lobby().ReinForce();
    EXPECT_TRUE(seesTerm("UP_REIN"));
    EXPECT_FALSE(lobby().Reining);

    // A reference into the lobby's own list, so the values set and read below are the ones that
    // the lobby works with.
    SpellSave& spell = lobby().spellSaves[1];
    spell.skillLevel = kHighestSpellLevel;
    lobby().SelectSkill(1);
    lobby().ReinforceSkill();
    EXPECT_EQ(spell.skillLevel, kHighestSpellLevel);
    EXPECT_NE(lobby().SepllDetailWindwo.Context->text().find(term("SepllUpFull")), std::string::npos);
    // One level below the cap the last step is still allowed and lands exactly on it.
    spell.skillLevel = kHighestSpellLevel - 1;
    lobby().SelectSkill(1);
    lobby().ReinforceSkill();
    EXPECT_EQ(spell.skillLevel, kHighestSpellLevel);

    // A book is taken only when it is better, and pays justice otherwise.
    spell.SpellQuality = UIItemQuality::Rare;
    // An equal book is not a better one: the Rare copy is turned into the 45 Justice that its
    // quality is worth. The Epic book is then taken, and the total stays at 45.
    lobby().HuntSaveSpell(1, UIItemQuality::Rare);
    EXPECT_EQ(std::pair(spell.SpellQuality, lobby().materialCount("Justice")), std::pair(UIItemQuality::Rare, 45));
    lobby().HuntSaveSpell(1, UIItemQuality::Epic);
    EXPECT_EQ(std::pair(spell.SpellQuality, lobby().materialCount("Justice")), std::pair(UIItemQuality::Epic, 45));
}

TEST_F(Lobby, AReinforcementKeepsToTheItemAndCostOfThePress) {
    // Four gems pay for two first steps at 2 each.
    startBare(1, 0, 4);
    wear("SwordPoor");
    wear("HelmPoor");
    lobby().addMaterial("ItemSplit", 50);
    // Opens the forge for whatever is worn in that slot and starts the work. The slot must not be
    // empty.
    const auto press = [&](int slot) {
        lobby().COMReinForeceWindowOpen(lobby().Equip[slot]->uIItemInfo, lobby().Equip[slot]);
        lobby().ReinForce();
    };
    const auto finish = [&] { player.waitUntil([] { return !lobby().Reining; }); };

    press(0);
    // This press comes while the first is still running. It must neither start a second one nor
    // redirect the first to the helm.
    press(1);
    finish();
    EXPECT_EQ(weapon()->Reinforce, 1);
    EXPECT_EQ(lobby().Equip[1]->uIItemInfo->Reinforce, 0);

    press(1);
    // setGem adds its argument. The first step left 2 gems, so this takes away one that the
    // running step needs. At its end the step is refused, and the remaining gem is not taken.
    hub().setGem(-1);
    finish();
    EXPECT_TRUE(seesTerm("UP_MATERIAL"));
    EXPECT_EQ(hub().getGem(), 1);

    // One more gem makes 2 again, exactly the cost of the step.
    hub().setGem(1);
    press(1);
    EXPECT_TRUE(lobby().Reining) << "with exactly its cost";
    // The item leaves its slot before the work ends, so the step must come to nothing, even though
    // the same item is still in the bag.
    lobby().equipRelese(lobby().Equip[1]->uIItemInfo, lobby().Equip[1]);
    finish();
    EXPECT_EQ(lobby().Inventory[0]->uIItemInfo->Reinforce, 0);
    // Of the four presses only the first was paid for: 50 - 5 = 45.
    EXPECT_EQ(lobby().materialCount("ItemSplit"), 45);
}

TEST_F(Lobby, TheCostumeChosenIsWornSavedAndSeenByOthers) {
    startBare();
    player.openMenu("Inventory");
    player.click("InventoryWindow/Tabs/Tab3");
    player.click("Costumes/[0]");
    EXPECT_FALSE(player.canClick("CostumeDetail/Wear"));
    EXPECT_EQ(player.reads("CostumeDetail/Wear/Label"), term("Lobby.NoPieceOwned"));
    if (player.canClick("CostumeDetail/Wear")) player.click("CostumeDetail/Wear");
    EXPECT_EQ(player.flaws(), "");
    EXPECT_FALSE(collection().MyCurrentquip);

    const auto lit = [](int line) { return collection().costumeWindow.costumes[line].Title->color != kDimmed; };
    EXPECT_FALSE(lit(0));
    for (int part = 0; part < 9; ++part) collection().AddCostume(0, part);
    // One part of a second costume makes that one selectable too, for the change of mind further
    // down.
    collection().AddCostume(1, 0);
    player.click("Costumes/[0]");
    EXPECT_TRUE(lit(0) && lit(2)) << "all nine parts reach the last bonus";
    // Taken before dressing, to show that a full costume also raises the hero's figures.
    const float resistance = hero().playerDetail.Resistence;
    const std::string chosen = collection().costumeDatabase->get(0).Name;
    player.click("CostumeDetail/Wear");
    // Another costume is selected while the first is still being put on. The one worn at the end
    // must be the one for which Wear was pressed.
    player.click("Costumes/[1]");
    ASSERT_TRUE(collection().MyCurrentquip);
    player.waitUntil([] { return !collection().MyCurrentquip; });
    EXPECT_EQ(collection().CurrentEqauipCostume->Name, chosen);
    EXPECT_GT(hero().playerDetail.Resistence, resistance);

    player.restartGame();
    // The saved costume is put on again after loading, and this takes time as well. Its models can
    // be looked for only once the flag clears.
    player.waitUntil([] { return !collection().MyCurrentquip; });
    EXPECT_TRUE(heroShows("Costume_Knight_TORSOADD"));

    wear("SwordPoor");
    player.wait(0.2s);
    // Filled in before Ann quits, while the player's id is still hers. Bob needs it afterwards to
    // ask for her profile.
    const InfoSend ann{.Id = player.userId(), .Nick = "Ann", .Level = 1, .Job = 1, .Tribe = 1, .Gender = 1};
    player.quitGame();
    player.startAs({.userName = "Bob", .level = 5});
    gateway().getPlayerInfo(ann, 0);
    // A reference, so the windows and slots read below are those that the answer fills in.
    const OtherUserInfos& profile = gateway().otherUserInfos;
    player.waitUntilShown(profile.OtherInfos);
    player.click(Ref<Object>(profile.SpellCostume[4]->object()));
    EXPECT_EQ(player.reads("InfoDetail/Head/Name"), term(chosen));
    player.wait(1s);
    player.shot("lobby-profile");
    player.click("InfoDetail/Close");
    const auto sword = std::ranges::find(profile.Equip, ItemType::WEAPONE, [](const auto& slot) { return slot->type; });
    player.click(Ref<Object>((*sword)->object()));
    EXPECT_EQ(player.reads("ItemDetail/Head/Name"), term("SwordPoor") + "(+0)");
}

// The women of both peoples share one wardrobe: an orc woman's preview wears its weapon and costume, not a man's.
TEST_F(Lobby, AnOrcWomanIsPreviewedInTheWomensWardrobe) {
    startBare();
    wear("SwordPoor");
    for (int part = 0; part < 9; ++part) collection().AddCostume(0, part);
    // Set after the start and before the inventory opens, so the preview has to choose its figure
    // by the new values.
    hub().attriBute.Gender = 2;
    hub().attriBute.Tribe = 2;
    player.openMenu("Inventory");
    player.click("InventoryWindow/Tabs/Tab3");
    player.click("Costumes/[0]");
    player.click("CostumeDetail/Wear");
    // The hero and the previewed figure are dressed separately, each with its own flag. Models are
    // compared only after both have ended.
    player.waitUntil([] { return !collection().MyCurrentquip && !collection().EnemyCurrentquip; });

    // The preview keeps a figure for each kind of character and shows the one that fits, so the
    // active one tells which was chosen.
    const auto shown = std::ranges::find_if(gateway().uI3DCharacter->character,
                                            [](const auto& row) { return row.Character->activeSelf(); });
    ASSERT_NE(shown, gateway().uI3DCharacter->character.end());
    EXPECT_EQ(std::pair(shown->Gender, shown->Tribe), std::pair(2, 2));
    // The bundle is named for human women, yet the orc woman's weapon and costume parts must come
    // from it.
    const auto women = loadedBundle("humanfemale_item");
    const auto wears = [&](const std::string& name) {
        const auto shape = women->model(name);
        return shape && std::ranges::any_of(shown->Character->getAllInChildren<Model>(),
                                            [&](const Ref<Model>& part) { return part->shape() == shape; });
    };
    EXPECT_TRUE(wears("Weapon_SwordPoor"));
    for (const CostumeObject& part : collection().costumeDatabase->get(0).Costume)
        EXPECT_TRUE(wears(part.ObjectName)) << part.ObjectName;
}

// Mana has fractions; it reads with two decimals, as the figures beside it do, in the hero's window and a rival's.
TEST_F(Lobby, ManaReadsWithTwoDecimalsAsTheFiguresBesideIt) {
    startBare();
    hero().OriginalMP = 221.5f;
    // The relics' share is the figure in brackets, so 221.5 with 1.1 reads 221.50(1.10).
    hero().playerDetail.RelicsMp = 1.1f;
    lobby().PlayerStat();
    EXPECT_EQ(lobby().statDetail.MP->text(), "221.50(1.10)");

    OtherPlayerinfo rival;
    rival.MPVALUE = 221.5f;
    rival.RelicsMp = 1.1f;
    gateway().OTsetting(rival);
    EXPECT_EQ(gateway().otherUserInfos.Ablility[4]->text(), "221.50(1.10)");
    EXPECT_EQ(gateway().otherUserInfos.Ablility[5]->text(), "0.00%") << "the figure beside it";
}

TEST_F(Lobby, ADressingEndsWhenItsModelIsDestroyed) {
    startBare();
    const Ref<Object> figure = instantiate(loadTemplate("templates/town/body:HumanMale"));
    // Starts dressing a loose figure in all nine parts and destroys it right away, while the work
    // is under way.
    collection().ArenaEquipCostume(1, 1, figure->get<Charater>(),
                                   collection().costumeDatabase->get(0).Deep(List<bool>(9, true)));
    destroy(figure);
    player.wait(0.2s);
    // A flag left set would hold up whatever waits for a dressing to end, as the preview test
    // above does.
    EXPECT_FALSE(collection().EnemyCurrentquip);
}

}  // namespace
}  // namespace hw
