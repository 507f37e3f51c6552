#include "backend/loading_download.hpp"
#include "backend/local_keys.hpp"
#include "backend/login_script.hpp"
#include "backend/network_manager.hpp"
#include "backend/preview_job.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/services/device.hpp"
#include "platform/services/games_service.hpp"
#include "platform/storage/storage.hpp"
#include "server/context.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

class Login : public GameTest {
protected:
    void launchWithConsent() {
        player.launch();
        player.giveConsent();
    }
    static PushMessage& session() { return *scenes().findComponent<PushMessage>(); }
};

TEST_F(Login, ConsentNeedsEveryTickAndIsAskedOnce) {
    player.launch();
    player.click("Consent/Adverting");
    player.click("Consent/Confirm");
    EXPECT_TRUE(player.sees("Please agree to all three."));
    EXPECT_FALSE(advertisements().first.consent);
    player.click("Consent/Notification");
    player.click("Consent/Confirm");

    player.launch();
    EXPECT_FALSE(player.isShown("Consent"));
    EXPECT_TRUE(advertisements().second.consent);
}

TEST_F(Login, TypedAccountIsRegisteredRefusedAndPrefilled) {
    errors.allowRefusal("authenticate", "UNRECOGNISED");
    launchWithConsent();
    player.click("Entrance/Register");
    player.type("RegisterFields/Id/Input", "ann");
    player.type("RegisterFields/Password/Input", "secret");
    player.click("Entrance/Register");
    player.passVersionCheck();
    const std::string account = player.userId();
    EXPECT_FALSE(localSave().exists("MyPw"));

    player.launch();
    player.click("Entrance/LogIn");
    player.click("Entrance/LogIn");
    player.waitUntilShown("Version/Message");
    EXPECT_EQ(player.userId(), account);

    player.launch();
    player.logIn("ann", "wrong");
    player.waitToSee("code 002");
    EXPECT_EQ(session().ID, "");
}

TEST_F(Login, GamesServiceLogsInAutomaticallyUnlessThereIsAGuest) {
    launchWithConsent();
    gamesService().available = false;
    player.click("Entrance/GamesService");
    player.waitToSee("Could not sign in");
    player.click("Entrance/Automatic");

    player.launch();
    player.waitUntilShown("Version/Message");
    EXPECT_FALSE(session().Geust);

    localSave().save("GUEST", true);
    player.launch();
    player.click("GuestChange/Yes");
    EXPECT_FALSE(localSave().exists("GUEST"));
}

TEST_F(Login, OldVersionIsSentToTheStore) {
    launchWithConsent();
    storage().settings.version = 0;
    player.logInAsGuest();
    player.waitToSee("newer version");
    player.click("Version/Yes");
    EXPECT_EQ(device().lastOpenedLink(), storage().settings.storeAddress);
    EXPECT_TRUE(player.isShown("Entrance"));
}

TEST_F(Login, KingdomNameIsCheckedAndStartNeedsAHero) {
    player.server().seed({.userName = "Bob"});
    launchWithConsent();
    player.logInAsGuest();
    player.passVersionCheck();
    for (const auto& [name, notice] :
         {std::pair{"Oak", "4 to 8 characters"}, {"Oakenvale", "4 to 8 characters"}, {"Bobland", "Another player"}}) {
        player.nameKingdom(name);
        player.waitToSee(notice);
        EXPECT_TRUE(player.isShown("KingdomName")) << name;
    }
    player.nameKingdom("가나다라");
    player.waitUntilHidden("KingdomName");
    player.click("SelectCanvas/Start");
    EXPECT_TRUE(player.sees("No hero is selected."));
}

TEST_F(Login, FailedBundleCanBeTriedAgain) {
    launchWithConsent();
    const Ref<LoadingDownload> loader = scenes().findComponent<LoadingDownload>();
    loader->AssetBundleText += "\nmissing";
    player.logInAsGuest();
    player.waitUntilShown("Version/Message");
    player.click("Version/Yes");
    player.waitToSee("could not be loaded");
    EXPECT_FALSE(player.isShown("SelectCanvas/Start"));

    loader->BundleList.back() = loader->BundleList.front();
    player.click("Bundles/Retry");
    player.waitUntilShown("SelectCanvas/Start");
}

