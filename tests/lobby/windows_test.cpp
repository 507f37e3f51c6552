/*
 * Opens the lobby's windows one after another in two languages and two orientations, and at each
 * stop checks for layout flaws and takes a picture. The hero is stocked beforehand with random and
 * chosen goods, so that lists are filled and the longest texts appear. A last test, apart from the
 * pictures, feeds the profile slots rows that do not exist and expects them to read NONE.
 */
#include "lobby/collection_slots.hpp"
#include "lobby/profile_slots.hpp"
#include "lobby_test.hpp"
#include "platform/ui/image.hpp"

namespace hw {
namespace {

struct Display {
    // Used in the names of the pictures and of the tests. GoogleTest accepts only letters, digits
    // and underscores there, hence "ko_upright".
    std::string name;
    Language language;
    bool portrait;
};

/// Walks through every window of the lobby with a well-stocked hero.
class LobbyWindows : public Lobby, public testing::WithParamInterface<Display> {
protected:
    void SetUp() override {
        // Set before the game starts, so that it comes up in this language.
        player.language = GetParam().language;
        player.startAs(
            {.userName = "Ann", .job = GetParam().portrait ? 4 : 1, .level = 210, .gold = 90'000, .gems = 40});
        if (!GetParam().portrait) return;
        player.turnUpright();
    }

    // Waits for the window to come to rest before judging it. The display's name keeps the
    // pictures of the four runs apart.
    void look(const std::string& name) {
        player.wait(0.6s);
        EXPECT_EQ(player.flaws(), "") << name;
        player.shot("lobby-" + GetParam().name + "-" + name);
    }

    static void stock() {
        for (int i = 0; i < 5; ++i) {
            lobby().Equip_Random(UIItemQuality::Epic, 100);
            lobby().Equip_Random(UIItemQuality::Poor);
            lobby().ETC_Random(UIItemQuality::Epic);
            lobby().RelicsRandom();
        }
        // Asks for one particular secondary ability, which the random rolls above might not bring.
        lobby().Equip_Random(UIItemQuality::Rare, SecondaryAbility::FLEXIBILITY);
        // The result window is put away so that it does not lie over the windows to be looked at.
        lobby().goodsWindowResult.Window->setActive(false);
        // The tallest pane.
        UIItemInfo& first = *lobby().Inventory[0]->uIItemInfo;
        // Fills the item up to six secondary abilities with copies of its first one, so it must
        // have at least one. It lies in the first bag slot, which InventoryFits opens.
        first.SECOND.resize(6, first.SECOND[0]);
        first.GemValue = {0, 0};
        lobby().Godds_ItemAdd("EquipEpic", 2);
        lobby().addMaterial("ItemSplit", 3);
        // Gives all eight parts of costume 4 and of no other, so costume 0 can be shown as not
        // owned.
        for (int part = 0; part < 8; ++part) collection().AddCostume(4, part);
    }
};

TEST_P(LobbyWindows, InventoryFits) {
    stock();
    player.openMenu("Inventory");
    look("inventory");
    clickBagSlot(0);
    look("compare");
    // Only the pane of the bag item is closed; the forge is reached from the worn item's pane
    // beside it.
    player.click("ItemDetail/Close");
    player.click("CompareDetail/Reinforce");
    look("forge");
    player.click("Forge/Close");
    player.click("Browsing/Dismantle");
    clickBagSlot(1);
    look("dismantle");
    player.click("Dismantling/Cancel");
    player.click("Browsing/Help");
    // The topics differ in length, so each page is checked for itself.
    for (const std::string topic : {"Reinforce", "Sets", "Relics", "Items"}) {
        player.click("HelpBook/Topics/" + topic);
        look("help");
    }
    player.click("HelpBook/Close");

    player.click("InventoryWindow/Tabs/Tab1");
    player.click("Materials/[0]");
    look("materials");
    player.click("InventoryWindow/Tabs/Tab3");
    player.click("Costumes/[0]");
    look("costume-none-owned");
    player.click("Costumes/[4]");
    player.click("CostumeDetail/Wear");
    player.wait(1s);
    EXPECT_EQ(player.reads("CostumeDetail/Head/Name"), term("(착용중) ") + term("Dragonslayer"));
    look("costumes");
    player.click("InventoryWindow/Tabs/Tab4");
    // A relic that is not owned is drawn without its colours.
    const Ref<SlotRelics> last = collection().slotRelics.back();
    // Takes away as many as there are, which leaves zero whatever the random relics were.
    collection().AddRelics(collection().slotRelics.count() - 1, -last->relicsInfo.Num);
    for (const Ref<SlotRelics>& relic : collection().slotRelics)
        EXPECT_EQ(relic->Icons->greyed, relic->relicsInfo.Num == 0) << relic->relicsInfo.Name;
    // Makes sure that the loop above met at least one relic that is not owned.
    EXPECT_TRUE(last->Icons->greyed);
    player.click("InventoryWindow/Pages/Relics/[2]");
    look("relics");
    player.click("InfoDetail/Close");
    player.click("InventoryWindow/Tabs/Tab2");
    look("boxes");
    player.click("Boxes/EquipEpic");
    look("box");
    player.click("InventoryWindow/Box/Open");
    // Caught while the box is still opening, which is why the steps are written out here instead
    // of calling openBox.
    look("opening");
    player.waitUntilShown("BoxResult");
    look("result");
}

TEST_P(LobbyWindows, BookNoticesAndCouponsFit) {
    player.openMenu("Skills");
    player.click("Loadout/Slot1");
    // Runs from the last row to the first, so the picture below shows Spell0 with the list back at
    // its start.
    for (int row = lobby().spellSaves.count() - 1; row >= 0; --row) {
        player.click("SpellBook/Spell" + std::to_string(row));
        EXPECT_EQ(player.flaws(), "");
    }
    look("spells");
    player.click("SkillWindow/Tabs/Tab1");
    player.click("Traits/Slots/Slot0");
    player.click("TraitList/Trait3");
    player.click("TraitList/Place");
    look("traits");
    player.click("SkillWindow/Close");

    player.openMenu("Notices");
    look("notices");
    player.click("NoticeWindow/Pages/Notices/[0]");
    look("notice");
    player.click("NoticeWindow/Close");
    player.openMenu("Coupons");
    // Returns once the lobby is done with the code, so the picture shows the outcome and not the
    // waiting.
    redeem("HEARTHWALL");
    look("coupon");
}

INSTANTIATE_TEST_SUITE_P(Displays, LobbyWindows,
                         testing::Values(Display{"en", Language::English, false},
                                         Display{"ko", Language::Korean, false},
                                         Display{"upright", Language::English, true},
                                         Display{"ko_upright", Language::Korean, true}),
                         [](const auto& test) { return test.param.name; });

TEST_F(Lobby, ProfileSlotsStayEmptyForRowsThatDoNotExist) {
    startBare();
    const Ref<otherslot2> slot = instantiate(loadTemplate("ui/lobby/profile:spell"))->get<otherslot2>();
    for (const auto& [spell, job] : {std::pair{-1, 1}, {99, 1}, {1, 0}, {1, 5}}) {
        // A valid spell first, so that the NONE below cannot be left over from the round before.
        slot->settingSpell(1, 1, 7, 2);
        ASSERT_NE(slot->Name, "NONE");
        // The bad pairs are a spell below the first row, one past the last, and the jobs 0 and 5
        // on either side of the valid ones.
        slot->settingSpell(spell, job, 7, 2);
        EXPECT_EQ(slot->Name, "NONE");
    }
    slot->settingCostume("Gone", 3);
    EXPECT_EQ(slot->Name, "NONE");

    const Ref<DefenceInfoSlot> defence = instantiate(loadTemplate("ui/lobby/profile:defence"))->get<DefenceInfoSlot>();
    for (const char* kind : {"T", "U", "M"}) {
        // Row 2 exists for each kind, which shows that the NONE for 400 and -1 comes from the row
        // and not from the kind.
        EXPECT_NE(defence->Setting(kind, 2, 5, 1), "NONE") << kind;
        EXPECT_EQ(defence->Setting(kind, 400, 5, 1), "NONE") << kind;
        EXPECT_EQ(defence->Setting(kind, -1, 5, 1), "NONE") << kind;
    }
}

}  // namespace
}  // namespace hw
