#include "platform/scene/time.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/services/device.hpp"
#include "platform/services/games_service.hpp"
#include "platform/services/push_service.hpp"
#include "platform/storage/localization.hpp"
#include "support/test_player.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

class DeviceServices : public WorldTest {
protected:
    DeviceServices() {
        ads.initialise("application");
        // Both units write the same words, so a test tells them apart by showing one at a time.
        for (AdUnit* unit : {&ads.rewardedVideo, &ads.interstitial}) {
            unit->failedToLoad.listen(&receiver, [this] { heard += "failed "; });
            unit->rewarded.listen(&receiver, [this] { heard += "rewarded "; });
            unit->closed.listen(&receiver, [this] { heard += "closed "; });
        }
    }

    void loadAndShow(AdUnit& unit) {
        unit.request("unit");
        // A request is not fulfilled at once, so a frame has to pass before the unit can be shown.
        EXPECT_FALSE(unit.isLoaded());
        runFrames();
        unit.show();
        // Leaves the advertisement 1.5 seconds old, and the waits in the tests add to that.
        runSeconds(1.5f);
    }

    // The base class is complete before members are initialised, so the world exists when this
    // reference is bound.
    Advertisements& ads = advertisements();
    TestPlayer player;
    Tracked receiver;
    std::string heard;
};

TEST_F(DeviceServices, OnlyAVideoWatchedToItsEndRewards) {
    // Game time stands still for the whole test, so the advertisements must count real time to
    // close.
    Time::setScale(0);
    loadAndShow(ads.rewardedVideo);
    EXPECT_EQ(player.reads("Advertisement/Bar/Label"), "4");
    EXPECT_EQ(player.flaws(), "");
    player.shot("advertisement");
    runSeconds(Advertisements::kSeconds);
    // Reading with exchange empties the record, so each part of the test starts afresh.
    EXPECT_EQ(std::exchange(heard, ""), "rewarded closed ");

    loadAndShow(ads.rewardedVideo);
    // A skipped video closes without a reward, and the interstitial below gives none even when it
    // runs to its end.
    player.click("Advertisement/Skip");
    runSeconds(Advertisements::kSeconds);
    EXPECT_EQ(std::exchange(heard, ""), "closed ");

    loadAndShow(ads.interstitial);
    runSeconds(Advertisements::kSeconds);
    EXPECT_EQ(std::exchange(heard, ""), "closed ");

    // It closes when its time is up, and not later.
    loadAndShow(ads.interstitial);
    // With the 1.5 seconds from loadAndShow this stops 0.1 short of the full time, and the next
    // 0.2 go 0.1 beyond it.
    runSeconds(Advertisements::kSeconds - 1.6f);
    EXPECT_EQ(heard, "");
    runSeconds(0.2f);
    EXPECT_EQ(std::exchange(heard, ""), "closed ");

    ads.rewardedVideo.request("");
    runFrames();
    EXPECT_EQ(std::exchange(heard, ""), "failed ") << "a unit without a name";

    // With nothing to load the request fails, and showing the empty unit adds no second event.
    ads.first.available = false;
    loadAndShow(ads.rewardedVideo);
    EXPECT_EQ(heard, "failed ");
}

TEST_F(DeviceServices, TheSecondNetworkAlwaysGivesAResult) {
    std::vector<AdResult> results;
    const auto show = [&] {
        ads.showPlacement("rewardedVideo", {&receiver, [&](AdResult r) { results.push_back(r); }});
    };
    show();
    // The second call comes while the first advertisement is up and fails. Its result is still
    // held back until a frame runs, so the list is empty here.
    show();
    EXPECT_TRUE(results.empty());
    runSeconds(Advertisements::kSeconds + 1);
    show();
    runSeconds(1);
    player.press("Escape");
    runFrames(2);
    // Results stand in the order they came: the refused second call first, then the first call,
    // which ran its time, then the third, ended by Escape.
    EXPECT_EQ(results, (std::vector{AdResult::Failed, AdResult::Finished, AdResult::Skipped}));
}

