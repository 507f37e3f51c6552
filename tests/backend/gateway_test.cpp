/*
 * Plays the game against a test server and compares what the screen shows, what the game holds in
 * memory and what the server has stored. A test starts a hero, changes the game through clicks or
 * straight through the managers' fields, triggers a save or a claim, and then asks the server
 * itself. Where memory could hide a lost save, the game is restarted and the values are read again
 * after loading. Waits between the steps matter, since answers, toasts and countdowns arrive only
 * as game time passes. Order matters too: many checks rest on amounts that earlier steps of the
 * same test have left.
 */
#include "arena/info_send.hpp"
#include "arena/rank_rows.hpp"
#include "backend/inapp_manager.hpp"
#include "backend/mail_list.hpp"
#include "backend/network_job.hpp"
#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "defence/defence_ui_manager.hpp"
#include "defence/enemy_manager.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "lobby/collection_slots.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/time.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/services/games_service.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/theme.hpp"
#include "platform/visuals/screen.hpp"
#include "server/character.hpp"
#include "server/mail.hpp"
#include "support/full_disk.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

// The helpers below read from two sides: stored and storedItem ask the server, while goods and the
// manager shortcuts read the running game. The server helpers name "Ann", so a test must have
// started as Ann before it uses them.
class Gateway : public GameTest {
protected:
    Json stored(const std::string& event) { return player.askServer(event, {{"NickName", "Ann"}}); }
    // Kinds selects the group of slots and the answer is keyed by slot number as text, so slot 3
    // is looked up as "3". A slot that has been emptied reads as an empty name, which the swap
    // test relies on.
    std::string storedItem(const std::string& kind, int slot) {
        const Json answer = player.askServer("getInventory", {{"NickName", "Ann"}, {"Kinds", kind}});
        return answer["inventoryList"][std::to_string(slot)]["ITEM"]["Name"].asString();
    }
    // Puts the mail straight into the server's data for the character "Zero" of the account now
    // logged in. It needs player.userId(), so the player must be in the game first. The fields are
    // kind, name, value and the days until the mail expires.
    void sendMail(const server::Mail& mail) {
        player.server().perform([&](server::Context& context) {
            server::sendMail(context, server::Character::withKey(context.db, player.userId(), "Zero"), mail);
        });
    }
    static UIManager& lobby() { return *gateway().UIManager; }
    static InappManager& shop() { return *gateway().Inapps; }
    // The result of the search is dereferenced unchecked, so the name must be one that
    // GoodsInventory lists, even when the player owns none of it.
    static int goods(const std::string& name) {
        return std::ranges::find(lobby().GoodsInventory, name, &GoodsItem::Name)->Num;
    }
};

TEST_F(Gateway, SlotWhoseSaveFailedIsSentByTheNextSave) {
    errors.allowRefusal("SetInventory", "LOST");
    player.startAs({.userName = "Ann", .level = 20});
    const std::string weapon = lobby().Equip[0]->uIItemInfo->Name;
    player.server().setReachable(false);
    // Swapping changes two slots at once: equipment slot 0 gives up the weapon and inventory slot
    // 3 receives it. Both have to reach the server, or the weapon would be stored twice or not at
    // all.
    std::swap(lobby().Equip[0]->uIItemInfo, lobby().Inventory[3]->uIItemInfo);
    gateway().InventorySave();
    // The save has to fail before the server is back; without this pause it might still get
    // through and the test would prove nothing.
    player.wait(0.5s);
    player.server().setReachable(true);
    player.wait(2s);
    // Coming back online has not sent the failed save by itself: the server still holds the weapon
    // in its old slot. The rest of the test is meaningless otherwise, hence an assertion that
    // stops it.
    ASSERT_EQ(storedItem("EQUIP", 0), weapon);

    // Nothing has changed since the failed save, so these slots go out only if the game still
    // counts them as unsent. Marking a slot as saved when it is sent, instead of when it is
    // answered, would break this.
    gateway().InventorySave();
    EXPECT_EQ(storedItem("EQUIP", 0), "");
    EXPECT_EQ(storedItem("INVENTORY", 3), weapon);
    gateway().InventorySave();
    EXPECT_FALSE(hub()._Loading->activeSelf()) << "nothing has changed, so nothing is sent";
}

