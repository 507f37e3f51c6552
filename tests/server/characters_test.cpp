/*
 * Drives the server through the clients of the shared fixture, ann and bob, and compares its JSON
 * answers about heroes: slots, inventory, profiles, mail, summaries and ratings. The fixture's
 * helpers wrap the requests that several tests repeat, and the tests read refusals as error text,
 * where "null" means that the request was accepted. Order matters within a test, because each
 * accepted request changes what the server stores and so what it takes next. In the rating tests
 * an opponent's profile has to be fetched before a higher score is posted. Time passes for the
 * daily and timed rules through server.advance.
 */
#include <set>

#include <fmt/format.h>

#include "platform/text/strings.hpp"
#include "server/server_test.hpp"

namespace hw {
namespace {

// The tests rely on ann already owning a hero named "Ann" in slot Zero, so the first hero that a
// test creates lands in slot One.
class Characters : public ServerTest {
protected:
    // Sending a looks object is what makes Playerinfo create a hero, with NickName as its new
    // name. The updates further down send no looks, and there NickName holds a slot key such as
    // "One". The whole answer is returned so that callers can check for errors or read the slot
    // given.
    BackendAnswer create(TestClient& client, std::string nickname) {
        return client.ask(BackendRequest::event(
            "Playerinfo", {{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", nickname}}));
    }
    // Answers the server's code: "1" when the hero was removed, "2" when another removal came less
    // than a day before.
    Json remove(const char* key, const char* nickname) {
        return ann.event("CharacterRemove", {{"StringNumber", key}, {"NickName", nickname}})["SUCSSES"];
    }
    Json inventory(const char* nickname, const char* kind) {
        return ann.event("getInventory", {{"NickName", nickname}, {"Kinds", kind}});
    }

    /// What every match of the defence arena ("DGPI") and of the simulated arena ("GPI") asks of the server first,
    /// of a rival by its place in the power ranking.
    void fetchOpponent(TestClient& client, const char* event = "DGPI", int place = 0) {
        // The ranking names a rival only by account and slot, while the arena events want a
        // nickname, so getCharacter has to translate in between. The last request is the one that
        // may count as a match.
        const Json entry = client.event("GETSUNWI")["Rank"]["data"][place];
        const Json rival =
            client.event("getCharacter", {{"ID", entry["userId"]}, {"StringNumber", entry["Number"]}})["infolist"];
        client.event(event, {{"ID", entry["userId"]}, {"NickName", rival["NickName"]}});
    }
    // Posts for ann's hero in slot Zero and answers the error text, or "null" if the score was
    // taken.
    std::string postRating(const char* event, const char* score, int value) {
        return errorOf(ann, event, {{score, value}, {"Number", "Zero"}});
    }

    const Json looks = json(R"({"type":"CharacterAttriBute","Job":3,"Gender":2})");
    // 0.7 and 0.1 have no exact binary form, so comparing dumped text also checks that numbers
    // come back with the digits they were sent with.
    const Json sword = json(R"({"type":"LighItemInfo","Name":"Sword","MainPerformance":0.7,"Value":[0.1]})");
    const Json deck = json(R"({"type":"BatchSave","BatchValue":["T/1"],"BaseValue":[2]})");
};

TEST_F(Characters, SlotsAreFilledFreedOnceADayAndStartClean) {
    // The name is already held by ann's first hero. The refusal uses up no slot, as the next
    // creation still gets One.
    EXPECT_TRUE(create(ann, "Ann").hasErrors());
    EXPECT_EQ(create(ann, "둘째").scriptData["StringNumber"], Json("One"));
    EXPECT_EQ(create(ann, "Bob").scriptData["StringNumber"], Json("Two"));
    // Three slots, Zero to Two, are all that an account has.
    EXPECT_TRUE(create(ann, "Fourth").hasErrors());

    // Updates slot One. The name and looks checked below are those from its creation, so only the
    // summary is replaced.
    ann.event("Playerinfo", {{"General", "7/20/300/4"}, {"NickName", "One"}, {"CharacterAttriBute", ""}});
    const Json list = ann.event("getPlayerinfo");
    EXPECT_EQ(list["infolistNum"], Json("Zero/One/Two/"));
    EXPECT_EQ(list["infolist"]["One"],
              Json::object({{"NickName", "둘째"}, {"General", "7/20/300/4"}, {"CharacterAttriBute", looks}}));

    // A place is the nickname, the kind and the index run together: "Bob", "EQUIP", 0.
    ann.event("SetInventory", {{"NickName", "BobEQUIP0"}, {"Item", sword}});
    EXPECT_EQ(remove("Two", "Bob"), Json("1"));
    // Refused as the second removal of the day. The hero stays, which is why the same call can
    // succeed once the clock has moved on.
    EXPECT_EQ(remove("One", "둘째"), Json("2"));
    EXPECT_TRUE(refuses(bob, "getCharacter", {{"ID", ann.userId()}, {"StringNumber", "Two"}}));
    // The freed slot and the freed name can both be used again at once. The new hero must not
    // inherit the sword stored under the same name.
    EXPECT_EQ(create(ann, "Bob").scriptData["StringNumber"], Json("Two"));
    EXPECT_EQ(inventory("Bob", "EQUIP")["listnumber"], Json(0));
    server.advance(kDaySeconds);
    EXPECT_EQ(remove("One", "둘째"), Json("1"));
}

TEST_F(Characters, ANewOneHasEverythingThatTheLobbyLoads) {
    const Json defence = load(ann, "getDefence", "Ann")["DefenceList"]["Defence"];
    EXPECT_EQ(defence["Tower"]["Level"].size(), 18);
    // Only the first army unit starts out owned; a level of 0 means not owned.
    EXPECT_EQ(defence["Army"]["Level"], json("[1,0,0,0,0,0]"));
    EXPECT_EQ(load(ann, "getSpell", "Ann")["SpellList"]["Spell"]["SelectSpell"], Json("-1/-1/-1/-1"));
    EXPECT_EQ(load(ann, "getPart", "Ann")["PartList"]["Part"]["Part"]["Level"].size(), 10);
    EXPECT_EQ(load(ann, "getCostume", "Ann")["CostumeList"]["Costume"]["Costume"]["type"], Json("SaveCostume"));
    EXPECT_EQ(split(load(ann, "getRelics", "Ann")["RelicsList"]["Relics"]["MyRelics"].asString(), '/').size(), 15u);
    EXPECT_EQ(split(load(ann, "getGoods", "Ann")["Goods"].asString(), '/').size(), 12u);
    // -1 stands for a hero that has not been rated yet, which differs from a posted score of 0.
    EXPECT_EQ(ann.event("getRatingScore", {{"StringNumber", "Zero"}}),
              json(R"({"DefenceScore":-1,"AutoScore":-1,"HandScore":-1})"));
}

// The nickname itself looks like a place. Read from the left, "xETC12EQUIP2" would be hero "x"
// with kind ETC; read from the right it is hero "xETC12", kind EQUIP, index 2.
TEST_F(Characters, InventoryPlacesAreReadFromTheRightAndGapsFilled) {
    create(ann, "xETC12");
    ann.event("SetInventory", {{"NickName", "xETC12EQUIP2"}, {"Item", sword}});
    // The count is the highest index plus one, not the number of items: one sword at index 2 gives
    // 3, with Emptyitem at 0 and 1.
    EXPECT_EQ(inventory("xETC12", "EQUIP").dump(),
              R"({"listnumber":3,"inventoryList":{"0":{"ITEM":{"type":"Emptyitem"}},"1":{"ITEM":{"type":"Emptyitem"}},)"
              R"("2":{"ITEM":{"type":"LighItemInfo","Name":"Sword","MainPerformance":0.7,"Value":[0.1]}}}})");
    EXPECT_EQ(inventory("xETC12", "ETC")["listnumber"], Json(0));
    // Among these are a missing index, an unknown kind, an index too large for 32 bits, a negative
    // one, and a number with no hero or kind.
    for (const char* place : {"AnnEQUIP", "AnnBAG1", "AnnETC99999999999", "AnnETC-1", "12", ""}) {
        EXPECT_TRUE(refuses(ann, "SetInventory", {{"NickName", place}, {"Item", sword}})) << place;
    }
}

TEST_F(Characters, AnEmptyDeckKeepsTheStoredOneAndARefusedSaveChangesNothing) {
    // The wave and deck are passed as Json so that a call can send a wrong type or null as well as
    // a proper value.
    const auto save = [&](Json wave, Json pvp) {
        return errorOf(ann, "setContent",
                       {{"NickName", "Ann"},
                        {"Stage", 2},
                        {"Wave", wave},
                        {"RaidDeck", ""},
                        {"PVPDeck", pvp},
                        {"Dayil", json(R"({"type":"DayilContent"})")}});
    };
    EXPECT_EQ(save(5, deck), "null");
    EXPECT_EQ(save(6, ""), "null");
    // Both refused saves carry a 7, so reading back 6 below proves that nothing of them was
    // stored, not even the fields that were valid.
    EXPECT_EQ(save("7", ""), R"({"Wave":"MALFORMED"})");
    EXPECT_EQ(save(7, nullptr), R"({"PVPDeck":"REQUIRED"})");
    EXPECT_TRUE(refuses(ann, "setEverything"));
    const Json content = load(ann, "getContent", "Ann")["ContentList"]["Content"];
    EXPECT_EQ(content["Wave"], Json(6));
    EXPECT_EQ(content["PVPDeck"], deck);
    EXPECT_EQ(content["RaidDeck"], Json::object());
}

TEST_F(Characters, AnotherAccountSeesOnlyTheProfile) {
    const Json wisdom = json(R"({"type":"WisomSave","BuildTime":[1767600000123],"HallPoint":[1,2,3]})");
    // Starts from the stored defence because setDefence is sent the full set of members; only the
    // wisdom and the hero's name are added.
    Json defence = load(ann, "getDefence", "Ann")["DefenceList"]["Defence"];
    defence.set("WisdomLevel", wisdom);
    defence.set("NickName", "Ann");
    ann.event("setDefence", defence.members());
    ann.event("SetInventory", {{"NickName", "AnnEQUIP0"}, {"Item", sword}});
    ann.event("SetInventory", {{"NickName", "AnnINVENTORY5"}, {"Item", sword}});
    ann.event("setSpell",
              {{"NickName", "Ann"}, {"SelectSpell", "2/-1/-1/-1"}, {"Myspell", "4:1"}, {"Characteristic", ""}});
    // The build time is larger than 32 bits can hold, and the text comparison shows that it
    // survives unchanged.
    EXPECT_EQ(load(ann, "getDefence", "Ann")["DefenceList"]["Defence"]["WisdomLevel"].dump(), wisdom.dump());

    // One set of members serves several events. It asks for the INVENTORY kind on purpose: the
    // profile below still lists one item, the equipped one, and not the one in her bag.
    const Json::Members hers{{"ID", ann.userId()}, {"NickName", "Ann"}, {"Kinds", "INVENTORY"}, {"Item", "9"}};
    EXPECT_TRUE(refuses(bob, "getInventory", hers));
    EXPECT_TRUE(refuses(bob, "setGoods", hers));
    // Bob names ann's account in an update. Her level still reads "1/0/0/0" further down, so the
    // ID gives him no hold on her hero.
    bob.event("Playerinfo",
              {{"ID", ann.userId()}, {"General", "99/0/0/0"}, {"NickName", "Zero"}, {"CharacterAttriBute", ""}});

    const Json profile = bob.event("DGPI", hers);
    EXPECT_EQ(profile["listnumber"], Json(1));
    // The one stored spell is filled up to three entries with "1:0".
    EXPECT_EQ(profile["SpellList"]["Spell"]["Myspell"], Json("4:1/1:0/1:0"));
    // The hall points are lifted out of the wisdom that ann saved, while the rest of it, such as
    // the build times, is withheld.
    EXPECT_EQ(profile["DefenceList"]["Defence"]["HallPoint"], json("[1,2,3]"));
    EXPECT_FALSE(profile["DefenceList"]["Defence"].has("WisdomLevel"));
    EXPECT_EQ(profile["ContentList"]["Content"],
              json(R"({"PVPDeck":{"type":"BatchSave","BatchValue":[],"BaseValue":[]}})"));
    EXPECT_FALSE(bob.event("GPI", hers).has("DefenceList"));

    const Json avatar = bob.event("getPartyUserInfo", hers);
    EXPECT_EQ(avatar["Weapon"], Json("Sword"));
    EXPECT_EQ(avatar["Costume"], Json(""));
    EXPECT_EQ(avatar["Level"], Json("1/0/0/0"));

    ann.event("setRelics", {{"NickName", "Ann"}, {"MyRelics", ""}});
    EXPECT_NE(errorOf(bob, "GPI", hers).find("MyRelics"), std::string::npos);
}

TEST_F(Characters, EachMailHasItsOwnExpiryAndIsClaimedOnce) {
    const Json box = load(ann, "getMail", "Zero");
    std::set<std::int64_t> expiries;
    for (const auto& [index, mail] : box["Mail"].members()) expiries.insert(mail["ItemValue"].asInt64());
    // With one mail the expiries would be distinct trivially, and with none the dereference of
    // begin() below would be undefined, so the test stops here.
    ASSERT_GT(box["listnumber"].asInt(), 1);
    EXPECT_EQ(std::ssize(expiries), box["listnumber"].asInt());
    EXPECT_GT(*expiries.begin(), server.now());

    // A mail is claimed by slot and expiry, which is why two mails in a box must not share an
    // expiry.
    const Json::Members claim{{"NickName", fmt::format("Zero/{}", *expiries.begin())}};
    EXPECT_FALSE(refuses(ann, "RemoveMail", claim));
    EXPECT_TRUE(refuses(ann, "RemoveMail", claim));
    // Bob's box is as full as ann's was, so her claim took nothing from him.
    EXPECT_EQ(load(bob, "getMail", "Zero")["listnumber"], box["listnumber"]);
}

TEST_F(Characters, ARatingListIsConsecutiveAndHoldsTheAsker) {
    // 5,000 is above every rival; each arena match is fought against a profile fetched first, and each win posted.
    int rating = 1000;
    // A win is worth at most 15, so each target is climbed to in steps. From 0 to 1,000 the inner
    // loop posts 66 wins up to 990, and the final post adds the last 10. Falling to 0 needs no
    // match.
    for (const int score : {0, 1000, 1800, 5000}) {
        for (; rating + 15 < score; rating += 15) {
            fetchOpponent(ann, "GPI");
            ASSERT_EQ(errorOf(ann, "AUTO_RATING", {{"AutoScore", rating + 15}, {"Number", "Zero"}}), "null");
        }
        if (rating < score) fetchOpponent(ann, "GPI");
        rating = score;
        ASSERT_EQ(errorOf(ann, "AUTO_RATING", {{"AutoScore", score}, {"Number", "Zero"}}), "null") << score;
        const Json::Array list = ann.event("getRating", {{"Kind", 2}, {"StringNumber", "Zero"}})["Rank"].items();
        ASSERT_EQ(list.size(), 10u);
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_EQ(list[i]["rank"].asInt(), list[i - 1]["rank"].asInt() + 1);
            EXPECT_LE(list[i]["AutoScore"].asInt(), list[i - 1]["AutoScore"].asInt());
        }
        // Searches by account ID through the projection; the assertion after it guards the
        // dereference of the iterator.
        const auto own = std::ranges::find(list, Json(ann.userId()), [](const Json& entry) { return entry["userId"]; });
        ASSERT_NE(own, list.end()) << score;
        EXPECT_EQ((*own)["AutoScore"], Json(score));
    }
}

// The tower table holds twelve shooting towers, then the six traps, which the deck editor never offers.
constexpr int kShootingTowers = 12;

TEST_F(Characters, EveryRivalCanBeFoughtWithADeckThatAPlayerCouldBuild) {
    const Json ranking = ann.event("GETSUNWI")["Rank"]["data"];
    std::set<int> jobs;
    for (const Json& entry : ranking.items()) {
        const Json rival =
            ann.event("getCharacter", {{"ID", entry["userId"]}, {"StringNumber", entry["Number"]}})["infolist"];
        const Json profile = ann.event("DGPI", {{"ID", entry["userId"]}, {"NickName", rival["NickName"]}});
        jobs.insert(profile["CharacterAttriBute"]["Job"].asInt());
        EXPECT_GT(profile["listnumber"].asInt(), 0);

        const Json& defence = profile["DefenceList"]["Defence"];
        const Json& cards = profile["ContentList"]["Content"]["PVPDeck"]["BatchValue"];
        EXPECT_GE(cards.size(), 3);
        for (const Json& card : cards.items()) {
            // The number after the slash runs through three tables in a row: 0 to 17 are towers,
            // 18 to 23 army units and 24 upwards monsters. Card number 20, for instance, is army
            // unit 2.
            const int number = splitInts(card.asString(), '/').at(1);
            const Json& level = number < 18   ? defence["Tower"]["Level"][number]
                                : number < 24 ? defence["Army"]["Level"][number - 18]
                                              : defence["Monster"]["Level"][number - 24];
            EXPECT_GT(level.asInt(), 0) << rival["NickName"].asString() << " plays " << card.asString();
            EXPECT_FALSE(number >= kShootingTowers && number < 18)
                << rival["NickName"].asString() << " plays the trap " << card.asString();
        }
    }
    // Between them the rivals cover the four jobs, and none has a job outside that range.
    EXPECT_EQ(jobs, std::set({1, 2, 3, 4}));
}

TEST_F(Characters, ASummaryHoldsToWhatPlayCanMake) {
    const auto post = [this](const std::string& summary) {
        return errorOf(ann, "Playerinfo", {{"General", summary}, {"NickName", "Zero"}, {"CharacterAttriBute", ""}});
    };
    // Level 5 is complete at 3766.25; the level has no top and the currencies stop at the top of the int range.
    for (const char* honest : {"1/1902/0/0", "5/3766/10/2", "5/0/0/0/", "9999/0/2147483647/2147483647"}) {
        EXPECT_EQ(post(honest), "null") << honest;
    }
    // Judged against the 9999 stored last, so 9998 is already too low. So is 20, whatever its
    // experience, which is why that limit is tried again below on a hero of level 1.
    const std::pair<const char*, const char*> refused[] = {
        {"9998/0/0/0", "LEVEL_TOO_LOW"},
        {"9999/-1/0/0", "EXPERIENCE_OUT_OF_RANGE"},
        {"10000/1060000000000/0/0", "MALFORMED"},
        {"20/29660/0/0", "LEVEL_TOO_LOW"},
        {"9999/0/-1/0", "CURRENCY_NEGATIVE"},
        {"9999/0/0/-5", "CURRENCY_NEGATIVE"},
        {"9999/0/2147483648/0", "MALFORMED"},
        {"9999/0.5/0/0", "MALFORMED"},
        {"9999/0/0", "MALFORMED"},
        {"9999//0/0", "MALFORMED"},
        {"9999/0/+1/0", "MALFORMED"},
        {"9999/0/0/0x10", "MALFORMED"},
    };
    for (const auto& [summary, word] : refused) {
        EXPECT_EQ(post(summary), fmt::format(R"({{"General":"{}"}})", word)) << summary;
    }
    // None of the refused summaries replaced any part of the last accepted one.
    EXPECT_EQ(ann.event("getPlayerinfo")["infolist"]["Zero"]["General"], Json("9999/0/2147483647/2147483647"));

    // A level's last point of experience, and one past it, on a fresh character.
    EXPECT_EQ(create(ann, "Newcomer").errorText(), "null");
    // The refused post has to come first: it leaves the hero at level 1, so the accepted one after
    // it differs by a single point of experience.
    EXPECT_NE(
        errorOf(ann, "Playerinfo", {{"General", "20/29660/0/0"}, {"NickName", "One"}, {"CharacterAttriBute", ""}}),
        "null");
    EXPECT_EQ(
        errorOf(ann, "Playerinfo", {{"General", "20/29659/0/0"}, {"NickName", "One"}, {"CharacterAttriBute", ""}}),
        "null");
    // A hero cannot be created at level 0 either.
    EXPECT_TRUE(
        ann.ask(BackendRequest::event("Playerinfo",
                                      {{"CharacterAttriBute", looks}, {"General", "0/0/0/0/"}, {"NickName", "Nobody"}}))
            .hasErrors());
}

TEST_F(Characters, ARatingRisesOnlyByTheMatchesTheServerSaw) {
    // An unrated hero of level 1 starts at 1,000; a win in the defence or simulated arena adds 15.
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1001), R"({"DefenceScore":"MORE_THAN_MATCHES_PLAYED"})");
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1000), "null");
    // One match lifts the ceiling to 1,000 + 15 = 1,015. The refused 1,016 does not use the match
    // up, and the accepted 1,015 does.
    fetchOpponent(ann);
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1016), R"({"DefenceScore":"MORE_THAN_MATCHES_PLAYED"})");
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1015), "null");
    EXPECT_NE(postRating("DEFENCE_RATING", "DefenceScore", 1016), "null");

    // Lost and refused posts leave the count growing, so the next honest post is taken.
    fetchOpponent(ann, "DGPI", 0);
    // A different place in the ranking, because a second fetch of the same rival would not count
    // as another match. The ceiling is then 1,015 + 2 × 15 = 1,045.
    fetchOpponent(ann, "DGPI", 1);
    EXPECT_NE(postRating("DEFENCE_RATING", "DefenceScore", 2147483647), "null");
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1045), "null");
    // The defence profiles began no match of the simulated arena, which is fought against a hero's profile.
    EXPECT_NE(postRating("AUTO_RATING", "AutoScore", 1001), "null");
    fetchOpponent(ann, "GPI");
    EXPECT_EQ(postRating("AUTO_RATING", "AutoScore", 1015), "null");
    // Another's fetches count for no one else, and a duel is counted only where the server relays it.
    fetchOpponent(bob, "GPI");
    EXPECT_NE(postRating("AUTO_RATING", "AutoScore", 1016), "null");
    EXPECT_NE(postRating("HAND_RATING", "HandScore", 1001), "null");
    // A score below the start is taken without any match, as only a rise has to be earned.
    EXPECT_EQ(postRating("HAND_RATING", "HandScore", 900), "null");
    EXPECT_EQ(ann.event("getRatingScore", {{"StringNumber", "Zero"}}),
              json(R"({"DefenceScore":1045,"AutoScore":1015,"HandScore":900})"));
}