TEST_F(Login, LinkedGuestComesBackThroughTheGamesService) {
    player.startAsNewHero(Job::Archer);
    const std::string account = player.userId();
    player.openMenu("Settings");
    player.click("SettingWindow/Link");
    player.waitToSee("Linked.");

    player.launch();
    player.click("Entrance/Guest");
    EXPECT_TRUE(player.sees("linked to a PlayGame account"));
    player.click("Entrance/GamesService");
    player.passVersionCheck();
    EXPECT_EQ(player.userId(), account);
    EXPECT_EQ(session().NickName, "Rowan");
}

TEST_F(Login, SecondLoginElsewhereEndsTheGame) {
    errors.allowRefusal("leaveTeam", "LOST");  // the world chat that the ended game leaves
    player.startAs({.userName = "Ann"});
    TestClient elsewhere(player.server(), {.userName = "Ann"});
    player.waitUntil([] { return world().quitting(); });
}

TEST_F(Login, ASessionTakenOverElsewhereIsToldBeforeTheGameEnds) {
    errors.allowRefusal("leaveTeam", "LOST");
    player.startAs({.userName = "Ann"});
    // What the server tells a link whose session another link has resumed with a copy of its token.
    player.server().perform([account = player.userId()](server::Context& context) {
        context.presence.push(account, "sessionTerminated", {{"authToken", "0"}, {"reason", "RESUMED"}});
    });
    player.waitToSee("Another device took over this session");
    player.shot("session-taken-over");
    EXPECT_FALSE(world().quitting());
    player.waitUntil([] { return world().quitting(); });
}

TEST_F(Login, ClassPreviewCastsEverySpellOfEveryJob) {
    launchWithConsent();
    player.logInAsGuest();
    player.passVersionCheck();
    player.nameKingdom("Emberton");
    player.click("SelectCanvas/Create");
    for (int job = 1; job <= 4; ++job) {
        player.click(fmt::format("CreateCanvas/J{}", job));
        player.click("Calling/About/Spells");
        for (int spell = 0; spell < PreviewJob::kMostSpells; ++spell) {
            const std::string before = player.reads("SpellPreview/About");
            player.click(fmt::format("SpellPreview/Spell{}", spell));
            EXPECT_EQ(player.reads("SpellPreview/About") == before, spell == 0);
            player.wait(0.9s);
            if (spell == 2) player.shot(fmt::format("class-preview-{}", job));
            player.wait(2s);
        }
        EXPECT_EQ(player.flaws(), "");
        player.click("SpellPreview/Back");
    }
}

TEST_F(Login, ScreensFitInBothLanguages) {
    for (const Language language : {Language::English, Language::Korean}) {
        GamePlayer newcomer;
        newcomer.language = language;
        const auto inspect = [&](const std::string& screen) {
            newcomer.wait(0.5s);
            EXPECT_EQ(newcomer.flaws(), "") << screen;
            newcomer.shot(fmt::format("login-{}-{}", screen, languageName(language)));
        };
        newcomer.launch();
        inspect("consent");
        newcomer.giveConsent();
        newcomer.wait(3s);
        inspect("title");
        newcomer.click("Entrance/Register");
        inspect("register");
        newcomer.click("Entrance/Guest");
        inspect("guest");
        newcomer.click("GuestWarning/Yes");
        newcomer.passVersionCheck();
        inspect("kingdom");
        newcomer.nameKingdom("Emberton");
        newcomer.createHero(Job::Wizard, "Rowan");
        newcomer.wait(2s);
        inspect("select");
        newcomer.click("SelectCanvas/Start");
        inspect("loading");
    }
}

TEST(LocalKeys, MissionProgressNeverTakesAnotherKey) {
    EXPECT_EQ(LocalKey::missions("Rowan"), "Rowan");
    for (const char* nickname : {"BGM", "GUEST", "ZeroAdReward", "AnnTutorial"})
        EXPECT_NE(LocalKey::missions(nickname), nickname);
}

}  // namespace
}  // namespace hw