// The server answers what its full disk cannot take: the player reads that, once for a burst of saves, and not that
// the connection was lost; the game sends nothing again and plays on, and saves once the disk has room.
TEST_F(Gateway, SavesOnAFullDiskAreToldAsUnsavedAndTheConnectionStays) {
    // No event is named because three different saves are refused here with the same code.
    errors.allowRefusal({}, "CANNOT_SAVE");
    FullDisk disk;
    player.startServer();  // its file on that disk
    player.startAs({.userName = "Ann", .level = 20});
    // The disk is filled only after the start, because creating the account and logging in write
    // to the server's file as well.
    disk.fill();
    // Drops the record of what was sent while starting, so that the counts below begin with the
    // three saves.
    player.server().takeSent();
    hub().setGold(500);
    gateway().GoodsSave();
    gateway().ResourceSave();
    gateway().RelicsinfoSave();
    player.wait(1s);
    EXPECT_EQ(player.reads("Toasts/Toast0"), term("Server.CannotSave"));
    EXPECT_FALSE(player.isShown("Toasts/Toast1"));
    player.wait(4s);  // past a beat of the heartbeat
    EXPECT_TRUE(gateway().NetworkOK);
    EXPECT_FALSE(gateway().NetworkCheckWindow->activeSelf());
    // Each comparison adds 0 or 1, so these count messages by kind. Three saves must give three
    // events: a fourth would be a repeat, and a resume would mean that the game took the refusal
    // for a lost connection.
    int events = 0, resumes = 0;
    for (const std::string& sent : player.server().takeSent()) {
        const Json message = Json::parse(sent);
        events += message["kind"] == Json("event");
        resumes += message["kind"] == Json("resume");
    }
    EXPECT_EQ(events, 3) << "nothing is sent again";
    EXPECT_EQ(resumes, 0) << "the link stays";
    // General is one text of values parted by slashes, and the gold stands at index 2. at() throws
    // if the text is shorter, so a malformed record cannot pass for a number.
    const auto storedGold = [&] {
        return splitInts(player.askServer("getPlayerinfo")["infolist"]["Zero"]["General"].asString(), '/').at(2);
    };
    EXPECT_NE(storedGold(), hub().getGold()) << "what is read is what is stored";
    // The notice comes back once in a while, not with every refused save.
    ASSERT_FALSE(player.isShown("Toasts/Toast0"));
    // The times add up from the first burst: 1 s and 4 s have passed, and 1 s follows this save,
    // which makes six. Then 5 s and 1 s more make twelve. The notice's interval may therefore lie
    // anywhere between six and twelve seconds without breaking the test.
    gateway().ResourceSave();
    player.wait(1s);
    EXPECT_FALSE(player.isShown("Toasts/Toast0")) << "six seconds after it was told";
    player.wait(5s);
    gateway().ResourceSave();
    player.wait(1s);
    EXPECT_EQ(player.reads("Toasts/Toast0"), term("Server.CannotSave")) << "twelve seconds after";

    disk.makeRoom();
    // The gold raised before the refusals was never stored, yet this one save brings the server
    // level with the game. ResourceSave thus sends the present amount and not a change since the
    // last save.
    gateway().ResourceSave();
    player.wait(0.5s);
    EXPECT_EQ(storedGold(), hub().getGold());
    errors.take();
}

TEST_F(Gateway, AnItemIsSavedWithItsGemsOnlyWhenItHasSome) {
    player.startAs({.userName = "Ann", .level = 20});
    // Tells a missing field from an empty list: without the field the result is "none", while an
    // empty list would read "[]". Comparing lengths alone would miss that difference.
    const auto storedGems = [&](int slot) {
        const Json answer = player.askServer("getInventory", {{"NickName", "Ann"}, {"Kinds", "INVENTORY"}});
        const Json& item = answer["inventoryList"][std::to_string(slot)]["ITEM"];
        return item.has("GemValue") ? item["GemValue"].dump() : "none";
    };
    // These are references to the slots' own pointers, so assigning to them below puts new items
    // into the inventory.
    ItemPtr& plain = lobby().Inventory[3]->uIItemInfo;
    ItemPtr& jewelled = lobby().Inventory[4]->uIItemInfo;
    // The item is copied, since sharing the pointer would clear the gems of the equipped weapon
    // too. The second copy is taken from the first after its gems are gone, so the two differ in
    // GemValue alone.
    plain = std::make_shared<UIItemInfo>(*lobby().Equip[0]->uIItemInfo);
    plain->GemValue.clear();
    jewelled = std::make_shared<UIItemInfo>(*plain);
    // Two zeros are still two entries. The list's length decides whether the field is sent, not
    // whether a value in it is other than zero.
    jewelled->GemValue = {0, 0};
    gateway().InventorySave();
    EXPECT_EQ(storedGems(3), "none");
    EXPECT_EQ(storedGems(4), "[0,0]");

    // After the restart the items come from the server, which shows that the absent field loads as
    // an empty list and that zeros survive the round trip.
    player.restartGame();
    EXPECT_EQ(lobby().Inventory[3]->uIItemInfo->GemValue.count(), 0);
    EXPECT_EQ(lobby().Inventory[4]->uIItemInfo->GemValue.count(), 2);
}