TEST_F(Characters, NoFetchBeginsAMatchAgainstOneselfNorASecondAgainstOneOpponent) {
    const std::string refused = R"({"DefenceScore":"MORE_THAN_MATCHES_PLAYED"})";
    // Four hundred fetches of one's own hero in ten seconds would have been 6,000 points.
    for (int i = 0; i < 400; ++i) {
        ann.event(i % 2 == 0 ? "DGPI" : "GPI", {{"ID", ann.userId()}, {"NickName", "Ann"}});
        server.advance(0.025);
    }
    // 7,000 is the start of 1,000 plus those 6,000 points; the 1,001 after it shows that not even
    // one of the fetches counted.
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 7000), refused);
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1001), refused);
    EXPECT_NE(postRating("AUTO_RATING", "AutoScore", 1001), "null");

    // One opponent fetched again and again is one match, until the rating's next accepted post.
    for (int i = 0; i < 50; ++i) fetchOpponent(ann);
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1016), refused);
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1015), "null");
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1016), refused);
    // The accepted 1,015 made this rival count afresh, but the two fetches are again one match:
    // 1,030 is the ceiling, not 1,045.
    fetchOpponent(ann);
    fetchOpponent(ann);
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1031), refused);
    EXPECT_EQ(postRating("DEFENCE_RATING", "DefenceScore", 1030), "null");
}

TEST_F(Characters, AHighLevelStartsAtTheRatingTheGameGivesIt) {
    // Raised before any rating is posted, so the hero is still unrated. Its start is then 2,000
    // instead of the 1,000 of level 1, and no match is needed to post it.
    ann.event("Playerinfo", {{"General", "150/0/0/0"}, {"NickName", "Zero"}, {"CharacterAttriBute", ""}});
    EXPECT_EQ(postRating("AUTO_RATING", "AutoScore", 2001), R"({"AutoScore":"MORE_THAN_MATCHES_PLAYED"})");
    EXPECT_EQ(postRating("AUTO_RATING", "AutoScore", 2000), "null");
}

}  // namespace
}  // namespace hw
