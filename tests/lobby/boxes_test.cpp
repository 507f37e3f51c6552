/*
 * Plays item boxes, coupons and notices in a running lobby, partly by clicks and partly by direct
 * calls. A box has to be owned first, is then chosen by name with GoodsItem_oPen, and is opened by
 * GoodsOpen followed by RandomOpen. What came out is read from randomItem and the bag, and boxes
 * tells how many of a kind remain. Restarting the game separates what was saved from what was only
 * in memory.
 */
#include "lobby/notices.hpp"
#include "lobby_test.hpp"
#include "platform/services/device.hpp"

namespace hw {
namespace {

using enum UIItemQuality;

// The name must be one that the goods inventory lists, since the search result is dereferenced
// directly. A kind that has been used up stays listed with a count of 0.
int boxes(std::string_view name) {
    return std::ranges::find(hub().uIManager->GoodsInventory, name, &GoodsItem::Name)->Num;
}

TEST_F(Lobby, TheBoxThatWasCheckedIsTheOneThatOpens) {
    startBare();
    lobby().Godds_ItemAdd("EquipRare", 1);
    player.openMenu("Inventory");
    player.click("InventoryWindow/Tabs/Tab2");
    player.click("Boxes/EquipRare");
    player.click("InventoryWindow/Box/Open");
    // Another kind is chosen while the clicked box is still opening. The EquipRare must still be
    // the one that is spent, because its opening began first.
    lobby().GoodsItem_oPen("SetBox");
    player.waitUntilShown("BoxResult");
    const std::string quality = term(enumName(lobby().randomItem.itemInfo->Quality));
    player.click("BoxResult/Confirm");
    EXPECT_TRUE(player.isShown("ItemDetail"));
    // Straight out of the box the item's pane says InBag and offers no Wear. The same item opened
    // from its bag slot further down shows the reverse.
    EXPECT_FALSE(player.isShown("ItemDetail/Wear"));
    EXPECT_TRUE(player.isShown("ItemDetail/InBag"));
    EXPECT_EQ(player.reads("ItemDetail/Head/Kinds/Normal"), quality);
    player.wait(0.5s);
    EXPECT_EQ(player.flaws(), "");
    player.shot("box-item");
    // With none left, Open is greyed and says so, rather than lit in gold and doing nothing.
    EXPECT_FALSE(player.canClick("InventoryWindow/Box/Open"));
    EXPECT_EQ(player.reads("InventoryWindow/Box/Open/Label"), "None owned");
    EXPECT_FALSE(lobby().BoxOpenning);
    player.click("InventoryWindow/Box/Close");
    player.click("InventoryWindow/Tabs/Tab0");
    clickBagSlot(0);
    EXPECT_TRUE(player.isShown("ItemDetail/Wear"));
    EXPECT_FALSE(player.isShown("ItemDetail/InBag"));

    // Both halves must have been saved: the new item in the bag and the box that paid for it.
    player.restartGame();
    EXPECT_EQ(itemsInBag(), 1);
    EXPECT_EQ(boxes("EquipRare"), 0);
    EXPECT_EQ(boxes("SetBox"), 0);
}

TEST_F(Lobby, ABoxIsKeptWhenTheNetworkFailsOrTheTablesLackItsRow) {
    startBare();
    lobby().Godds_ItemAdd("SetBox", 1);
    lobby().GoodsItem_oPen("SetBox");
    lobby().GoodsOpen();
    // The connection drops between the two steps of an opening, after GoodsOpen and before
    // RandomOpen. The box must not be spent by then.
    gateway().NetworkOK = false;
    lobby().RandomOpen();
    EXPECT_TRUE(seesTerm("CHECKNET"));

    gateway().NetworkOK = true;
    // An empty item table leaves the roll without a row to build an item from. The opening has to
    // end by itself, as RandomOpen is not called this time, and the wait below would otherwise run
    // out.
    lobby().EquipmentDatabase = Asset(std::make_shared<UIItemDatabase>());
    lobby().GoodsOpen();
    player.waitUntil([] { return !lobby().BoxOpenning; });
    // One box was added and two openings failed, so the count is still 1.
    EXPECT_EQ(boxes("SetBox"), 1);
    EXPECT_EQ(itemsInBag(), 0);
}

TEST_F(Lobby, RollsKeepToTheirBoxes) {
    startBare();
    // Each equipment roll lands in slot 0 of the empty bag, so the slot is cleared before the next
    // one, or the loop would fill the bag. The item is returned as a copy, which later rolls
    // cannot change.
    const auto rolled = [] {
        lobby().Inventory[0]->removeItem();
        return *lobby().randomItem.itemInfo;
    };
    int withSet = 0;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(lobby().Equip_Random(Uncommon));
        UIItemInfo item = rolled();
        EXPECT_GE(item.Quality, Uncommon);
        EXPECT_EQ(item.iTEMSEST, ITEMSEST::NONE);
        // The number of secondary abilities follows from the quality: one more than its enum
        // value.
        EXPECT_EQ(item.SECOND.count(), toInt(item.Quality) + 1);

        ASSERT_TRUE(lobby().Equip_Random(Epic, 80));
        item = rolled();
        EXPECT_GE(item.Quality, Epic);
        withSet += item.iTEMSEST != ITEMSEST::NONE;
        // Weapons take part in only some of the sets: those that come no later than ButcherSet in
        // the enum.
        EXPECT_TRUE(item.EquipType != ItemType::WEAPONE || item.iTEMSEST <= ITEMSEST::ButcherSet);

        ASSERT_TRUE(lobby().Equip_Random(Rare, SecondaryAbility::FLEXIBILITY));
        item = rolled();
        EXPECT_TRUE(item.PVP);
        ASSERT_EQ(item.SECOND.count(), 1);
        // An arena roll has a single secondary ability, the one asked for. Weapons are exempt from
        // that choice.
        EXPECT_TRUE(item.EquipType == ItemType::WEAPONE || item.SECOND[0].second == SecondaryAbility::FLEXIBILITY);

        ASSERT_TRUE(lobby().Spell_Random(Rare));
        EXPECT_LE(lobby().randomItem.Num, toInt(Uncommon));
        EXPECT_EQ(lobby().RelicsNoPotion().find("POTION"), std::string::npos);
    }
    // A set chance of 80 over 100 rolls gives 80 on average with a standard deviation of 4, so a
    // margin of 15 leaves room for nearly four deviations.
    EXPECT_NEAR(withSet, 80, 15);
}

TEST_F(Lobby, EachBoxOpensWithItsOwnOdds) {
    startBare();
    // The box is chosen once and stays chosen for all its openings. The callback looks at the
    // result before slot 0 is cleared, and the slot is tested first because a spell box may leave
    // no item there.
    const auto open = [](const std::string& name, int times, const std::function<void()>& look) {
        lobby().Godds_ItemAdd(name, times);
        lobby().GoodsItem_oPen(name);
        for (int i = 0; i < times; ++i) {
            lobby().GoodsOpen();
            lobby().RandomOpen();
            look();
            if (lobby().Inventory[0]->uIItemInfo) lobby().Inventory[0]->removeItem();
        }
        EXPECT_EQ(boxes(name), 0) << name;
    };
    const auto quality = [] { return lobby().randomItem.itemInfo->Quality; };
    // One item in ten has sockets, one or two.
    int socketed = 0;
    const auto countSockets = [&] {
        const int sockets = lobby().randomItem.itemInfo->GemValue.count();
        EXPECT_LE(sockets, 2);
        socketed += sockets > 0;
    };
    int legendary = 0, withSet = 0;
    open("SetBox", 150, [&] {
        legendary += quality() == Legendary;
        withSet += lobby().randomItem.itemInfo->iTEMSEST != ITEMSEST::NONE;
        countSockets();
    });
    // Of 150 boxes, 40 percent is 60 legendary items and 80 percent is 120 with a set. The margins
    // are over three standard deviations, about 6 and 5.
    EXPECT_NEAR(legendary, 60, 20);
    EXPECT_NEAR(withSet, 120, 18);
    open("EquipEpic", 60, [&] {
        EXPECT_GE(quality(), Common);
        countSockets();
    });
    open("EquipLegandary", 60, [&] {
        EXPECT_GE(quality(), Uncommon);
        countSockets();
    });
    // The sockets are counted over all three kinds of box: 150 + 60 + 60 = 270 items, a tenth of
    // which is 27.
    EXPECT_NEAR(socketed, 27, 13);
    const auto spellBetween = [](UIItemQuality lowest, UIItemQuality highest) {
        // The bounds are captured by value, because the parameters are gone by the time the
        // returned check runs.
        return [=] {
            const auto rolled = static_cast<UIItemQuality>(lobby().randomItem.Num);
            EXPECT_TRUE(rolled >= lowest && rolled <= highest) << enumName(rolled);
        };
    };
    open("SpellEpic", 40, spellBetween(Common, Rare));
    open("SpellLegandary", 40, spellBetween(Uncommon, Legendary));

    // With none left, nothing opens.
    lobby().GoodsItem_oPen("EquipRare");
    lobby().GoodsOpen();
    lobby().RandomOpen();
    EXPECT_EQ(std::pair(boxes("EquipRare"), itemsInBag()), std::pair(0, 0));
}

TEST_F(Lobby, WhatBecomesJusticeIsSavedWithTheBox) {
    startBare();
    // With every spell already Legendary no book can be better, so whatever is rolled turns into
    // Justice. The least a book pays is 10, for a Poor one.
    for (SpellSave& spell : lobby().spellSaves) spell.SpellQuality = Legendary;
    lobby().Spell_Random(Rare);
    const int fromBook = lobby().materialCount("Justice");
    EXPECT_GE(fromBook, 10);
    player.restartGame();
    EXPECT_EQ(lobby().materialCount("Justice"), fromBook);

    // Once 100 of every relic are held, a further draw pays 10 Justice instead.
    for (int row = 0; row < collection().slotRelics.count(); ++row) collection().AddRelics(row, 100);
    lobby().RelicsRandom();
    player.restartGame();
    EXPECT_EQ(lobby().materialCount("Justice"), fromBook + 10);
}

TEST_F(Lobby, ACouponWorksOnceAndItsRelicCounts) {
    startBare();
    player.openMenu("Coupons");
    EXPECT_FALSE(player.canClick("CouponWindow/Redeem")) << "with no code typed";
    EXPECT_EQ(player.reads("CouponWindow/Redeem/Label"), "Type a code");
    // Return in the empty field is refused alike, and asks the server nothing.
    player.server().takeSent();
    player.click("CouponWindow/Code");
    player.press("Return");
    EXPECT_EQ(player.reads("Toasts/Toast0"), "Type a code");
    // The log of sent requests was emptied just before the click, so it holds only what the Return
    // key caused.
    for (const std::string& sent : player.server().takeSent()) EXPECT_EQ(sent.find("getCoupon"), std::string::npos);
    redeem("OLDBONES");
    EXPECT_TRUE(player.sees("[1]" + term("RelicsBox") + " : 3"));
    redeem("OLDBONES");
    EXPECT_TRUE(seesTerm("AleadyUse"));
    redeem("NO SUCH CODE");
    EXPECT_TRUE(seesTerm("Notting"));
    player.click("CouponWindow/Close");

    player.openMenu("Inventory");
    openBox("RelicsBox");
    player.click("BoxResult/Confirm");
    EXPECT_EQ(player.reads("InfoDetail/Amount"), "1/100");
    // The relic's position in the table is also its row in the hub's values, which lets the two be
    // compared after the restart.
    const int row = collection().relicsDatabase->Relics.positionOf(lobby().randomItem.Name);

    player.restartGame();
    EXPECT_EQ(boxes("RelicsBox"), 2);
    EXPECT_FLOAT_EQ(hub().getRelicsvalue(row), collection().relicsDatabase->Get(row).AblityValue);
}

TEST_F(Lobby, AnOddCouponIsCreditedAsFarAsItGoes) {
    startBare();
    // Entries without an amount and names that are not known are passed over, and the rest are
    // still credited. A repeated entry adds up: four times SetBox:1 makes 4.
    lobby().getCouponItem("x/GEM:1500/Junk/MysteryBox:1/SetBox:1/SetBox:1/SetBox:1/SetBox:1/GOLD:20000");
    EXPECT_EQ(hub().getGem(), 1501);
    EXPECT_EQ(hub().getGold(), 20000);
    EXPECT_EQ(boxes("SetBox"), 4);
}

TEST_F(Lobby, TheNewestNoticeIsOnTop) {
    startBare();
    player.openMenu("Notices");
    player.click("NoticeWindow/Pages/Notices/[0]");
    EXPECT_TRUE(player.sees("Welcome"));
    EXPECT_FALSE(player.sees("환영합니다")) << "a notice is read in the game's language alone";
    EXPECT_FALSE(player.isShown("NoticeWindow/Link"));
    // The welcome notice has no link and hides the button. This one is passed in with a link to
    // bring the button up.
    lobby().DetailNotice({"Patch", "2026-02-01", "Read on.", "https://hearthwall.example/patch"});
    player.click("NoticeWindow/Link");
    EXPECT_EQ(device().lastOpenedLink(), "https://hearthwall.example/patch");
    player.click("NoticeWindow/Back");
    player.click("NoticeWindow/Forum");
    EXPECT_EQ(device().lastOpenedLink(), "https://hearthwall.example/forum");
}

}  // namespace
}  // namespace hw
