/*
 * Sends a hero into the town to walk, trade and leave, and checks what its people say, sell and
 * reforge. The fixture enters the town, places the hero beside a trader and makes purchases
 * through the windows, while materials are set in the lobby and saved beforehand.
 * StoryScene::stroty is the way to the town's objects and exists only during a visit, so the tests
 * enter the town before they use it. Other cases compare positions in the world with boxes on the
 * screen, some of them in both orientations.
 */
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/spell_table.hpp"
#include "core/text_aram.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "platform/visuals/camera.hpp"
#include "support/game/game_test.hpp"
#include "town/story_scene.hpp"

namespace hw {
namespace {

class Town : public GameTest {
protected:
    void enterTown() {
        hub().ChangeContent("StoryMode");
        // The town is loaded over several frames, and StoryScene::stroty is set only when it is
        // there. Using it earlier would reach through an empty reference.
        player.waitUntil([] { return static_cast<bool>(StoryScene::stroty); }, 10s, "the town");
        player.wait(5s);
        // Leaving the battle may bring up its result, which would cover the town's controls.
        if (player.isShown("ResultWindow")) player.click("ResultWindow/Close");
    }
    void approach(const std::string& name) {
        // The hero is placed about 2.9 units from the person, well within the range for trading,
        // and in front of it, not on top of it.
        hub().PlayerPosMove(StoryScene::stroty->object().findDescendant(name)->position() + Vec3(-1.5f, 0, -2.5f));
        player.wait(2s);
    }
    void trade(const std::string& trader) {
        approach(trader);
        player.click("NpcButton");
    }
    void buy(const std::string& goods, int offer) {
        player.click(goods);
        player.click(fmt::format("Offer{}/Buy", offer));
        EXPECT_EQ(player.flaws(), "");
        // The offer's own button only asks; the purchase is made by this Yes.
        player.click("OfferConfirmation/Yes");
        player.wait(1s);
        player.shot("town-offers");
        player.click("Offers/Close");
    }
    /// An offer that the hero cannot pay for is greyed under its price in red; a press on it would be a flaw.
    void expectUnaffordable(const std::string& goods, int offer) {
        player.click(goods);
        const std::string buyButton = fmt::format("Offer{}/Buy", offer);
        EXPECT_FALSE(player.canClick(buyButton));
        // Colour and button are checked apart: the price has to show the shortage too.
        EXPECT_EQ(player.find(fmt::format("Offer{}/Price", offer))->get<Text>()->color, Theme::get().color("bad"));
        if (player.canClick(buyButton)) {
            player.click(buyButton);
            if (player.isShown("OfferConfirmation")) player.click("OfferConfirmation/Yes");
        }
        EXPECT_EQ(player.flaws(), "");
        player.shot("town-offer-short");
        player.click("Offers/Close");
    }
    // Sets each material to the given amount, whatever is held, by adding the difference: holding
    // 50 and wanting 20 adds -30. The save at the end lets the amounts outlast a restart.
    static void give(std::initializer_list<LightETC> materials) {
        for (const LightETC& material : materials)
            lobby().addMaterial(material.Name, material.Num - lobby().materialCount(material.Name));
        gateway().ETCSave();
    }
    static UIManager& lobby() { return *hub().uIManager; }
};

TEST_F(Town, ANameStepsAsideForAHeroWhoStandsInFrontOfIt) {
    player.startAs({.userName = "Ann", .level = 10});
    enterTown();
    const Ref<Object> smith = StoryScene::stroty->object().findDescendant("Smith");
    // The direction to the camera, flattened to the ground, so the hero is put between camera and
    // smith without being lifted.
    const Vec3 front = normalize(flattened(Camera::main()->position() - smith->position()));
    hub().PlayerPosMove(smith->position() + front * 1.2f);
    player.wait(1s);
    const std::optional<Box> name = player.screenBox(smith->find("Title"));
    ASSERT_TRUE(name);
    // Tries points from the feet up to the chest, each of which the name must leave free.
    for (const float height : {0.1f, 0.6f, 1.2f}) {
        const Vec3 point = Camera::main()->worldToScreen(hub().Player->position() + kUp * height);
        // The camera gives pixels while the box is in interface units, hence the division.
        EXPECT_FALSE(name->contains(Vec2{point} / world().system<Interface>().pixelsPerUnit())) << height;
    }
    player.shot("town-name-beside-hero");
}

TEST_F(Town, StrollersWaitForAHeroInTheirWay) {
    player.startAs({.userName = "Ann", .level = 10});
    enterTown();
    const Ref<Object> walker =
        StoryScene::stroty->object().findDescendant("Strollers")->child(0)->findDescendant("Body");
    // Two steps ahead on its round, whichever way it faces.
    hub().PlayerPosMove(walker->position() + flattened(walker->forward()) * 2.f);
    float nearest = INFINITY;
    // Watches for 4.8 seconds and keeps the smallest distance seen, as a walker that passed
    // through the hero could be far away again by the end.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        player.wait(0.02s);
        nearest = std::min(nearest, length(flattened(walker->position() - hub().Player->position())));
    }
    EXPECT_GT(nearest, 0.9f);
    // Moves the hero well out of the way and notes where the walker stands, so that its next steps
    // can be measured.
    hub().PlayerPosMove(hub().Player->position() + Vec3(8, 0, 8));
    const Vec3 waited = walker->position();
    player.wait(1s);
    EXPECT_GT(length(walker->position() - waited), 1) << "it walks on once the hero has gone";
}

TEST_F(Town, GoodsAndAReforgedAbilitySurviveARestart) {
    // Exactly what the goods cost, and later exactly what the reforge costs.
    player.startAs({.userName = "Ann", .level = 60, .gems = 90});
    give({{"TOWER", 0}, {"ConQuer", 20}, {"PART", 70}});
    enterTown();
    // The hero has just arrived and stands near no trader, so there is nothing to press.
    player.shot("town");
    EXPECT_FALSE(player.isShown("NpcButton"));

    approach("Merchant");
    // The merchant has more than one line, and either may be showing.
    EXPECT_TRUE(player.sees("Fresh off the cart") || player.sees("For a few gems"));
    player.shot("town-merchant");
    player.click("NpcButton");
    player.click("GoodsShop/TOWER");
    // The window is closed and opened again after this, so the purchase also proves that a visit
    // without buying leaves it usable.
    EXPECT_TRUE(player.sees("Tower Stone ×500")) << "an amount reads as in a shop";
    player.click("Offers/Close");
    player.click("GoodsShop/TOWER");
    player.click("Offer1/Buy");
    player.click("OfferConfirmation/Yes");
    player.wait(1s);
    EXPECT_TRUE(player.sees("Tower Stone Obtained : 500"));
    // The second offer took all 90 gems, so the first, at twenty, has to grey without the window
    // being opened again.
    EXPECT_FALSE(player.canClick("Offer0/Buy")) << "the offers follow the purse while they stay open";
    // Asked all the same, it opens no confirmation and says what is short.
    StoryScene::stroty->PurchaseConfirm(0);
    EXPECT_FALSE(player.isShown("OfferConfirmation"));
    EXPECT_TRUE(player.sees("Not enough gems."));
    player.click("Offers/Close");
    expectUnaffordable("GoodsShop/TOWER", 0);  // no gems are left, and it costs twenty
    EXPECT_EQ(hub().getGem(), 0);
    player.click("GoodsShop/Close");
    // The five gems that the reforge costs. Both they and the materials given at the start are
    // used up by it.
    hub().setGem(5);

    approach("Smith");
    // Empties the second place, so that the smithy has one that cannot be chosen.
    lobby().Equip[1]->removeItem();  // a place with nothing worn
    EXPECT_EQ(player.reads("NpcButton"), "Reforge");
    player.shot("town-smith-button");
    player.click("NpcButton");
    // Reforge is greyed and says what is missing until it would roll; a cost not yet known is not ticked.
    EXPECT_FALSE(player.canClick("Smithy/Reforge"));
    EXPECT_EQ(player.reads("Smithy/Reforge"), "Choose an item");
    // The third cost depends on the item, so nothing can be marked as paid before one is chosen.
    EXPECT_EQ(player.find("Smithy/Costs/List/Cost2/Mark")->get<Image>()->sprite, "");
    EXPECT_FALSE(player.canClick("Smithy/Item1")) << "nothing is worn there";
    player.click("Smithy/Item0");
    EXPECT_NE(player.find("Smithy/Item0")->get<Image>()->color, player.find("Smithy/Item1")->get<Image>()->color);
    EXPECT_FALSE(player.canClick("Smithy/Reforge"));
    EXPECT_EQ(player.reads("Smithy/Reforge"), "Choose an ability");
    // Called without an ability, the roll must do nothing; the parts still held show that no price
    // was taken.
    StoryScene::stroty->ConfirmAttribute();
    EXPECT_EQ(lobby().materialCount("PART"), 70) << "no roll before an ability is chosen";
    player.click("Smithy/Ability0");
    EXPECT_EQ(player.reads("Smithy/Reforge"), "Reforge");
    player.shot("town-smith");
    player.click("Smithy/Reforge");
    EXPECT_FALSE(player.canClick("Smithy/Apply"));
    EXPECT_EQ(player.reads("Smithy/Apply"), "Choose one of the new abilities.");
    player.click("Smithy/Rolled2");
    EXPECT_EQ(player.flaws(), "");
    // Taken before Apply changes the item. Only the first ability is to be replaced, by the third
    // of those rolled; the others must stay as they are.
    List<SCONDARYAB> expected = lobby().Equip[0]->uIItemInfo->SECOND;
    expected[0] = StoryScene::stroty->ablity[2];
    player.click("Smithy/Apply");
    player.wait(1s);

    // The third material of a reforge follows the item's main ability.
    for (const auto& [name, material, count] : {std::tuple{"HelmPoor", "TOWER", 100},
                                                {"ShoulderPoor", "UNIT", 150},
                                                {"EarringPoor", "BOSS", 200},
                                                {"SwordPoor", "PART", 70}}) {
        const UIItemInfo item = *lobby().EquipmentDatabase->GetByName(name);
        // Finds the place that takes this type of item, since the order of the places is not that
        // of the items tried here.
        const auto slot = std::ranges::find(lobby().Equip, item.EquipType, [](const auto& worn) { return worn->type; });
        // Fills the place only if nothing is worn there; it gets a copy, so the database entry
        // stays untouched.
        if (!(*slot)->uIItemInfo) (*slot)->Additem(std::make_shared<UIItemInfo>(item));
        // SelectItem wants the number of the place, which is the distance from the first one.
        StoryScene::stroty->SelectItem(static_cast<int>(slot - lobby().Equip.begin()));
        const RequestSouce& cost = StoryScene::stroty->requestSouce;
        // Index 2 is the third material, the one that differs from item to item.
        EXPECT_EQ(std::pair(cost.Name[2], cost.Num[2]), std::pair(std::string(material), count)) << name;
    }
    // Back to the item that was reforged, whose third cost is the parts that are now spent.
    StoryScene::stroty->SelectItem(0);
    // The reforge spent the parts: their cost is red, with what is held beside it, as the others are.
    const Ref<Text> parts = player.find("Smithy/Costs/List/Cost2/Texts/Amount")->get<Text>();
    EXPECT_EQ(parts->color, Theme::get().color("bad"));
    EXPECT_NE(parts->text().find("Owned 0"), std::string::npos) << parts->text();

    player.restartGame();
    EXPECT_EQ(hub().getGem(), 0);
    // Started at 0, and 500 were bought. The reforge took parts as its third material, so no tower
    // stones went.
    EXPECT_EQ(lobby().materialCount("TOWER"), 500);
    EXPECT_EQ(lobby().materialCount("ConQuer") + lobby().materialCount("PART"), 0);
    EXPECT_EQ(toJson(lobby().Equip[0]->uIItemInfo->SECOND), toJson(expected));
}

TEST_F(Town, ASecondBookTurnsIntoJusticeThatIsSaved) {
    player.language = Language::Korean;
    player.startAs({.userName = "Ann", .gems = 1});
    // One short of three books at 300 honor each: two purchases leave 599 and then 299, and the
    // third cannot be paid.
    give({{"Honor", 899}});
    enterTown();
    trade("Bookseller");
    buy("BookShop/Book1", 1);
    // Clears the toasts of the first purchase; otherwise its line about the learnt spell could
    // still be showing and be taken for one from the second.
    for (const Ref<TextAram>& line : hub().ARMATEXT) line->Bye();
    buy("BookShop/Book1", 1);
    EXPECT_FALSE(player.sees(fmt::format("({})", term("Rare")))) << "the spell is not learnt again";
    // The second copy is paid in full but gives Justice instead of the spell.
    EXPECT_TRUE(player.sees(term("MissReward")));
    expectUnaffordable("BookShop/Book1", 1);  // one honor short

    player.restartGame();
    EXPECT_EQ(lobby().spellSaves[1].SpellQuality, UIItemQuality::Rare);
    EXPECT_EQ(lobby().materialCount("Honor"), 299);
    // The 45 Justice come from the one book that was bought twice.
    EXPECT_EQ(lobby().materialCount("Justice"), 45);
}

TEST_F(Town, PortalsLeadToTheScrambleAndHomeAndASecondVisitWorks) {
    player.startAs({.userName = "Ann", .level = 5});
    enterTown();
    const Vec3 entrance = hub().Player->position();
    player.holdKey("up");
    player.wait(1s);
    player.releaseKey("up");
    // One second of walking has to move the hero by 1 to 4 units: it can move, but not through the
    // fountain.
    EXPECT_NEAR(hub().Player->position().z - entrance.z, 2.5f, 1.5f) << "the fountain stops the hero";

    for (const char* portal : {"ScramblePortal", "ExitPortal"}) {
        // Both portals are found in the town's scene, so it has to be still there after the first
        // crossing; the second one ends it.
        hub().PlayerPosMove(StoryScene::stroty->object().findDescendant(portal)->position());
        player.waitUntilShown("SceneMoveUI");
        player.click("SceneMoveUI/Yes");
        player.wait(6s);
        player.shot(fmt::format("beyond-{}", portal));
    }
    EXPECT_EQ(hub().CurrentContent, Content::Wave);
    // The reference empties with the town, and the next visit has to set a new one.
    ASSERT_FALSE(StoryScene::stroty);

    enterTown();
    trade("Smith");
    EXPECT_TRUE(player.isShown("Smithy"));
}

/// A merchant talks to a hero within about seven paces, offers its trade within five and a half, and holds each line
/// for 0.15 s a letter.
TEST_F(Town, AMerchantTalksAndTradesWithinItsRanges) {
    player.startAs({.userName = "Ann", .level = 60});
    enterTown();
    const Ref<Object> speaker = StoryScene::stroty->object().findDescendant("Merchant");
    const auto itsBubble = [&] {
        for (const Ref<Object>& bubble : StoryScene::stroty->NpcMessage) {
            // Several people may be talking at once, so a bubble counts as the merchant's only if
            // it is active and right above or below its place on the ground.
            if (bubble->activeSelf() && distance(flattened(bubble->position()), flattened(speaker->position())) < 0.1f)
                return bubble;
        }
        return Ref<Object>();
    };
    const auto standAt = [&](float away) {
        hub().PlayerPosMove(speaker->position() + Vec3(0, 0, away));
        player.wait(0.5s);
        // Gives the distance at which the hero really ended up, which is what a failure should
        // report.
        return distance(flattened(hub().Player->position()), flattened(speaker->position()));
    };
    // One distance in each zone: 9 is out of hearing, 6.3 hears but cannot trade, 4.5 does both.
    for (const auto& [away, talks, trades] : {std::tuple{9.f, false, false}, {6.3f, true, false}, {4.5f, true, true}}) {
        const float stands = standAt(away);
        // A line that has begun is spoken to its end even when the hero has left, so silence can
        // only be expected afterwards. Where talk is expected, the condition holds at once.
        player.waitUntil([&] { return !itsBubble() || talks; }, 8s, "the last line to end");
        player.wait(0.1s);
        EXPECT_EQ(static_cast<bool>(itsBubble()), talks) << stands;
        EXPECT_EQ(player.isShown("NpcButton"), trades) << stands;
    }

    // Steps out of range until it is silent, so that the line timed next is heard from its
    // beginning.
    standAt(9);
    player.waitUntil([&] { return !itsBubble(); }, 8s, "the last line to end");
    // Moves without standAt, whose half second would pass before the start is noted and spoil the
    // timing.
    hub().PlayerPosMove(speaker->position() + Vec3(0, 0, 6.3f));
    player.waitUntil([&] { return static_cast<bool>(itsBubble()); }, 8s, "a line");
    const double began = Time::time();
    const Ref<Object> bubble = itsBubble();
    const int letters = utf16Length(bubble->child(0)->get<Text>()->text());
    // Walking off must not cut the line short, and it keeps another from following. A line of 20
    // letters should last 3 seconds from its start.
    standAt(9);
    player.waitUntil([&] { return !bubble->activeSelf(); }, 10s, "the line to end");
    EXPECT_NEAR(Time::time() - began, letters * 0.15, 0.1) << letters << " letters";
}

TEST_F(Town, ABubbleStepsAsideForTheHeroBehindItsSpeaker) {
    player.startAs({.userName = "Ann", .level = 60});
    enterTown();
    const Ref<Object> speaker = StoryScene::stroty->object().findDescendant("Merchant");
    // Takes the first bubble that is really visible to the player, whoever speaks, or an empty
    // reference.
    const auto shownBubble = [this] {
        for (const Ref<Object>& bubble : StoryScene::stroty->NpcMessage)
            if (player.isShown(bubble)) return bubble;
        return Ref<Object>();
    };
    // The hero from its feet to the top of its head, as the camera sees it.
    const auto hero = [] {
        const float units = world().system<Interface>().pixelsPerUnit();
        const Vec2 feet = Vec2{Camera::main()->worldToScreen(hub().Player->position())} / units;
        const Vec2 head = Vec2{Camera::main()->worldToScreen(raised(hub().Player->position(), 2))} / units;
        // The smaller and larger corners are sorted out because the order of feet and head on the
        // screen depends on the axis. The points alone would give a thin strip, so 12 units are
        // added on both sides for the body's width.
        return Box{glm::min(feet, head) - Vec2{12, 0}, glm::max(feet, head) + Vec2{12, 0}};
    };
    // The upright turn is not undone, so the wide screen has to come first.
    for (const bool isUpright : {false, true}) {
        if (isUpright) player.turnUpright();
        // Behind the merchant, where a bubble over its head would cover the hero.
        hub().PlayerPosMove(speaker->position() + Vec3(0, 0, 3));
        player.waitUntil([&] { return static_cast<bool>(shownBubble()); }, 8s, "a bubble");
        // Looks five times, as the bubble moves and lines change. The wait is part of the loop's
        // step, so it also happens when no bubble is up and the check is skipped.
        for (int look = 0; look < 5; ++look, player.wait(0.3s)) {
            const Ref<Object> bubble = shownBubble();
            if (!bubble) continue;
            EXPECT_TRUE(player.screenBox(bubble)->intersection(hero()).isEmpty()) << isUpright;
        }
        player.shot(isUpright ? "town-bubble-upright" : "town-bubble");
    }
}

TEST_F(Town, ABubbleKeepsClearOfTheTradeButton) {
    player.startAs({.userName = "Ann", .level = 60});
    enterTown();
    const Ref<Object> speaker = StoryScene::stroty->object().findDescendant("Merchant");
    for (const bool isUpright : {false, true}) {
        if (isUpright) player.turnUpright();
        // Beyond the merchant, near enough to trade, so that the merchant and its words are low on the screen.
        for (const float beyond : {3.5f, 4.5f, 5.2f}) {
            // All three distances are within the range for trading, so the button is sure to
            // appear and a bubble could meet it.
            hub().PlayerPosMove(speaker->position() + Vec3(0, 0, beyond));
            player.waitUntilShown("NpcButton");
            // Four seconds of looks, long enough for lines to come and go, at every bubble and not
            // just the merchant's.
            for (int look = 0; look < 20; ++look, player.wait(0.2s)) {
                for (const Ref<Object>& bubble : StoryScene::stroty->NpcMessage)
                    EXPECT_FALSE(player.overlap(bubble, "NpcButton")) << beyond << (isUpright ? " upright" : "");
            }
        }
    }
}

TEST_F(Town, WindowsFitUprightInKorean) {
    errors.allowRefusal("joinTeam", "INVALID");  // the first to join the world chat makes it
    player.language = Language::Korean;
    player.startAs({.userName = "Ann", .level = 60});
    player.turnUpright();
    const auto look = [&](const std::string& window, const std::string& control) {
        // Opens a detail inside the window first, since the fuller layout is the one more likely
        // not to fit.
        player.click(window + "/" + control);
        player.wait(0.4s);
        EXPECT_EQ(player.flaws(), "") << window;
        player.shot("upright-" + window);
        // The first Escape may close only the detail, so a second is allowed, but no more.
        for (int i = 0; i < 2 && player.isShown(window); ++i) player.press("Escape");
        EXPECT_FALSE(player.isShown(window));
    };
    player.click("ChatButton");
    look("ChatWindow", "WorldChat");
    player.openMenu("Achievements");
    look("ArcheveWindow", "Mission0");
    enterTown();
    // Each trader is approached only after the window before it has closed, because the next
    // button has to be free to press.
    trade("Merchant");
    look("GoodsShop", "TOWER");
    trade("Bookseller");
    look("BookShop", "Book1");
    trade("Smith");
    look("Smithy", "Item0");
}

}  // namespace
}  // namespace hw
