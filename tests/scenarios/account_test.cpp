/*
 * Plays through what an account keeps on the server: the hero, gear, gold, daily rewards, friends
 * and the saves that an outage holds up. Tests act as a player would, by clicking controls by
 * their path, and compare what the screen shows with the state behind gateway() and hub().
 * Restarting the game, or the game and the server, separates what was saved from what was merely
 * held in memory. TestClients play the other people, and player.askServer or a direct database
 * statement reaches the server's side without going through the screen.
 */
#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "core/text_aram.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "server/context.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

using Account = GameTest;

// Goes from the first start to a cast spell and then restarts both sides, so that the name, job
// and weapon read afterwards can only come from what was saved.
TEST_F(Account, FreshInstallReachesTheFieldWithAWeaponThatSurvivesARestart) {
    player.startAsNewHero(Job::Gunner);
    player.shot("first-day");
    EXPECT_EQ(player.reads("Hud/Hero/Name"), "Emberton-" + gateway().MyNickname) << "the kingdom's name shows at once";
    EXPECT_TRUE(scenes().isLoaded("WaveScene"));
    ASSERT_TRUE(hub().uIManager->Equip[0]->uIItemInfo);
    EXPECT_GT(hub().playerInfo->playerDetail.Damage, 0);

    player.openMenu("Skills");
    // The order is that of a player: choose the slot, choose the spell, place it, close the
    // window. The spell then sits under ActionButton0.
    for (const char* control : {"Loadout/Slot0", "SpellBook/Spell1", "SpellDetail/Place", "SkillWindow/Close"})
        player.click(control);
    player.click("Actions/Mode");
    player.click("ActionButton0");
    // Seconds on the button are the proof that the spell was really cast, since the text is empty
    // while no cooldown runs.
    player.waitUntil([&] { return !player.reads("ActionButton0/Seconds").empty(); }, 5s, "the spell's cooldown");

    player.restartGameAndServer();
    EXPECT_EQ(gateway().MyID, "Emberton");
    EXPECT_EQ(player.reads("Hud/Hero/Name"), "Emberton-" + gateway().MyNickname);
    EXPECT_EQ(hub().attriBute.Job, 3);
    EXPECT_LT(gateway().Newbie, 4);
    EXPECT_EQ(hub().uIManager->Equip[0]->uIItemInfo->weaponType, WeaponType::ONEHAND);
}

TEST_F(Account, WonWaveAndWornItemAreBackAfterARestartWithIncomeForTheTimeAway) {
    player.startAs({.userName = "Ann", .level = 30, .wave = 9});
    player.openMenu("Kingdom");
    player.click("KingdomTabs/Tab5");
    player.wait(1s);
    player.drag("FormationPage/Tower0", "Plot00");
    player.click("Kingdom/Close");
    player.wait(8s);
    // Ann has only just begun, so there is no time away to be paid for. The window must appear
    // only after the three hours further down.
    EXPECT_FALSE(player.isShown("OfflineIncome"));
    player.click("WaveMenu/Start");
    player.waitUntilShown("ResultWindow/Victory", 300s);
    player.wait(1s);
    // Read one second after the victory shows, and used twice: a restart without time away must
    // bring back exactly this sum, one after three hours must bring more.
    const int gold = hub().getGold();
    EXPECT_GT(gold, 0);

    player.restartGameAndServer();
    EXPECT_EQ(hub().enemyManager->CurrentWave, 10);
    EXPECT_EQ(hub().getGold(), gold);
    UIManager& lobby = *hub().uIManager;
    // The empty slot has to be found before the item is made. The item then fills this first free
    // slot, and a search made afterwards would find the next one.
    const auto free = std::ranges::find_if(lobby.Inventory, [](const auto& slot) { return !slot->uIItemInfo; });
    lobby.Equip_Random("HelmPoor", UIItemQuality::Poor);
    player.openMenu("Inventory");
    player.click(Ref<Object>((*free)->object()));
    player.click("ItemDetail/Wear");
    player.wait(0.5s);

    // The argument is the time that passes while the game is closed. The restart above gave none,
    // and the gold stayed the same.
    player.restartGameAndServer(3h);
    EXPECT_TRUE(std::ranges::any_of(hub().uIManager->Equip, [](const auto& slot) {
        return slot->uIItemInfo && slot->uIItemInfo->Name == "HelmPoor";
    }));
    player.waitUntilShown("OfflineIncome/Gains");
    EXPECT_GT(hub().getGold(), gold);
}