TEST_F(DeviceServices, SigningInAgainGivesTheSameProfile) {
    GamesService& games = gamesService();
    games.onSignInSucceeded = {&receiver, [&] { heard += games.profile().id + games.profile().userName; }};
    games.onSignInFailed = {&receiver, [&] { heard = "failed"; }};
    const auto signIn = [&] {
        // Signing out first makes each call a fresh sign-in, so equal results mean that the
        // profile itself is lasting.
        games.signOut();
        games.signIn();
        EXPECT_EQ(heard, "");
        runFrames();
        return std::exchange(heard, "");
    };
    const std::string first = signIn();
    EXPECT_NE(first, "");
    EXPECT_EQ(signIn(), first);

    games.available = false;
    EXPECT_EQ(signIn(), "failed");
    // A failed sign-in must also leave the service signed out, although the earlier ones
    // succeeded.
    EXPECT_FALSE(games.isInitialised());
}

TEST_F(DeviceServices, TheScreensShowBestScoresAndAchievements) {
    GamesService& games = gamesService();
    games.reportScore("Power", 12500);
    // The lower score comes last and must not replace the best one, so the screen shows 12,500.
    games.reportScore("Power", 900);
    games.unlockAchievement("LEVEL 5");
    // Each screen is checked in both languages, and the language is part of the picture's name so
    // that the second pass does not overwrite the first.
    for (const Language language : {Language::Korean, Language::English}) {
        world().system<Localization>().setLanguage(language);
        games.showLeaderboards();
        runSeconds(0.5f);
        EXPECT_EQ(player.reads("Leaderboards/Power/Score"), "12,500");
        EXPECT_EQ(player.flaws(), "");
        player.shot("leaderboards-" + languageName(language));
        player.click("Leaderboards/Close");

        games.showAchievements();
        runSeconds(0.5f);
        // The expected word is looked up with term, so it follows the language set above.
        EXPECT_EQ(player.reads("Level5/Unlocked/State"), term("Device.Unlocked"));
        EXPECT_EQ(player.reads("Level10/Locked/State"), term("Device.Locked"));
        EXPECT_EQ(player.flaws(), "");
        player.shot("achievements-" + languageName(language));
    }
}

TEST_F(DeviceServices, PushesComeLaterAndHideTheDeviceId) {
    std::string token;
    pushService().subscribe({&receiver, [&](std::string given) { token = given; }},
                            {&receiver, [&](std::string sender) { heard += sender; }});
    pushService().deliver("mail");
    // Neither the token nor the message arrives during the call itself.
    EXPECT_EQ(token + heard, "");
    runFrames();
    EXPECT_EQ(heard, "mail");
    EXPECT_NE(token, "");
    // The token may not contain the device's id, which would give the id away to whoever receives
    // the token.
    EXPECT_EQ(token.find(device().id()), std::string::npos);
    const std::string first = std::exchange(token, "");
    // Clearing the token first proves that the second subscription delivers it anew.
    pushService().subscribe({&receiver, [&](std::string given) { token = given; }}, {});
    runFrames();
    EXPECT_EQ(token, first) << "a device keeps its token";
}

TEST_F(DeviceServices, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(device().openLink("https://hearthwall.example/a?b=1&c"));
    // Refused are another scheme, text shaped like a command option, a bare word, addresses with a
    // blank or a line break inside, and empty text.
    for (const char* address : {"file:///etc/passwd", "--help", "NoLink", "http://a b", "http://a\nb", ""}) {
        EXPECT_FALSE(device().openLink(address)) << address;
    }
    // The refused ones leave the record of the last opened link as it was.
    EXPECT_EQ(device().lastOpenedLink(), "https://hearthwall.example/a?b=1&c");
}

}  // namespace
}  // namespace hw