TEST_F(Gateway, DataWhoseLoadFailedIsNeverSavedOverTheStored) {
    player.startAs({.userName = "Ann", .level = 20, .wave = 17});
    const Json parts = stored("getPart");
    // From here the game treats its content and parts as never loaded. What it holds in memory
    // could be mere defaults, and saving them would wipe the player's progress.
    gateway().loadFailed(SavedData::Content);
    gateway().loadFailed(SavedData::Parts);
    // A wave that differs from the stored 17, so that a save which slipped through would show as 1
    // on the server.
    hub().enemyManager->CurrentWave = 1;
    // Lowered here so that the last check can tell that PartSave raised it again. The flag must
    // come back up even when nothing is sent, because no answer will arrive to do it.
    hub().defenceUIManager->LevelUP_Loading = false;

    gateway().ContentSave();
    gateway().PartSave(PartLevel(), 0);
    EXPECT_FALSE(hub()._Loading->activeSelf());
    EXPECT_EQ(stored("getContent")["ContentList"]["Content"]["Wave"].asInt(), 17);
    EXPECT_EQ(stored("getPart"), parts);
    EXPECT_TRUE(hub().defenceUIManager->LevelUP_Loading);
}

TEST_F(Gateway, MailboxShowsExactlyTheUnexpiredMailsAndCreditsEachKind) {
    player.startAs({.userName = "Ann", .level = 20});
    // The expiry days are chosen around the jump of two days below: 40 and 41 outlast it, 1 does
    // not.
    sendMail({"COSTUME", "Nightshade", "1/3", 40});
    sendMail({"ETC", "TOWER", "7", 41});
    sendMail({"ETC", "GEM", "999", 1});
    player.waitUntilShown("MailBadge");
    player.openMenu("Mail");
    player.waitToSee("999");
    // Amounts are written as the purse writes them.
    EXPECT_TRUE(player.sees("×10,000"));
    EXPECT_TRUE(player.sees("×999"));
    player.shot("mailbox");
    // Counts the mails that the character had from the start as well, such as the one with 10,000,
    // so the test does not depend on how many there are.
    const int listed = gateway().mailLists.count();

    // ServerTime is in milliseconds, so two days are 2 * 24 * 3600 * 1000 = 172,800,000. Only the
    // mail that lasts one day is past its end by then.
    gateway().ServerTime += 2 * 24 * 3600 * 1000.0;
    gateway().getMail();
    player.wait(0.2s);
    EXPECT_FALSE(player.sees("999"));
    ASSERT_EQ(gateway().mailLists.count(), listed - 1);

    // Starts at 1 because one mail has expired: with five listed before, four claims remain. The
    // first row is clicked each time, since a claimed mail leaves the list and the next one moves
    // up.
    for (int i = 1; i < listed; ++i) player.click("MailWindow/Rows/[0]/Claim");
    player.waitUntilShown("MailWindow/Empty");
    // The amounts are read after a restart, so they are what was saved and not just what the
    // claims showed. The 30 gems also prove that the expired mail's 999 were never paid.
    player.restartGame();
    EXPECT_EQ(hub().getGold(), 10'000);
    EXPECT_EQ(hub().getGem(), 30);
    EXPECT_EQ(goods("EquipRare"), 1);
    EXPECT_EQ(lobby().materialCount("TOWER"), 7);
    EXPECT_NE(storedItem("INVENTORY", 0), "");
    EXPECT_EQ(stored("getCostume")["CostumeList"]["Costume"]["Costume"]["List"][0].asString(), "1/3");
}

TEST_F(Gateway, AnOpenMailboxCountsDown) {
    player.startAs({.userName = "Ann", .level = 20});
    sendMail({"ETC", "GEM", "5", 1});
    player.waitUntilShown("MailBadge");
    player.openMenu("Mail");
    player.waitToSee("5");
    const std::string before = player.reads("MailWindow/Rows/[0]/Remaining");
    // Only the clock moves; getMail is not called. The text can change only if the open window
    // works out the remaining time again by itself.
    gateway().ServerTime += 3 * 60 * 1000.0;
    player.wait(0.2s);
    const std::string after = player.reads("MailWindow/Rows/[0]/Remaining");
    EXPECT_NE(after, before);
    // 24 hours less 3 minutes is 23h:57m, but once a further second has passed 23h:56m:59s are
    // left, so both minutes are accepted.
    EXPECT_TRUE(after.starts_with("23h:56m") || after.starts_with("23h:57m")) << after;  // a day, less three minutes
}

// A second tap on Claim, or a second listing, can come before the first answer: each asks the server once.
TEST_F(Gateway, MailIsRemovedOnceWhenAskedAgainBeforeTheAnswer) {
    player.startAs({.userName = "Ann", .level = 20});
    sendMail({"ETC", "GEM", "999", 7});
    sendMail({"ETC", "TOWER", "7", 1});
    player.waitUntilShown("MailBadge");
    player.openMenu("Mail");
    player.waitToSee("999");
    const int gems = hub().getGem();
    // Finds the row by the name of what the mail holds. The result is dereferenced unchecked,
    // which is why the test first waits to see the mail listed.
    const Ref<MailList> row = *std::ranges::find(gateway().mailLists, "GEM",
                                                 [](const Ref<MailList>& row) { return row->mailInfoDetail.Name; });
    // Both calls happen before any time passes, so the second comes while the first is still
    // unanswered. Paid twice, the gems would rise by 1,998 and not 999.
    row->ReceiveMail();
    row->ReceiveMail();
    player.wait(0.5s);
    EXPECT_EQ(hub().getGem(), gems + 999);
    // A Ref reads as false once its object is gone, so this shows that the claimed row was removed
    // and not only hidden.
    EXPECT_FALSE(row);

    gateway().ServerTime += 2 * 24 * 3600 * 1000.0;
    // The TOWER mail has one day and is now two days on, so each listing finds it expired and both
    // would ask for its removal. The server is asked afterwards, since a mail hidden only on the
    // screen would still be stored.
    gateway().getMail();
    gateway().getMail();
    player.wait(0.5s);
    EXPECT_FALSE(player.sees("TOWER"));
    EXPECT_EQ(player.askServer("getMail", {{"NickName", gateway().MyNumber}}).dump().find("TOWER"), std::string::npos);
}

TEST_F(Gateway, EventsFollowTheHourAndTheQuitNoticeEndsTheGame) {
    player.startAs();
    // Milliseconds divided by 3,600,000 give hours, and the remainder by 24 is the hour of the
    // day: 50 hours leave 2.
    const int hour = toInt(std::fmod(gateway().serverNow() / 3'600'000, 24));
    // An event lasts two hours. At hour 3 the first runs from 2 to 4 and is on, while the second
    // ran from 1 to 3 and has just ended.
    gateway().pushMessage->eventTime[0].setting(hour - 1);
    gateway().pushMessage->eventTime[1].setting(hour - 2);
    player.waitUntilShown("ServerIcons/GOLD", 15s);
    EXPECT_TRUE(hub().getEvent(0));
    EXPECT_FALSE(hub().getEvent(1));
    player.click("ServerIcons/GOLD");
    // The notice writes times nine hours ahead of the server's. The event that starts at hour - 1
    // is shown from hour + 8, and its end two hours later as hour + 10: at hour 3 that reads 11:00
    // to 13:00.
    EXPECT_EQ(player.reads("ServerNotice/Message"), fmt::format("Time : {}:00 ~ {}:00", hour + 8, hour + 10));

    // The notice gives one minute. After 58 s the game must still run with its icon shown, and the
    // 3 s allowed next reach just past the sixtieth second.
    player.server().announceShutdown(1);
    player.wait(58s);
    EXPECT_TRUE(player.isShown("ServerIcons/QUIT"));
    EXPECT_FALSE(world().quitting());
    player.waitUntil([] { return world().quitting(); }, 3s);
}

TEST_F(Gateway, GemAdvertisementPaysCoolsDownAndCountsToTen) {
    player.startAs({.userName = "Ann", .level = 5});
    // Nine advertisements count as watched already, so the next is the tenth and brings an
    // EquipRare box on top of its five gems.
    gateway().AdReward = 9;
    player.openMenu("Rewards");
    player.click("RewardWindow/Advertisement");
    player.click("AdWindow/Watch");
    player.waitUntil([] { return hub().getGem() == 5; });
    EXPECT_EQ(goods("EquipRare"), 1);
    // Until the pause after it has run, Watch is greyed and says so.
    player.wait(0.1s);
    EXPECT_FALSE(player.canClick("AdWindow/Watch"));
    EXPECT_EQ(player.reads("AdWindow/Watch/Label"), term("ADTimeRemind"));
    EXPECT_EQ(player.flaws(), "");
    // Calls the method directly, past the greyed button: ShowAD has to respect the pause itself
    // and not rely on the window.
    shop().ShowAD();
    EXPECT_FALSE(advertisements().isShowing());

    shop().TwoShowAD();
    player.wait(1s);
    // An advertisement broken off must not grant the double speed. The second one is left to run
    // to its end, and only then does TwowiseTime become true.
    advertisements().skip();
    player.wait(0.2s);
    EXPECT_FALSE(gateway().TwowiseTime);
    shop().TwoShowAD();
    player.waitUntil([] { return gateway().TwowiseTime; });
    EXPECT_EQ(Time::scale(), kDoubleSpeed);
    // Runs the remaining time down to zero at once. The speed must then fall back by itself to
    // that of the wave.
    gateway().CurrentTwoWise = 0;
    player.waitUntil([] { return Time::scale() == kWaveSpeed; });
}

TEST_F(Gateway, EachPlayTimeRewardPaysOnceAfterItsTimeAndAttendanceMarksItsDays) {
    player.startAs({.userName = "Ann", .level = 5});
    NetworkManager& rewards = gateway();
    // getRewardTime expects the slot's object, while RewardChain holds a child of it, hence the
    // parent.
    const auto claim = [&](int slot) { rewards.getRewardTime(rewards.RewardChain[slot]->parent()); };
    rewards.TempTimeSecond = 1000;  // and the seconds since the start, which its beat adds
    // TimeRewardSecond is brought up to date only on the clock's beat, so a claim made before it
    // would be judged by the old time.
    player.waitUntil([&] { return rewards.TimeRewardSecond > 1000; }, 15s, "the clock's beat");
    claim(3);  // unlocks after 1,200 seconds
    EXPECT_EQ(goods("EtcRare"), 0);
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(rewards.RewardChain[slot]->find("Ready")->activeSelf(), slot < 3) << "ready after its time, " << slot;
    // Past the waiting time of all six slots. The second round of claims must pay nothing, or
    // every amount below would be doubled.
    rewards.TimeRewardSecond = 4000;
    for (int round = 0; round < 2; ++round)
        for (int slot = 0; slot < 6; ++slot) claim(slot);
    EXPECT_EQ(std::pair(hub().getGold(), hub().getGem()), std::pair(15'000 + 35'000, 10));
    EXPECT_EQ(std::tuple(goods("EtcRare"), goods("EtcEpic"), goods("EquipRare")), std::tuple(1, 1, 1));
    // A 1 for each of the six slots marks it as claimed, and this is what stops the second round.
    EXPECT_EQ(rewards.TimeReward, List<int>(6, 1));

    // Two days of attendance claimed, and the third to claim today; or today's claimed already.
    for (const auto& [saved, today] : {std::pair{"0/2", 2}, {"1/2", -1}}) {
        // The first number says whether today is claimed and the second how many days are. "0/2"
        // leaves the day at index 2 open for today; after "1/2" no day is marked as today, for
        // which -1 stands since it matches no index.
        rewards.RewardSetting(saved, "");
        for (int day = 0; day < 4; ++day) {
            const Ref<Object> slot = rewards.DaysRewardTrans->child(day);
            EXPECT_EQ(std::pair(slot->find("Claimed")->activeSelf(), slot->find("Today")->activeSelf()),
                      std::pair(day < 2, day == today))
                << saved << ", " << day;
        }
        // Index 2 is the third day, which can be claimed only under "0/2". Index 3 lies ahead in
        // both cases, so its window must open without the button.
        rewards.getRewardDay(2);
        EXPECT_EQ(rewards.checkWindows.Button->activeSelf(), today == 2) << saved << ": the claim is offered";
        rewards.getRewardDay(3);
        EXPECT_FALSE(rewards.checkWindows.Button->activeSelf()) << saved << ": nor a later day's";
    }
}

/// Each change is on the server as soon as its save is answered, not only after a later save.
TEST_F(Gateway, WhatRewardsPurchasesAndTheWallChangeIsSavedAtOnce) {
    player.startAs({.userName = "Ann", .level = 20, .gems = 195, .wave = 10});
    const auto storedGems = [&] {
        return splitInts(player.askServer("getPlayerinfo")["infolist"]["Zero"]["General"].asString(), '/').at(3);
    };
    const auto storedRecord = [&](const char* name) {
        player.askServer("getPlayerinfo");  // after every save that the game has sent
        Json record;
        // The record is filled inside the callback and returned straight after, so perform has to
        // have run the callback before it comes back.
        player.server().perform([&](server::Context& context) {
            record = server::Character::withKey(context.db, player.userId(), "Zero").record(name);
        });
        return record;
    };

    player.openMenu("Rewards");
    player.click("RewardWindow/Advertisement");
    player.click("AdWindow/Watch");
    // 195 gems and the advertisement's five make 200.
    player.waitUntil([] { return hub().getGem() == 200; }, 5s, "the advertisement's gems");
    EXPECT_EQ(storedGems(), 200);

    hub().FalseActiveWindow();
    shop().InitInapp();
    player.openMenu("Shop");
    player.click("ShopWindow/Packs/Armoury");  // boxes alone, whose own save holds no gems
    player.click("ShopWindow/Detail/Buy");
    player.click("ShopWindow/Confirmation/Yes");
    // The pack costs 120 gems: 200 - 120 = 80. If the purchase failed, the comparison below would
    // match for the wrong reason, so the test stops here.
    ASSERT_EQ(hub().getGem(), 80);
    EXPECT_EQ(storedGems(), hub().getGem()) << "a price in gems";

    // Gold, whose own save shows no cover.
    gateway().rewardDay[2].Name = "GOLD";
    gateway().RewardSetting("0/2", "");
    gateway().getRewardDay(2);
    gateway().getRewardDays();
    EXPECT_TRUE(hub()._Loading->activeSelf()) << "the claim waits for its save";
    // The claim turns "0/2" into "1/3": today is taken and the count of days goes from two to
    // three.
    EXPECT_EQ(storedRecord("Reward")["DayReward"].asString(), "1/3");

    hub().enemyManager->CurrentStage = 2;
    hub().enemyManager->CurrentWave = 7;
    gateway().ContentSave();
    const Json content = storedRecord("Content");
    EXPECT_EQ(std::pair(content["Stage"].asInt(), content["Wave"].asInt()), std::pair(2, 7));

    lobby().costumeManager->slotRelics[1]->relicsInfo.Num = 3;
    // The relics are stored as one text in the order of the slots, so what slot 1 holds must come
    // back at index 1.
    gateway().RelicsinfoSave();
    EXPECT_EQ(splitInts(storedRecord("Relics")["MyRelics"].asString(), '/').at(1), 3);
}

TEST_F(Gateway, ShopTakesThePriceAndGrantsThePack) {
    player.startAs({.userName = "Ann", .level = 20, .gems = 95, .wave = 10});
    // Fills the shop anew before each purchase and then walks through pack, detail and
    // confirmation. The shop window must be open already.
    const auto buy = [&](const std::string& pack) {
        shop().InitInapp();
        player.click("ShopWindow/Packs/" + pack);
        player.click("ShopWindow/Detail/Buy");
        player.click("ShopWindow/Confirmation/Yes");
    };
    player.openMenu("Shop");
    buy("GOLD1");
    EXPECT_EQ(hub().getGold(), 8400);
    EXPECT_TRUE(player.sees("Gold Obtained : 8,400"));
    // A pack that costs more gems than are left cannot be bought: Buy is greyed below the red price.
    shop().InitInapp();
    player.click("ShopWindow/Packs/GOLD3");
    EXPECT_FALSE(player.canClick("ShopWindow/Detail/Buy"));
    EXPECT_EQ(player.find("ShopWindow/Detail/Price/Value")->get<Text>()->color, Theme::get().color("bad"));
    EXPECT_EQ(player.flaws(), "");
    player.shot("shop-refused");
    buy("Builder");
    // The Reliquary costs 100 marks. Of 199 the first purchase leaves 99, one too few; one more
    // makes exactly 100, which must be enough and leave none.
    lobby().addMaterial("Justice", 199);
    buy("Reliquary");
    shop().InitInapp();
    player.click("ShopWindow/Packs/Reliquary");
    EXPECT_FALSE(player.canClick("ShopWindow/Detail/Buy")) << "99 of the 100 marks are left";
    player.click("ShopWindow/Detail/Close");
    lobby().addMaterial("Justice", 1);
    buy("Reliquary");  // with exactly its price
    EXPECT_EQ(lobby().materialCount("Justice"), 0);

    // Away from the wall every pack is greyed, and the shop says why.
    hub().CurrentContent = Content::StoryMode;
    shop().InitInapp();
    player.wait(3s);  // for the toasts of the purchases to go
    EXPECT_FALSE(player.canClick("ShopWindow/Packs/GOLD1"));
    EXPECT_EQ(player.reads("ShopWindow/Away"), term("MOVE_WAVE"));
    EXPECT_EQ(player.flaws(), "");
    hub().CurrentContent = Content::Wave;
    // InitInapp is not called again here: the open shop has to notice the change of content by
    // itself.
    player.wait(0.1s);
    EXPECT_TRUE(player.canClick("ShopWindow/Packs/GOLD1"));
    EXPECT_FALSE(player.isShown("ShopWindow/Away"));

    player.restartGame();
    EXPECT_EQ(hub().getGem(), 5);
    // GOLD1 accounts for 8,400 of this, so the other packs brought the remaining 16,800.
    EXPECT_EQ(hub().getGold(), 3 * 8400);
    EXPECT_EQ(goods("EtcRare"), 3);
    EXPECT_EQ(goods("RelicsBox"), 2);
    EXPECT_EQ(lobby().materialCount("Justice"), 0);
}

TEST_F(Gateway, TheSummaryJobLearnsWhetherItsSaveWentThrough) {
    errors.allowRefusal("Playerinfo", "REQUIRED");
    player.startAs({.userName = "Ann", .level = 20});
    const Json before = player.askServer("getPlayerinfo");
    NetworkJob job;
    job.Level = 21;
    job.Gold = 700;
    job.MyNickname = gateway().MyNumber;
    job.execute();  // the server knows a character by "NickName", which the job does not send
    player.waitUntil([&] { return job.result.has_value(); }, 2s, "the answer");
    // The result is optional, and an empty one does not equal false. This holds only for a job
    // that was answered and refused, not for one still waiting.
    EXPECT_EQ(job.result, false);
    EXPECT_EQ(player.askServer("getPlayerinfo"), before);
}

TEST_F(Gateway, LevelsBringAchievementsAndAtMostFiveNotices) {
    player.startAs({.userName = "Ann", .level = 4});
    shop().GameserviceArcheve(9);
    shop().GameserviceArcheve(10);
    EXPECT_EQ(hub().getGem(), 20);
    EXPECT_TRUE(gamesService().isUnlocked("LEVEL 10"));

    // PreLevel is the level from which the notice starts to look. From 4 to 100 there is more to
    // tell than fits, and row 4, counted from zero, is the fifth.
    shop().PreLevel = 4;
    shop().AramLevelcontent(100);
    player.waitUntilShown("LevelNotice/Rows/4");
    player.wait(0.5s);
    player.shot("level-notice");
    hub().OpenWindow("Skills");
    EXPECT_FALSE(player.isShown("LevelNotice"));
    // Nothing opens between level 5 and level 9, so no empty notice may appear.
    shop().PreLevel = 5;
    shop().AramLevelcontent(9);
    EXPECT_FALSE(player.isShown("LevelNotice"));
}

TEST_F(Gateway, IllFormedProfileIsShownWithoutItsBadEntries) {
    // Bob speaks to the server directly and not through the game, so he can store values that the
    // game would not write. Ann's game must then cope with them.
    TestClient bob(player.server(), {.userName = "Bob", .level = 30});
    const auto save = [&](const char* event, Json::Members attributes) {
        attributes.emplace_back("NickName", "Bob");
        bob.event(event, std::move(attributes));
    };
    // Of "99/x/2" only the 2 can be used: 99 is no spell, x is no number and the fourth place is
    // missing, which gives -1, -1, 2, -1. In Myspell the part before the colon is the level, so
    // "4:77" gives spell 2 the level 4.
    save("setSpell", {{"SelectSpell", "99/x/2"}, {"Myspell", "1:0/1:0/4:77"}, {"Characteristic", ""}});
    save("setCostume",
         {{"Costume", Json::parse(R"({"type": "SaveCostume", "Name": ["Nightshade"], "EquipName": "Nightshade"})")}});
    save("setPart", {{"Part", Json::parse(R"({"type": "WisomSave", "Level": [9]})")}});
    save("setRelics", {{"MyRelics", "1/2/3"}});
    save("setContent", {{"Stage", 1},
                        {"Wave", 1},
                        {"RaidDeck", ""},
                        {"Dayil", Json::object({{"type", "DayilContent"}})},
                        {"PVPDeck", Json::parse(R"({"type": "BatchSave", "BaseValue": [0, 1, 2, 900, 4, 5, 6],
                            "BatchValue": ["T/-1", "U/20", "M/30", "T/1", "X", "M/25"]})")}});
    bob.event("SetInventory",
              {{"NickName", "BobEQUIP0"}, {"Item", Json::parse(R"({"type": "LighItemInfo", "Name": "?"})")}});

    player.startAs();
    gateway().getDefenceInfo({.Id = bob.userId(), .Nick = "Bob", .Level = 30, .Job = 1, .Tribe = 1, .Gender = 1}, 0);
    player.waitUntilShown("ProfileWindow");
    const SimulInfos& opponent = *gateway().simulInfos;
    EXPECT_EQ(opponent.Spell, (List<int>{-1, -1, 2, -1}));
    EXPECT_EQ(opponent.SpellLevel[2], 4);
    EXPECT_EQ(opponent.WeaponeName, "");
    EXPECT_EQ(opponent.Costume, "");
    const List<DefencePVPOBJ>& defences = gateway().defencePVPOBJs;
    // Two of the six batch entries survive. The second has the Name "1", which only "T/1" can have
    // given, so a bad entry is skipped without ending the reading of those after it.
    ASSERT_EQ(defences.count(), 2);
    EXPECT_EQ(defences[0].BatchNumber, 2);
    EXPECT_EQ(defences[1].Name, "1");
}

TEST_F(Gateway, ProfileShowsTheCombatPowerOfItsStatsWithTheLastSpell) {
    player.startAs();
    TestClient bob(player.server(), {.userName = "Bob", .level = 60});
    // One entry for each spell of the job, with only the last at level 70. The list is sized from
    // the database, so the last entry stays the last spell if spells are added.
    List<std::string> learned(gateway().pushMessage->playerSpellDatabases[0]->spells.count(), "1:0");
    learned.back() = "70:0";
    bob.event(
        "setSpell",
        {{"NickName", "Bob"}, {"SelectSpell", "1/2/3/4"}, {"Myspell", join(learned, "/")}, {"Characteristic", ""}});
    gateway().getPlayerInfo({.Id = bob.userId(), .Nick = "Bob", .Level = 60, .Job = 1, .Tribe = 1, .Gender = 1}, 0);
    player.waitUntilShown("ProfileWindow");
    const OtherPlayerinfo& stats = gateway().simulInfos->playerDetail;
    // Makes sure that the last spell's level changes the power at all. If both values were equal,
    // the check below would pass even with the wrong spell read.
    ASSERT_NE(combatPower(stats, 70), combatPower(stats, 1));
    EXPECT_EQ(player.reads("ProfileWindow/Stats/Heading/Power"), formatThousands(combatPower(stats, 70)));
}

TEST_F(Gateway, ArenaPagesTellTheirOpeningLevelOnlyWhileTheHeroIsBelowIt) {
    player.startAs({.userName = "Ann", .level = 30});
    // Visits the three pages and joins what their gates say, with "-" for a page without one, so
    // that one comparison covers all of them.
    const auto gates = [&] {
        std::string shown;
        for (const char* page : {"Defence", "Duel", "Auto"}) {
            player.click(std::string("OnlineWindow/Tabs/") + page);
            const std::string gate = std::string("Pages/") + page + "/Own/Gate";
            shown += player.isShown(gate) ? player.reads(gate) + "|" : "-|";
        }
        return shown;
    };
    player.openMenu("Online");
    EXPECT_EQ(gates(), "Opens at level 70.|Opens at level 50.|-|");
    // The duel's own button is greyed with its reason, as a challenge is.
    player.click("OnlineWindow/Tabs/Duel");
    EXPECT_EQ(player.reads("DuelControls/Queue/Label"), "From level 50");
    EXPECT_FALSE(player.canClick("DuelControls/Queue"));
    player.wait(0.3s);
    player.shot("duel-locked");

    hub().playerInfo->Level = 90;
    // The level was changed in memory while the window was open, so the window is closed and
    // opened again to read it.
    player.press("Escape");
    player.openMenu("Online");
    EXPECT_EQ(gates(), "-|-|-|");
    player.click("OnlineWindow/Tabs/Duel");
    EXPECT_EQ(player.reads("DuelControls/Queue/Label"), "Find opponent");
    EXPECT_TRUE(player.canClick("DuelControls/Queue"));
}

TEST_F(Gateway, PowerRankingBadgesChangeAfterTheSixthEleventhThirtyFirstAndFiftyFirst) {
    player.startAs({.userName = "Ann", .level = 5});
    NetworkManager& network = gateway();
    network.getPowerRank();
    player.waitUntil([&] { return network.RankList.count() >= 40; }, 2s, "the rivals' ranking");
    for (const Ref<RankClass>& row : network.RankList) {
        // Rows that are not shown hold no current rank, so they are skipped before their text is
        // read as a number.
        if (!row->object().activeSelf()) continue;
        const int rank = std::stoi(row->Ranks->text());  // the position, then its mark
        // The upper bound belongs to the better badge: rank 6 has badge 0 and 7 has 1, 11 has 1
        // and 12 has 2, 31 has 2 and 32 has 3.
        const int badge = rank <= 6 ? 0 : rank <= 11 ? 1 : rank <= 31 ? 2 : rank <= 51 ? 3 : 4;
        EXPECT_EQ(row->Icons->sprite, network.RankSprite[badge]) << rank;
    }
}

TEST_F(Gateway, WindowsFitInBothLanguagesAndUpright) {
    for (const auto& [language, upright] : {std::pair{Language::English, false},
                                            {Language::Korean, false},
                                            {Language::English, true},
                                            {Language::Korean, true}}) {
        player.language = language;
        player.startAs({.userName = "Ann", .level = 40, .gold = 123'456, .gems = 300});
        if (upright) player.turnUpright();
        const auto inspect = [&](const std::string& window) {
            player.wait(0.5s);
            EXPECT_EQ(player.flaws(), "") << window;
            player.shot(fmt::format("{}-{}{}", window, languageName(language), upright ? "-upright" : ""));
        };
        for (const char* tile : {"Mail", "Ranking", "Rewards", "Shop"}) {
            player.openMenu(tile);
            inspect(tile);
            player.press("Escape");
        }
        player.openMenu("Rewards");
        player.click("Days/Day1");
        inspect("Day");
        player.press("Escape");
        player.click("RewardWindow/Advertisement");
        inspect("Advertisement");
        player.press("Escape");
        player.press("Escape");
        player.openMenu("Shop");
        // Passes the shortfall and not a total: with 180 gems left it is 120, with 300 it is 0.
        hub().setGem(300 - hub().getGem());  // each round's purchase is paid for
        player.click("Packs/Builder");
        inspect("Pack");
        player.click("Detail/Buy");
        inspect("Purchase");
        // What the purchase brought is told over the shop, clear of its edges.
        player.click("Confirmation/Buttons/Yes");
        player.press("Escape");
        // Other notices may be on the screen at that moment, so the one about the purchase can
        // stand in any of the three places.
        ASSERT_TRUE(player.isShown("Toasts/Toast0") || player.isShown("Toasts/Toast1") ||
                    player.isShown("Toasts/Toast2"));
        inspect("Bought");
        player.press("Escape");
        player.openMenu("Online");
        for (const char* tab : {"Duel", "Guild", "Friends", "Auto", "Defence"}) {
            player.click(std::string("OnlineWindow/Tabs/") + tab);
            inspect(tab);
            // tab is a plain character pointer, so comparing it through string_view compares the
            // text and not the address.
            if (tab != std::string_view("Duel")) continue;
            const std::string tickets = std::to_string(hub().dayilContent.Hand);
            EXPECT_EQ(player.reads("Pages/Duel/Own/Texts/Tickets"),
                      language == Language::English ? "Tickets left: " + tickets : "남은 횟수: " + tickets);
        }
        // Works because "Defence" comes last in the list of tabs above and its page is still open.
        player.click("Pages/Defence/Rows/[0]/Detail");
        inspect("Profile");
        player.click("ProfileWindow/Buttons/Defences");
        inspect("Defences");
    }
}

}  // namespace
}  // namespace hw
