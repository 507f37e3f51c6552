/*
 * Plays clients against a server held in the test's own process and checks what becomes of an
 * account from registration to the daily reset. The fixture lends the server and the logged-in
 * clients ann and bob; server.advance moves time on by seconds, so days pass without waiting. ask
 * returns one answer, while what the server sends unasked is collected with poll or takePushes.
 * Outages are played with setReachable, and the client polls during the outage, before the server
 * comes back.
 */
#include "server/server_test.hpp"

namespace hw {
namespace {

using Accounts = ServerTest;
using Ask = BackendRequest;

TEST_F(Accounts, RegistrationAndAuthentication) {
    TestClient eve(server);
    const BackendAnswer taken = eve.ask(Ask::registration("Ann", "other"));
    EXPECT_TRUE(taken.errorContains("TAKEN"));
    EXPECT_EQ(taken.newPlayer, false);
    EXPECT_TRUE(eve.ask(Ask::authentication("Ann", "other")).hasErrors());
    EXPECT_TRUE(eve.ask(Ask::authentication("Nobody", "other")).hasErrors());

    // The quote and the SQL have to be kept as plain text, and a login under the same name must
    // lead to the same userId.
    const BackendAnswer made = eve.ask(Ask::registration("Eve'; DROP TABLE accounts; --", "apple"));
    EXPECT_EQ(made.newPlayer, true);
    const BackendAnswer login = eve.ask(Ask::authentication("Eve'; DROP TABLE accounts; --", "apple"));
    EXPECT_EQ(login.userId, made.userId);
    // Compared whole, so the clock must not have moved yet; a first login gives 0 for both
    // lastLogin and INIT.
    EXPECT_EQ(login.scriptData,
              json(R"({"currentTime":1767600000000,"lastLogin":0,"INIT":0,"Location":"3/11","DisplayName":""})"));

    // npos means that the word is absent: Annland must be refused and Eden accepted.
    EXPECT_EQ(eve.event("DisplayChanage", {{"SetDisplayName", "Annland"}}).dump().find("Succes"), std::string::npos);
    EXPECT_NE(eve.event("DisplayChanage", {{"SetDisplayName", "Eden"}}).dump().find("Succes"), std::string::npos);
}

TEST_F(Accounts, NothingElseIsServedBeforeLogin) {
    TestClient stranger(server);
    // One client asks all five, so a refusal must not keep it from asking again.
    for (const Ask& request :
         {Ask::event("getVersion"), Ask::event("GPI", {{"ID", ann.userId()}, {"NickName", "Ann"}}),
          Ask::listTeams("Party"), Ask::matchmaking("ARENA", "x", 0), Ask::changeAccount("a", "b", "c")}) {
        EXPECT_TRUE(stranger.ask(request).errorContains("NOT_AUTHORISED")) << request.kind;
    }
}

TEST_F(Accounts, RequestsBehindALoginWaitForItAndKeepTheirOrder) {
    EmbeddedServer threaded({.passwordCost = 10});
    TestClient client(threaded);
    std::string order;
    const auto note = [&](char letter) {
        // A failed request leaves '!', so one served ahead of the login would give something like
        // "r!!a".
        return [&order, letter](const BackendAnswer& answer) { order += answer.hasErrors() ? '!' : letter; };
    };
    client.session.send(Ask::registration("Cy", "pw"), note('r'));
    client.session.send(Ask::authentication("Cy", "pw"), note('a'));
    client.session.send(Ask::event("getVersion"), note('v'));
    client.session.send(Ask::event("getPlayerinfo"), note('p'));
    client.pollUntil([&] { return order.size() == 4; });
    EXPECT_EQ(order, "ravp");
}

TEST_F(Accounts, TimeAwayCountsFromTheDisconnect) {
    {
        TestClient cy(server, {.userName = "Cy"});
        server.advance(500);
    }
    // Cy was online for 500 seconds first, so counting from the login would give 590 in place of
    // 90.
    server.advance(90);
    TestClient again(server);
    const Json data = again.ask(Ask::authentication("Cy", "open sesame")).scriptData;
    EXPECT_EQ(data["lastLogin"], Json(90));
    EXPECT_EQ(data["INIT"], Json(1));
}

TEST_F(Accounts, ASecondLoginEndsTheFirstForGood) {
    TestClient again(server, {.userName = "Ann"});
    ann.poll();
    EXPECT_EQ(ann.terminatedWith, "0");
    EXPECT_TRUE(refuses(ann, "getPlayerinfo"));
    EXPECT_FALSE(refuses(again, "getPlayerinfo"));
}

TEST_F(Accounts, ALoginElsewhereDuringAnOutageEndsTheResumingSession) {
    server.setReachable(false);
    ann.poll();
    server.setReachable(true);
    TestClient again(server, {.userName = "Ann"});
    EXPECT_TRUE(refuses(ann, "getPlayerinfo"));
    EXPECT_EQ(ann.terminatedWith, "0");
    // The old session's failed resume must not end the new one.
    again.poll();
    EXPECT_FALSE(again.terminatedWith);
}

TEST_F(Accounts, ATokenExpiresAWeekAfterItsSessionWasLastOnline) {
    // A week is 168 hours: 167.5 away still resumes, 168.5 does not.
    for (const auto& [hoursAway, resumed] : {std::pair{7 * 24 - 0.5, true}, {7 * 24 + 0.5, false}}) {
        TestClient cy(server, {.userName = "Cy"});
        // Counted from the login, 72 + 167.5 hours would already be too long.
        server.advance(3 * kDaySeconds);  // online all along
        server.setReachable(false);
        cy.poll();
        server.advance(hoursAway * 60 * 60);
        server.setReachable(true);
        EXPECT_EQ(refuses(cy, "getVersion"), !resumed) << hoursAway;
        EXPECT_EQ(cy.terminatedWith.has_value(), !resumed) << hoursAway;
    }
}

TEST_F(Accounts, ChangeKeepsTheUserId) {
    // Neither refusal may change anything, since the third call still relies on the old name and
    // password.
    EXPECT_TRUE(ann.ask(Ask::changeAccount("Anna", "wrong", "new")).hasErrors());
    EXPECT_TRUE(ann.ask(Ask::changeAccount("Bob", "open sesame", "new")).errorContains("TAKEN"));
    EXPECT_FALSE(ann.ask(Ask::changeAccount("Anna", "open sesame", "new")).hasErrors());
    TestClient other(server);
    EXPECT_TRUE(other.ask(Ask::authentication("Ann", "open sesame")).hasErrors());
    EXPECT_EQ(other.ask(Ask::authentication("Anna", "new")).userId, ann.userId());
}

TEST_F(Accounts, TheDailyResetCoversEveryCharacterOnce) {
    const Json spent = json(R"({"type":"DayilContent","Hunt":0,"War":0,"Hand":0,"Auto":0})");
    ann.event("Playerinfo", {{"CharacterAttriBute", json(R"({"type":"CharacterAttriBute"})")},
                             {"General", "1/0/0/0/"},
                             {"NickName", "Two"}});
    ann.event("setContent",
              {{"NickName", "Two"}, {"Stage", 4}, {"Wave", 9}, {"RaidDeck", ""}, {"PVPDeck", ""}, {"Dayil", spent}});
    ann.event("setMission", {{"NickName", "One"}, {"DailyMission", "-1/0/-1"}});
    ann.event("setReward", {{"NickName", "One"}, {"DayReward", "1/5"}, {"TimeReward", "1/1/0/0/0/0"}});
    ann.event("setReward", {{"NickName", "Zero"}, {"DayReward", "1/28"}, {"TimeReward", "0/0/0/0/0/0"}});
    // On the same day this must leave the spent counts as they are.
    ann.event("INIT_VALUE");
    EXPECT_EQ(load(ann, "getContent", "Two")["ContentList"]["Content"]["Dayil"], spent);

    server.advance(kDaySeconds);
    EXPECT_EQ(ann.takePushes("InitMessage").size(), 1u);
    ann.event("INIT_VALUE");
    // The daily counts are refilled while Wave and Stage stay.
    EXPECT_EQ(load(ann, "getContent", "Two")["ContentList"]["Content"],
              json(R"({"Wave":9,"Stage":4,"PVPDeck":{},"RaidDeck":{},
                       "Dayil":{"type":"DayilContent","Hunt":10,"War":3,"Hand":3,"Auto":5}})"));
    EXPECT_EQ(load(ann, "getMission", "One")["Mission"], Json("0/0/0"));
    // The first figure is cleared and the 5 stays; in the next check, 28 starts again from 0.
    EXPECT_EQ(load(ann, "getReward", "One")["Reward"], json(R"({"DayReward":"0/5","TimeReward":"0/0/0/0/0/0"})"));
    EXPECT_EQ(load(ann, "getReward", "Zero")["Reward"]["DayReward"], Json("0/0"));
}

TEST_F(Accounts, VersionNoticesCouponsAndShutdown) {
    EXPECT_EQ(ann.event("getVersion"),
              json(R"({"Version":1,"Status":0,"CurrentTime":"2026-01-05 08:00 UTC","StatusValue":"0/0"})"));
    const Json board = ann.event("getNotice");
    for (const char* list : {"Notice", "Event"}) {
        EXPECT_GT(board[list].size(), 0);
        // Three '>' part a line into four fields, the title first.
        for (const Json& line : board[list].items()) EXPECT_EQ(std::ranges::count(line.asString(), '>'), 3);
    }
    // Each game reads the notices in its own language alone.
    for (const auto& [language, title] : {std::pair{"English", "Playing together"}, {"Korean", "함께 하기"}}) {
        const Json lines = ann.event("getNotice", {{"Language", language}})["Notice"];
        EXPECT_TRUE(lines[0].asString().starts_with(std::string(title) + ">")) << lines[0].asString();
    }

    const auto redeem = [](TestClient& client, const char* code) {
        return client.event("getCoupon", {{"Coupon", code}})["Waht"];
    };
    // A leading space and small letters are accepted, and the next line shows that it counts as
    // the same code.
    EXPECT_EQ(redeem(ann, " hearthwall"), Json("x/GEM:50/GOLD:20000"));
    EXPECT_EQ(redeem(ann, "HEARTHWALL"), Json("AleadyUse"));
    // Use is counted for each account, so bob still gets the reward.
    EXPECT_EQ(redeem(bob, "HEARTHWALL"), Json("x/GEM:50/GOLD:20000"));
    EXPECT_EQ(redeem(ann, "OLDEMBERS"), Json("TimeOut"));
    EXPECT_EQ(redeem(ann, "guess"), Json("Notting"));

    server.announceShutdown(5);
    // bob asked for nothing; at(0) throws if the push did not reach him.
    EXPECT_EQ(bob.takePushes("QuitMessage").at(0).data["END"], Json(5));
}

}  // namespace
}  // namespace hw