TEST_F(Account, AHeroinesPortraitShowsAWomansFace) {
    player.startAs({.userName = "Ann", .job = 1, .gender = 2, .level = 5});
    const Sprite shown = hub().AvatarIcon->sprite;
    EXPECT_EQ(shown, "job_warrior_female");
    // The name alone proves little, because a sprite can be named that the theme does not have.
    EXPECT_TRUE(Theme::get().hasSprite(shown));
    player.shot("heroine-portrait");
}

// Gold adds up as proof that nothing pays twice: day 1 brings 10,000, the play-time slot 15,000,
// and two clicks on that slot still leave 25,000.
TEST_F(Account, DailyRewardsAreClaimedOnceAndReopenWithTheNewDay) {
    player.startAs({.userName = "Ann", .level = 5});
    player.openMenu("Rewards");
    player.click("Days/Day2");
    EXPECT_FALSE(player.isShown("DayWindow/Claim"));
    player.click("DayWindow/Close");
    player.click("Days/Day1");
    player.click("DayWindow/Claim");
    // Too early: the slot's time has not been played yet, so this click must add nothing to the
    // 10,000 of day 1.
    player.click("PlayTime/Slots/1");
    EXPECT_EQ(hub().getGold(), 10'000);

    // Puts the play time forward instead of playing it. The game then gets 13 s before the slot is
    // tried, and the same pause follows the change of day below.
    gateway().TempTimeSecond = 300;
    player.wait(13s);
    player.click("PlayTime/Slots/1");
    player.click("PlayTime/Slots/1");
    player.shot("rewards-claimed");
    player.restartGame();
    EXPECT_EQ(hub().getGold(), 25'000);
    EXPECT_GT(gateway().TimeRewardSecond, 300);
    player.openMenu("Rewards");
    EXPECT_FALSE(player.isShown("PlayTime/Slots/1/Reward"));
    EXPECT_FALSE(player.canClick("Days/Day1"));

    // Only the server's clock moves, while the game keeps running. It has to notice the new day by
    // itself, count the play time from zero and offer the slot's reward again.
    player.server().advance(24 * 3600);
    player.waitToSee("A new day");
    player.wait(13s);
    EXPECT_LT(gateway().TimeRewardSecond, 15);
    EXPECT_TRUE(player.isShown("PlayTime/Slots/1/Reward"));
    player.click("Days/Day2");
    player.click("DayWindow/Claim");
    EXPECT_EQ(hub().getGem(), 10);
}

TEST_F(Account, FriendsFindAcceptWriteToAndRemoveEachOther) {
    errors.allowRefusal("findPlayers", "UNKNOWN");
    player.startAs({.userName = "Ann", .level = 12});
    TestClient bob(player.server(), {.userName = "Bob"});
    TestClient cid(player.server(), {.userName = "Cid"});
    TestClient dee(player.server(), {.userName = "Dee"});
    // Joins the names in the order of the list, each followed by a space, which is why the
    // expected texts end in one.
    const auto rows = [] {
        std::string shown;
        for (const FriendInfo& entry : gateway().friendInfos) shown += entry.displayName + " ";
        return shown;
    };
    // The pool also keeps rows that are not in use, so inactive ones are skipped. Rows are looked
    // up afresh for every click, because the list changes in between and a row held from before
    // might then show someone else.
    const auto rowOf = [&](const std::string& name) {
        for (const Ref<Object>& row : gateway().friendInstancePool) {
            if (row->activeSelf() && player.reads(row->find("Name")) == name) return row;
        }
        throw PlayerIsStuck("no row of " + name + " among " + rows());
    };
    TestClient eve(player.server(), {.userName = "Eve"});
    bob.event("friendRequest", {{"player_id", player.userId()}});
    cid.event("friendRequest", {{"player_id", player.userId()}});
    eve.event("friendRequest", {{"player_id", player.userId()}});
    player.waitToSee("Bobland wants to be your friend");
    // Requests that follow close on the first come as one toast.
    player.waitToSee("2 new friend requests");
    EXPECT_FALSE(player.sees("Cidland wants to be your friend"));
    // Eve takes her own request back. The toast counted two newcomers, but only Bob and Cid are
    // left to be answered.
    eve.event("declineFriendRequest", {{"userId", player.userId()}});

    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    // What the two buttons do depends on the row. For a request received, First accepts and Second
    // declines; for a friend, First invites and Second removes; for a request sent, First just
    // reads "Waiting" and Second withdraws it.
    player.click(rowOf("Bobland")->find("Second"));
    player.wait(0.2s);
    player.click(rowOf("Cidland")->find("First"));
    player.wait(0.2s);
    EXPECT_EQ(rows(), "Cidland ");
    // A friend is asked to a party only from one: without it, Invite is greyed and says so.
    EXPECT_EQ(player.reads(rowOf("Cidland")->find("First")), "No party");
    EXPECT_FALSE(player.canClick(rowOf("Cidland")->find("First")));
    EXPECT_FALSE(player.isShown("Friends/Empty"));

    player.click("Friends/Find");
    player.type("FriendSearch/Input", "Nowhere");
    player.click("FriendSearch/Search");
    player.waitToSee("No player has that name");
    player.type("FriendSearch/Input", "Deeland");
    player.click("FriendSearch/Search");
    player.click("FriendSearch/Request");
    player.waitToSee("Request sent");
    // Dee's side is checked too: exactly one push must reach her for one click.
    EXPECT_EQ(dee.takePushes("friendRequestMessage").size(), 1u);
    player.click("FriendSearch/Close");
    player.wait(0.2s);
    EXPECT_EQ(player.reads(rowOf("Deeland")->find("First")), "Waiting");
    player.shot("friends");

    gateway().FriendMessageRequest("hello");
    EXPECT_EQ(cid.takePushes("friendMessage").at(0).data["message"].asString(), "hello");
    player.click(rowOf("Cidland")->find("Second"));
    player.wait(0.2s);
    EXPECT_EQ(rows(), "Deeland ");
    player.click(rowOf("Deeland")->find("Second"));
    player.waitToSee("No friends yet");
    player.shot("friends-none");
}

// A request that waits for its answer is still there after the game and the server restart, and the player asked
// is not asked again: found once more, "Send a request" says that the request waits, as it does for oneself.
TEST_F(Account, AWaitingFriendRequestOutlivesARestartAndIsNotSentTwice) {
    player.startAs({.userName = "Ann", .level = 12});
    // Returns "no row" where rowOf in the test above throws, because this one is polled: right
    // after a restart the row may not be there yet, and the wait has to go on.
    const auto offer = [&](const std::string& name) {
        for (const Ref<Object>& row : gateway().friendInstancePool)
            if (row->activeSelf() && player.reads(row->find("Name")) == name) return player.reads(row->find("First"));
        return std::string("no row");
    };
    const auto search = [&](const std::string& name) {
        player.type("FriendSearch/Input", name);
        player.click("FriendSearch/Search");
        player.wait(0.5s);
    };
    {
        // This Dee lives only inside the block, so her connection is closed before the server
        // restarts. The same user name below leads back to the same account.
        TestClient dee(player.server(), {.userName = "Dee"});
        player.openMenu("Online");
        player.click("OnlineWindow/Tabs/Friends");
        player.click("Friends/Find");
        search("Deeland");
        player.click("FriendSearch/Request");
        player.waitToSee("Request sent");
        EXPECT_EQ(dee.takePushes("friendRequestMessage").size(), 1u);
    }

    player.restartGameAndServer();
    TestClient dee(player.server(), {.userName = "Dee"});
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    player.waitUntil([&] { return offer("Deeland") == "Waiting"; }, 5s, "Dee's row to wait after the restart");
    player.click("Friends/Find");
    // Oneself, after a search that found another: the request would have gone to the one found before.
    for (const auto& [name, why] : {std::pair{"Deeland", "Asked already. Waiting for an answer."},
                                    {"Annland", "That is you."},
                                    {"Deeland", "Asked already. Waiting for an answer."}}) {
        search(name);
        EXPECT_FALSE(player.canClick("FriendSearch/Request")) << name;
        EXPECT_EQ(player.reads("FriendSearch/Status"), why) << name;
    }
    EXPECT_EQ(player.flaws(), "");
    player.shot("friends-waiting-after-restart");
    // Asked, Dee cannot ask Ann in turn: the request stands as it was.
    EXPECT_TRUE(dee.ask(BackendRequest::event("friendRequest", {{"player_id", player.userId()}}))
                    .errorContains("ALREADY_LISTED"));
}

// The open page follows what the friends do: an acceptance, and an invitation that only a friend can send, also
// when news of the acceptance never came.
TEST_F(Account, TheFriendsPageFollowsAnAcceptanceAndAnInvitation) {
    player.startAs({.userName = "Ann", .level = 12});
    TestClient bob(player.server(), {.userName = "Bob"});
    TestClient cid(player.server(), {.userName = "Cid"});
    // Sent straight to the server, so the page has to show both requests without a click on its
    // own search window.
    for (const TestClient* other : {&bob, &cid}) player.askServer("friendRequest", {{"player_id", other->userId()}});
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    const auto offer = [&](const std::string& name) {
        for (const Ref<Object>& row : gateway().friendInstancePool)
            if (row->activeSelf() && player.reads(row->find("Name")) == name) return player.reads(row->find("First"));
        return std::string("no row");
    };
    player.waitUntil([&] { return offer("Bobland") == "Waiting" && offer("Cidland") == "Waiting"; });

    bob.event("acceptFriendRequest", {{"userId", player.userId()}});
    // Without a party of her own, a friend's Invite says so.
    player.waitUntil([&] { return offer("Bobland") == "No party"; }, 5s, "Bob's row to follow his acceptance");

    // Makes Cid a friend without any event, so Ann's game hears nothing of it. Both directions are
    // matched because the pair may be stored under either of the two accounts.
    player.server().perform([&](server::Context& context) {
        context.db.run(
            "UPDATE friends SET status = 'accepted' WHERE (account = ?1 AND other = ?2) OR "
            "(account = ?2 AND other = ?1)",
            {player.userId(), cid.userId()});
    });
    // The party has to exist before Cid can invite anyone to it. The invitation is then the only
    // news that reaches Ann, and it must be enough to turn his row from "Waiting" into that of a
    // friend.
    cid.ask(BackendRequest::createTeam(cid.userId(), cid.userId(), "Party"));
    cid.event("PartyEvent",
              {{"Kind", static_cast<int>(PartyEvent::Invite)}, {"Content", player.userId() + "/" + cid.userId()}});
    player.waitUntil([&] { return offer("Cidland") == "No party"; }, 5s, "Cid's row to follow his invitation");
    EXPECT_EQ(offer("Bobland"), "No party");
}

TEST_F(Account, StrangersWhoAskKeepNoFriendOutAndARefusedRequestSaysWhy) {
    player.startAs({.userName = "Ann", .level = 12});
    TestClient bob(player.server(), {.userName = "Bob"});
    TestClient dee(player.server(), {.userName = "Dee"});
    // Thirty strangers' requests fill the list of requests that Ann may have waiting.
    std::vector<std::unique_ptr<TestClient>> strangers;
    // The clients are kept to the end, because their user IDs are needed again when Bob's list is
    // filled below.
    for (int i = 0; i < 30; ++i) {
        strangers.push_back(
            std::make_unique<TestClient>(player.server(), AccountSeed{.userName = fmt::format("Eve{}", i)}));
        strangers.back()->event("friendRequest", {{"player_id", player.userId()}});
    }
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Friends");
    player.wait(0.2s);
    ASSERT_EQ(gateway().friendInfos.count(), 30);
    // Index 0 is the stranger who asked first, as the push to strangers[0] confirms. Accepting
    // must work although the list of waiting requests is full.
    gateway().AcceptFriend(0);
    player.wait(0.2s);
    EXPECT_EQ(strangers[0]->takePushes("friendAcceptedMessage").size(), 1u) << "a stranger's request took no place";

    errors.allowRefusal("friendRequest", "FULL");
    errors.allowRefusal("findPlayers", "UNKNOWN");
    // Starts at the friends page, so the search window must be closed before it is called again.
    // It ends with the click, since the outcome differs: Bob's request is refused, Dee's is sent.
    const auto requestTo = [&](const std::string& name) {
        player.click("Friends/Find");
        player.type("FriendSearch/Input", name);
        player.click("FriendSearch/Search");
        player.waitToSee("Found. You can send a request.");
        player.click("FriendSearch/Request");
    };
    // Bob has as many requests waiting as a player may.
    player.server().perform([&](server::Context& context) {
        // Thirty rows make Bob's list just as full as Ann's was, so the next request to him is
        // answered with FULL.
        for (int i = 0; i < 30; ++i) {
            context.db.run("INSERT INTO friends VALUES (?, ?, 'pending')", {bob.userId(), strangers[i]->userId()});
        }
    });
    requestTo("Bobland");
    player.waitToSee("That player cannot take more friend requests now.");
    // A search that finds nobody leaves no one to ask: not Bob, found the time before.
    player.type("FriendSearch/Input", "Nobodyland");
    player.click("FriendSearch/Search");
    player.waitToSee("No player has that name.");
    EXPECT_FALSE(player.canClick("FriendSearch/Request"));
    player.click("FriendSearch/Close");

    requestTo("Deeland");
    player.waitToSee("Request sent");
    // Dee's refusal comes while Ann's search window is still open, and the window is closed and
    // opened again before the new search.
    dee.event("declineFriendRequest", {{"userId", player.userId()}});
    player.click("FriendSearch/Close");
    // The first search after the decline says it, and the request is greyed before it is sent, as it stays when
    // Dee is found again.
    player.click("Friends/Find");
    player.type("FriendSearch/Input", "Deeland");
    player.click("FriendSearch/Search");
    player.waitToSee("That player declined. Ask again in 12 h.");
    player.shot("friend-request-declined");
    EXPECT_FALSE(player.canClick("FriendSearch/Request"));
    player.click("FriendSearch/Search");
    // The status already shows the expected sentence from the search before, so waiting for the
    // text would succeed at once. Waiting for a found player and an idle network makes sure that
    // the second answer is in.
    player.waitUntil([&] { return !gateway().newPlayer.empty() && gateway().whatNetwork == 0; }, 5s,
                     "Dee to be found again");
    EXPECT_EQ(player.reads("FriendSearch/Status"), "That player declined. Ask again in 12 h.");
    EXPECT_FALSE(player.canClick("FriendSearch/Request"));
    if (player.canClick("FriendSearch/Request")) player.click("FriendSearch/Request");
    EXPECT_EQ(player.flaws(), "");
}

// No TestClient is started here, so the rival in the first row is not one that the test made. His
// weapon, damage and defences must all be filled in by the time the profile offers the challenge.
TEST_F(Account, RivalFromTheRankingShowsGearAndDefences) {
    player.startAs({.userName = "Ann", .level = 70});
    player.openMenu("Online");
    player.click("OnlineWindow/Tabs/Defence");
    player.waitToSee("Tickets left");
    const std::string rival = player.reads("Pages/Defence/Rows/[0]/Name");
    player.click("Pages/Defence/Rows/[0]/Detail");
    player.waitUntilShown("ProfileWindow/Challenge");
    EXPECT_NE(rival, "");
    EXPECT_NE(gateway().simulInfos->WeaponeName, "");
    EXPECT_GT(gateway().simulInfos->playerDetail.Damage, 0);
    EXPECT_FALSE(gateway().defencePVPOBJs.empty());
}

TEST_F(Account, OutageStopsSpendingAndTheGameWaitsOutALongOneAndSavesOnceBack) {
    // LOST is allowed without naming a call, because the outage may catch different ones.
    errors.allowRefusal({}, "LOST");
    player.startAs({.userName = "Ann", .level = 5, .gems = 50});
    // Asks the server what it has stored, which can differ from what the game holds in memory.
    // Both helpers need the server within reach, so they are called only before and after the
    // outage.
    const auto savedMaterials = [&] {
        return player.askServer("getInventory", {{"NickName", "Ann"}, {"Kinds", "ETC"}}).dump();
    };
    const auto savedBag = [&] {
        return player.askServer("getInventory", {{"NickName", "Ann"}, {"Kinds", "INVENTORY"}}).dump();
    };
    // A copy, not a reference, so the same item can be handed out again as loot later. The two
    // assertions after it make sure that neither the material nor the item is stored yet, or
    // finding them afterwards would prove nothing.
    const UIItemInfo weapon = *hub().uIManager->Equip[0]->uIItemInfo;
    ASSERT_EQ(savedMaterials().find("TOWER"), std::string::npos);
    ASSERT_EQ(savedBag().find(weapon.Name), std::string::npos);
    player.server().setReachable(false);
    player.waitUntilShown("NoConnection", 15s);
    // A run that ends now skips two saves, and says so once.
    const auto linesSaying = [](std::string_view notice) {
        return std::ranges::count_if(hub().ARMATEXT, [&](const Ref<TextAram>& line) {
            return line->object().activeSelf() && line->AramText->text() == notice;
        });
    };
    hub().DamageCanvas->ConfirmResource(Resource::ETC, "TOWER", 3);
    hub().DamageCanvas->ConfirmResource(Resource::ITEM, weapon);
    hub().setExp(40);
    // Ends a won run with everything it earned still unsaved: three of the material, the item and
    // 40 experience.
    hub().WaveSaveComplete(61.5f, /*Change=*/false, /*Lose=*/false, /*Realwave=*/true);
    long most = 0;
    // Looks 40 times at intervals of 100 ms, so for about 4 s, and keeps the highest count. A
    // single look could miss a second line that shows only briefly, while a maximum of 1 rules out
    // both silence and a double notice.
    for (int frame = 0; frame < 40; ++frame, player.wait(100ms)) most = std::max(most, linesSaying("Check Network"));
    EXPECT_EQ(most, 1);
    player.click("ResultWindow/Close");

    player.openMenu("Shop");
    player.click("Packs/GOLD1");
    player.click("ShopWindow/Detail/Buy");
    player.click("Confirmation/Yes");
    player.shot("outage");
    // The purchase was confirmed while the server was away, so not one gem may be gone.
    EXPECT_EQ(hub().getGem(), 50);

    player.server().setReachable(true);
    // As soon as the link is made again, a second after the server is back.
    player.waitUntilHidden("NoConnection", 1.5s);
    player.wait(0.5s);
    EXPECT_NE(savedMaterials().find("TOWER"), std::string::npos)
        << "what the run found is saved once the server is back";
    EXPECT_NE(savedBag().find(weapon.Name), std::string::npos) << "and the item";
    const std::string summary = player.askServer("getPlayerinfo")["infolist"]["Zero"]["General"].asString();
    // The fields are split at the slashes, and the one at index 1 is the experience: "40" is what
    // setExp gave during the outage.
    EXPECT_EQ(split(summary, '/').at(1), "40") << summary << ": and the experience that it earned";
    // The shop is not opened again: the confirmation is still there from the outage, and this time
    // the server can answer it.
    player.click("Confirmation/Yes");
    EXPECT_EQ(player.askServer("getPlayerinfo")["infolist"]["Zero"]["General"].asString(), "5/40/4800/40")
        << "what the run credited while offline is saved with the next save";

    player.server().setReachable(false);
    player.waitUntilShown("NoConnection");
    EXPECT_EQ(player.reads("NoConnection/Message"),
              "The server cannot be reached. The game waits for it, and saves what you find once it is back.");
    // Far longer than the first outage. The game must neither quit nor hide the message, and it
    // must recover just as quickly afterwards. Quitting ends the test here, since nothing after it
    // could be checked.
    player.wait(45s);
    ASSERT_FALSE(world().quitting()) << "an outage closes the game, and what it holds unsaved is lost";
    EXPECT_TRUE(player.isShown("NoConnection"));
    player.server().setReachable(true);
    player.waitUntilHidden("NoConnection", 1.5s);
}

/// The language, and whether the screen is upright.
class OutageBanner : public Account, public testing::WithParamInterface<std::pair<Language, bool>> {};

// The banner stays up throughout, and the controls of the main screen, the inventory and the shop
// must all remain within reach beneath it, in both languages and both orientations.
TEST_P(OutageBanner, LeavesTheControlsOfOpenWindowsFree) {
    const auto [language, upright] = GetParam();
    const std::string suffix = fmt::format("-{}{}", language == Language::Korean ? "ko" : "en", upright ? "-tall" : "");
    // Expects the window to have been opened just before, and closes it at the end so that the
    // next menu can be opened. For the inventory in Korean on an upright screen, the picture is
    // "outage-InventoryWindow-ko-tall".
    const auto expectClickable = [&](const std::string& window, std::initializer_list<std::string> controls) {
        player.wait(0.4s);  // once the window has sprung open
        player.shot("outage-" + window + suffix);
        for (const std::string& control : controls)
            EXPECT_TRUE(player.canClick(window + "/" + control)) << control << " under the no-connection banner";
        EXPECT_EQ(player.flaws(), "");
        player.click(window + "/Close");
    };
    player.language = language;
    player.startAs({.userName = "Ann", .level = 5});
    if (upright) player.turnUpright();
    player.server().setReachable(false);
    player.waitUntilShown("NoConnection", 15s);
    player.shot("outage-hud" + suffix);
    // Checked before any window is open, while nothing but the banner could be in the way.
    for (const char* control : {"Hud/HeroMenu", "Hud/Menu", "WaveMenu/Start"}) EXPECT_TRUE(player.canClick(control));

    player.openMenu("Inventory");
    expectClickable("InventoryWindow", {"Tabs/Tab0", "Tabs/Tab1", "Tabs/Tab2", "Tabs/Tab3", "Tabs/Tab4"});
    player.openMenu("Shop");
    expectClickable("ShopWindow", {"Packs/GOLD1", "Packs/GOLD2", "Packs/GOLD3", "Packs/GOLD4", "Packs/Armoury"});
}

// The prefix is left empty and no naming function is given, so the cases are numbered in this
// order: /0 is English, /1 Korean, /2 English upright and /3 Korean upright.
INSTANTIATE_TEST_SUITE_P(, OutageBanner,
                         testing::Values(std::pair{Language::English, false}, std::pair{Language::Korean, false},
                                         std::pair{Language::English, true}, std::pair{Language::Korean, true}));

}  // namespace
}  // namespace hw
