// The menu windows, which the hub opens and closes by the names that data gives them.

#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/base/data_files.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/text.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

Json& namedIn(Json& tree, std::string_view name) {
    if (tree["name"] == name) return tree;
    for (Json& child : tree.edit("children").editItems()) {
        if (child.isObject()) {
            if (Json& found = namedIn(child, name); found["name"] == name) return found;
        }
    }
    return tree;
}

/// Changes a shipped data file for the rest of the test.
template <class Change>
void changeData(const std::string& file, Change change) {
    Json json = DataFiles::read(file);
    change(json);
    DataFiles::provide(file, json.dump());
}

class MenuWindows : public GameTest {
protected:
    ~MenuWindows() override { DataFiles::forgetProvided(); }

    static bool backdrop() { return hub().CanvasBackGround->activeSelf(); }
};

// Every tile of the two menus opens the window of its name, and a second press closes it with the backdrop.
TEST_F(MenuWindows, EachTileOpensTheWindowOfItsNameAndClosesIt) {
    player.startAs({.userName = "Ann", .level = 10});
    ASSERT_EQ(hub().menuWindows.count(), 13);
    hub().dayilContent.Hunt = 2;  // a ticket used since the counter was last drawn
    for (const MenuWindow& entry : hub().menuWindows) {
        player.openMenu(entry.name);
        player.wait(0.4s);
        EXPECT_TRUE(entry.window->activeSelf()) << entry.name;
        if (entry.name == "Hunts") {
            EXPECT_EQ(player.reads("HunterWindow/Tickets/Value"), "2");
        }
        // A panel left open inside the kingdom is closed with it, and not found open when it opens again.
        if (entry.name == "Kingdom") hub().defenceUIManager->TowerDetailWindow->setActive(true);
        if (entry.name == "Coupons") {
            player.type("CouponWindow/Code", "HEARTHWALL");
            player.click("CouponWindow/Redeem");
            player.waitUntil([] { return !hub().uIManager->Couponing; });
        }
        EXPECT_TRUE(backdrop()) << entry.name;
        EXPECT_FALSE(hub().MenuOpen) << entry.name << ": the side menu folds";
        if (entry.name == "Kingdom") {
            hub().OpenWindow(entry.name);  // the panel's shade lies over the window's close button
        } else {
            player.click(Ref<Object>(entry.window->findDescendant("Close")));
        }
        player.wait(0.4s);
        EXPECT_FALSE(entry.window->activeSelf()) << entry.name;
        EXPECT_FALSE(backdrop()) << entry.name;
    }
    EXPECT_FALSE(hub().defenceUIManager->TowerDetailWindow->activeSelf());
    EXPECT_EQ(hub().uIManager->Coupos_text->text(), "") << "a coupon's result is cleared as its window closes";
}

// A window that only data adds: the window in the main scene, a line in the hub's list and a tile that names it.
TEST_F(MenuWindows, AWindowAddedInDataOpensByItsName) {
    changeData("scenes/main", [](Json& scene) {
        namedIn(scene, "Windows").edit("children").push(Json::parse(R"json({"name": "ForgeWindow", "active": false,
            "base": "ui/window", "with": {"term": "Hud.Shop", "modal": false, "onClose": "#Gamemanger.OpenWindow(Forge)"}})json"));
    });
    changeData("scenes/main/hub", [](Json& core) {
        namedIn(core, "Gamemanger")
            .edit("Gamemanger")
            .edit("menuWindows")
            .push(Json::parse(R"({"name": "Forge", "window": "#ForgeWindow"})"));
    });
    changeData("ui/hud/hud", [](Json& hud) {
        namedIn(hud, "SideMenu").edit("children").push(Json::parse(R"json({"name": "Forge", "base": "ui/hud/parts:tile",
            "with": {"icon": "shop", "term": "Hud.Shop"}, "onClick": "#Gamemanger.OpenWindow(Forge)"})json"));
    });
    player.startAs({.userName = "Ann", .level = 10});
    const Ref<Object> forge = player.find("ForgeWindow");

    player.openMenu("Forge");
    EXPECT_TRUE(forge->activeSelf());
    EXPECT_TRUE(backdrop());
    player.click("ForgeWindow/Close");
    EXPECT_FALSE(forge->activeSelf());
    EXPECT_FALSE(backdrop());

    hub().OpenWindow("Mail");
    hub().OpenWindow("Forge");
    EXPECT_TRUE(hub().MailWindow->activeSelf()) << "mail is not closed by another's opening";
    hub().OpenWindow("Inventory");
    EXPECT_FALSE(forge->activeSelf()) << "one window that others close is open at a time";
    hub().OpenWindow("Forge");
    EXPECT_FALSE(hub().InventoryWindow->activeSelf());
    EXPECT_FALSE(hub().CharacterStatWindow->activeSelf());
}

// A tap beside an open window closes it, mail's too; and a window that opens folds the chat away.
TEST_F(MenuWindows, ATapBesideClosesTheWindowAndAWindowFoldsTheChat) {
    player.startAs({.userName = "Ann", .level = 10});
    for (const auto& [name, window] : {std::pair{"Mail", hub().MailWindow}, {"Shop", hub().ShopWindow}}) {
        player.openMenu(name);
        player.wait(0.4s);
        const Box frame = *player.screenBox(window);
        player.clickAt({frame.min.x - 20, frame.center().y});
        EXPECT_FALSE(window->activeSelf()) << name;
        EXPECT_FALSE(backdrop()) << name;
    }
    player.click("ChatButton");
    ASSERT_TRUE(hub().ChatWindow->activeSelf());
    hub().OpenWindow("Rewards");
    EXPECT_FALSE(hub().ChatWindow->activeSelf());
}

TEST_F(MenuWindows, AnUnknownNameOrAWaveOpensNothing) {
    player.startAs({.userName = "Ann", .level = 10});
    hub().MenuOn();
    hub().OpenWindow("Forge");
    EXPECT_NE(errors.take(), "") << "a button that names no window is a fault of the data";
    EXPECT_FALSE(hub().MenuOpen) << "the side menu folds all the same";
    EXPECT_FALSE(backdrop());

    // In a wave the kingdom's tile is greyed and says so; asked all the same, the window stays shut.
    hub().WavIng = true;
    player.click("Hud/Menu");
    EXPECT_FALSE(player.canClick("Hud/SideMenu/Kingdom"));
    EXPECT_EQ(player.reads("Hud/SideMenu/Kingdom/Label"), "Between waves");
    hub().OpenWindow("Kingdom");
    EXPECT_FALSE(hub().WarCenterWindow->activeSelf());
    EXPECT_TRUE(hub().MenuOpen) << "a refusal leaves the side menu open";
}

}  // namespace
}  // namespace hw
