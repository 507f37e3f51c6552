/*
 * Walks a player from the first launch through consent, login or registration, version check,
 * kingdom name and hero selection, and checks what each step says when it refuses. A relaunch of
 * the same player shows what was kept on the device, while a new GamePlayer starts with nothing
 * kept. Refusals are brought about on the server, by seeding accounts, recording failed logins,
 * filling its disk or limiting registrations, and then read from the screen in English and Korean.
 * Most tests use the server that comes with the player; those about limits for everyone start a
 * server process and connect to it. Disks, folders, servers and connectors are declared before the
 * player who uses them, so that they outlive the player.
 */
#include <csignal>

#include "backend/loading_download.hpp"
#include "backend/local_keys.hpp"
#include "backend/login_script.hpp"
#include "backend/network_manager.hpp"
#include "backend/preview_job.hpp"
#include "backend/push_message.hpp"
#include "core/gamemanger.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/services/advertisements.hpp"
#include "platform/services/device.hpp"
#include "platform/services/games_service.hpp"
#include "platform/storage/storage.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "server/context.hpp"
#include "support/full_disk.hpp"
#include "support/game/game_test.hpp"
#include "support/guesser.hpp"
#include "support/patient_connector.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

class Login : public GameTest {
protected:
    // Consent comes before everything else on a first launch, so tests about later screens begin
    // here. A second launch of the same player needs only player.launch().
    void launchWithConsent() {
        player.launch();
        player.giveConsent();
    }
    // Looked up afresh on each call, because a launch builds the scenes again and a reference kept
    // from before would be to the old one. It must not be called before a launch, since the result
    // is dereferenced unchecked.
    static PushMessage& session() { return *scenes().findComponent<PushMessage>(); }
};

TEST_F(Login, ConsentNeedsEveryTickAndIsAskedOnce) {
    player.launch();
    for (const char* row : {"Adverting", "Notification", "Analytics"})
        EXPECT_TRUE(player.reads(fmt::format("Consent/Items/{}/Label", row)).ends_with("(required)")) << row;
    // Until every box is ticked, the button is greyed and says what it waits for.
    player.click("Consent/Adverting");
    EXPECT_FALSE(player.canClick("Consent/Confirm"));
    EXPECT_EQ(player.reads("Consent/Confirm"), "Please agree to all three.");
    // Compares the height of each glyph with that of the first, so a label that wraps onto a
    // second line fails. With no glyphs at all the check would pass, which is why the text itself
    // is compared before it.
    const TextLayout& reason = player.find("Consent/Confirm/Label")->get<Text>()->layout();
    EXPECT_TRUE(std::ranges::all_of(reason.glyphs, [&](const auto& glyph) {
        return glyph.pen.y == reason.glyphs[0].pen.y;
    })) << "the reason reads on one line";
    EXPECT_EQ(player.flaws(), "");
    // Ticking a box is not yet consent: the advertisement service must not hear of it before
    // Confirm is pressed.
    EXPECT_FALSE(advertisements().first.consent);
    player.click("Consent/Notification");
    EXPECT_EQ(player.reads("Consent/Confirm"), "Agree and continue");
    player.click("Consent/Confirm");

    // The answer is kept on the device, so the second launch skips the question and still has to
    // hand the consent on to the advertisements.
    player.launch();
    EXPECT_FALSE(player.isShown("Consent"));
    EXPECT_TRUE(advertisements().second.consent);
}

TEST_F(Login, TypedAccountIsRegisteredRefusedAndPrefilled) {
    errors.allowRefusal("authenticate", "UNRECOGNISED");
    launchWithConsent();
    // The first click on Register opens its fields and the second sends them. LogIn works the same
    // way below.
    player.click("Entrance/Register");
    player.type("RegisterFields/Id/Input", "ann");
    player.type("RegisterFields/Password/Input", "secret42");
    player.click("Entrance/Register");
    player.passVersionCheck();
    const std::string account = player.userId();
    // The password must not lie in the local save under this key, although the next launch can log
    // in without typing it.
    EXPECT_FALSE(localSave().exists("MyPw"));

    player.launch();
    // Nothing is typed between the two clicks, so reaching the version message proves that both
    // fields were filled in from what was kept. The same user id shows that no second account was
    // made.
    player.click("Entrance/LogIn");
    player.click("Entrance/LogIn");
    player.waitUntilShown("Version/Message");
    EXPECT_EQ(player.userId(), account);

    player.launch();
    player.logIn("ann", "wrong");
    player.waitToSee("The id or the password is wrong.");
    // The refused login must not leave its id in the session, or later steps would take the player
    // for logged in.
    EXPECT_EQ(session().ID, "");
}

// What the server refused is typed afresh: the id stays, the password goes from the field and from what the next
// start fills in. A filled field takes the focus with its text selected, so typing over it replaces it, and the
// registration starts from empty fields.
TEST_F(Login, ARefusedPasswordIsTypedAfreshAndTypingReplacesWhatIsFilledIn) {
    errors.allowRefusal("authenticate", "UNRECOGNISED");
    // Seeded without a password of its own, the account takes "open sesame", which the test types
    // at the end.
    player.server().seed({.userName = "ann"});
    launchWithConsent();
    player.logIn("ann", "hangul01");
    player.waitToSee("The id or the password is wrong.");
    EXPECT_EQ(player.reads("LoginFields/Id/Input"), "ann");
    EXPECT_EQ(player.reads("LoginFields/Password/Input"), "");

    // Checks the other half of the refusal: not only the field on the screen is emptied, but also
    // what a later launch fills in. The id has to stay in both.
    player.launch();
    player.click("Entrance/LogIn");
    EXPECT_EQ(player.reads("LoginFields/Id/Input"), "ann");
    EXPECT_EQ(player.reads("LoginFields/Password/Input"), "") << "a refused password is not filled in again";
    player.click("LoginFields/Id/Input");
    player.press("End");  // a key that moves the caret gives up the selection, and typing then adds
    input().push({.kind = InputEvent::Kind::Text, .text = "a"});
    player.wait(0.1s);
    EXPECT_EQ(player.reads("LoginFields/Id/Input"), "anna");
    // Leaves the id field and comes back, so that it takes the focus anew and selects its text
    // again. Without this the caret would stay at the end and "ann" would be added to "anna".
    player.click("LoginFields/Password/Input");
    player.click("LoginFields/Id/Input");
    input().push({.kind = InputEvent::Kind::Text, .text = "ann"});
    player.wait(0.1s);
    EXPECT_EQ(player.reads("LoginFields/Id/Input"), "ann") << "typed over the selected text, it replaces it";
    player.click("LoginFields/Password/Input");
    input().push({.kind = InputEvent::Kind::Text, .text = "open sesame"});
    player.click("Entrance/LogIn");
    player.waitUntilShown("Version/Message");

    player.launch();
    player.click("Entrance/LogIn");
    EXPECT_EQ(player.reads("LoginFields/Password/Input"), "open sesame");
    // Changing to the registration must not carry the kept login over, and changing back must not
    // have lost it.
    player.click("Entrance/Register");
    for (const char* field : {"RegisterFields/Id/Input", "RegisterFields/Password/Input"})
        EXPECT_EQ(player.reads(field), "") << field;
    player.click("Entrance/LogIn");
    EXPECT_EQ(player.reads("LoginFields/Id/Input"), "ann") << "the login fills in what it keeps again";
}

// A new account needs both fields and a password of eight characters, and the Register button says so before it is
// pressed; Return in a field is refused with the same words and sends nothing. An account made before the rule still
// logs in with its short password.
TEST_F(Login, ANewAccountNeedsAPasswordOfEightCharactersInBothLanguages) {
    for (const Language language : {Language::English, Language::Korean}) {
        // A player of its own for each language, since the language is set before the launch and
        // consent is asked only once per player.
        GamePlayer ann;
        ann.language = language;
        ann.server().seed({.userName = "old", .password = "ab"});
        ann.launch();
        ann.giveConsent();
        ann.click("Entrance/Register");
        const bool english = language == Language::English;
        const char* const fillBoth = english ? "Enter an id and a password" : "아이디와 비밀번호를 입력하세요";
        const char* const tooShort = english ? "Password: 8+ characters" : "비밀번호 8자 이상";
        // A missing field is told before a short password: an empty id with a long password still
        // gives the first reason. The Korean password has 7 characters but 21 bytes in UTF-8, so a
        // count of bytes would wrongly let it pass. Seven digits are refused and eight accepted,
        // which fixes the limit from both sides. A null reason stands for an enabled button.
        const struct {
            const char* id;
            const char* password;
            const char* reason;
        } cases[]{{"", "", fillBoth},
                  {"ann", "", fillBoth},
                  {"", "long enough", fillBoth},
                  {"ann", "ab", tooShort},
                  {"ann", "성벽의비밀번호", tooShort},  // counted in characters, not bytes
                  {"ann", "1234567", tooShort},
                  {"ann", "12345678", nullptr}};
        for (const auto& [id, password, reason] : cases) {
            // Sets the text directly, so that the fields hold exactly the pair under test, empty
            // ones included, whatever the previous case left in them.
            ann.find("RegisterFields/Id/Input")->get<InputField>()->setText(id);
            ann.find("RegisterFields/Password/Input")->get<InputField>()->setText(password);
            ann.wait(0.1s);
            EXPECT_EQ(ann.canClick("Entrance/Register"), !reason) << id << " " << password;
            EXPECT_EQ(ann.reads("Entrance/Register"), reason ? reason : (english ? "Register" : "회원가입"))
                << id << " " << password;
        }
        ann.type("RegisterFields/Password/Input", "ab");
        EXPECT_EQ(ann.flaws(), "");
        ann.shot(fmt::format("register-short-password-{}", languageName(language)));
        // Empties the record before Return is pressed, so that a registration found afterwards can
        // only come from that key press.
        ann.server().takeSent();
        ann.press("Return");
        ann.waitToSee(tooShort);
        // The refusal is on the screen already; the extra second gives a message that should not
        // exist the time to be sent.
        ann.wait(1s);
        for (const std::string& sent : ann.server().takeSent())
            EXPECT_EQ(sent.find("register"), std::string::npos) << "a short password is never sent: " << sent;

        ann.click("Entrance/LogIn");
        ann.type("LoginFields/Id/Input", "old");
        ann.type("LoginFields/Password/Input", "ab");
        EXPECT_TRUE(ann.canClick("Entrance/LogIn")) << "a login takes the password of an account that exists";
        ann.click("Entrance/LogIn");
        ann.waitUntilShown("Version/Message");
        EXPECT_NE(ann.userId(), "");
    }
}

// The title screen's link opens the game's page, and says so when the system cannot open it.
TEST_F(Login, TheTitleScreensLinkOpensTheGamesPage) {
    launchWithConsent();
    player.click("TitleScreen/Website");
    EXPECT_EQ(device().lastOpenedLink(), "https://hearthwall.example");
    player.waitToSee("The game's page opens in your browser.");
}

// The server does not tell a wrong id from a wrong password; a registration whose id is taken says so.
TEST_F(Login, AWrongPasswordAndATakenIdAreToldInBothLanguages) {
    errors.allowRefusal("authenticate", "UNRECOGNISED");
    errors.allowRefusal("register", "TAKEN");
    for (const auto& [language, wrong, taken] :
         {std::tuple{Language::English, "The id or the password is wrong.", "That id is taken."},
          {Language::Korean, "아이디 또는 비밀번호가 올바르지 않습니다.", "이미 사용 중인 아이디입니다."}}) {
        GamePlayer ann;
        ann.language = language;
        ann.server().seed({.userName = "ann"});
        ann.launch();
        ann.giveConsent();
        // A wrong password here, as the seeded account has another. Used again for the
        // registration below, it is long enough to pass the game's own check, so the refusal comes
        // from the server and concerns the id.
        ann.logIn("ann", "violet gate 42");
        ann.waitToSee(wrong);
        EXPECT_EQ(ann.flaws(), "");
        ann.shot(fmt::format("login-wrong-{}", languageName(language)));

        ann.click("Entrance/Register");
        ann.type("RegisterFields/Id/Input", "ann");
        ann.type("RegisterFields/Password/Input", "violet gate 42");
        ann.click("Entrance/Register");
        ann.waitToSee(taken);
        // The specific words replace the general failure notice with its error code; both must not
        // appear together.
        EXPECT_FALSE(ann.sees(language == Language::English ? "code 002" : "오류코드"));
        EXPECT_EQ(ann.userId(), "");
    }
}

// A login writes its token, which a full disk does not take: the player is told why, and the game asks again only
// when the player does.
TEST_F(Login, ALoginOnAFullDiskIsToldInBothLanguagesAndNotRepeated) {
    errors.allowRefusal("authenticate", "CANNOT_SAVE");
    for (const auto& [language, words] : {std::pair{Language::English, "The server cannot save right now."},
                                          {Language::Korean, "서버가 지금은 저장할"}}) {
        // Declared before the player, the disk is destroyed after the player, whose server still
        // has its file there.
        FullDisk disk;
        GamePlayer ann;  // its server's file on that disk
        ann.language = language;
        ann.server().seed({.userName = "ann"});
        ann.launch();
        ann.giveConsent();
        // The account is seeded and the game launched while there is room. Filling the disk any
        // earlier would make those steps fail in place of the login.
        disk.fill();
        ann.server().takeSent();
        ann.logIn("ann", "open sesame");
        ann.waitToSee(words);
        EXPECT_FALSE(ann.sees(language == Language::English ? "code 002" : "오류코드"));
        ann.wait(3s);
        const List<std::string> sent = ann.server().takeSent();
        // Exactly one request in the time up to the notice and the three seconds after it. A game
        // that retried by itself would load a server that cannot save anyway.
        EXPECT_EQ(
            std::ranges::count_if(sent, [](const std::string& each) { return containsText(each, "authenticate"); }), 1);
        EXPECT_EQ(ann.userId(), "");
        EXPECT_TRUE(ann.isShown("Entrance/LogIn"));
        errors.take();
    }
}

// After five free failures a pause starts at a second and doubles with each failure; twenty pause the account.
TEST_F(Login, PausedLoginSaysHowLongToWaitInBothLanguages) {
    errors.allowRefusal("authenticate", "TOO_MANY_ATTEMPTS");
    // The sixth failure pauses for 1 s, the seventh for 2, the eighth for 4 and the ninth for 8.
    // Four more double it to 128 s, which is told in minutes and rounded up: 2 min 8 s becomes 3,
    // so that a player who waits that long is not refused again.
    for (const auto& [language, failures, notice] : {std::tuple{Language::English, 9, "Try again in 8 s."},
                                                     {Language::Korean, 13, "3분 후에 다시 시도해주세요"}}) {
        GamePlayer ann;
        ann.language = language;
        ann.server().seed({.userName = "ann"});
        ann.server().perform([failures](server::Context& context) {
            // Records the failures on the server itself, which is quicker than typing them and
            // keeps all of them at practically the same moment.
            for (int i = 0; i < failures; ++i) context.logins.failed("", "ann", context.now());
        });
        ann.launch();
        ann.giveConsent();
        // This is the right password, and it is refused all the same while the pause lasts.
        ann.logIn("ann", "open sesame");
        ann.waitToSee(notice);
        EXPECT_FALSE(ann.sees(language == Language::English ? "code 002" : "오류코드"));
        ann.wait(0.5s);
        EXPECT_EQ(ann.flaws(), "");
        ann.shot(fmt::format("login-paused-{}", languageName(language)));
        EXPECT_EQ(ann.userId(), "");
        if (language == Language::English) {
            // Outlasts the 8 s pause. The attempt refused during the pause must not have
            // lengthened it: doubled to 16 s, it would still hold here.
            ann.wait(9s);
            ann.logIn("ann", "open sesame");
            ann.waitUntilShown("Version/Message");
        }
    }
}

/// A newcomer who asks the shared server for the account "ann" from the title screen.
void asksToRegister(GamePlayer& ann, PatientConnector& connector, Language language) {
    ann.language = language;
    ann.connector = &connector;
    ann.launch();
    ann.giveConsent();
    ann.click("Entrance/Register");
    ann.type("RegisterFields/Id/Input", "ann");
    ann.type("RegisterFields/Password/Input", "secret42");
    ann.click("Entrance/Register");
}

TEST(LoginOnTheSharedServer, RefusedRegistrationSaysHowLongToWaitInBothLanguages) {
    // Writing to a pipe or socket whose other end has closed raises SIGPIPE, which by default
    // would end the whole test program. Ignored, it turns into an ordinary write error.
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    // Registrations from everyone are one in 1,000 s here, and a stranger has just taken the one.
    ServerProcess server(
        home.path(), 0,
        R"({"admission": {"allowances": {"registrations": {"everyone": {"most": 1, "perSecond": 0.001}}}}})");
    // Port 0 means that the server did not come up. The call to kill is evaluated only when the
    // assertion fails, so a running server is not stopped by it.
    ASSERT_NE(server.address().port, 0) << server.kill();
    // The stranger connects from another loopback address than the player, which shows that the
    // limit for everyone counts them together.
    EXPECT_FALSE(Guesser(server.address(), "127.0.3.1")
                     .ask("register", {{"userName", "Eve"}, {"password", "pw"}, {"displayName", ""}})
                     .has("errors"));
    for (const auto& [language, notice] : {std::pair{Language::English, "Too many new accounts just now. Try again in"},
                                           {Language::Korean, "가입 요청이 너무 많습니다."}}) {
        // Without the Login fixture there is no watch for errors, so each round makes its own and
        // makes it before the player.
        ErrorWatch errors;
        errors.allowRefusal("register", "TOO_MANY_ATTEMPTS");
        PatientConnector connector(server.address(), home.file("known_servers"));
        GamePlayer ann;
        asksToRegister(ann, connector, language);
        ann.waitToSee(notice);
        // The next registration is up to 1,000 s away, more than 16 minutes, so the wait is told
        // in minutes and not in seconds.
        EXPECT_TRUE(ann.sees(language == Language::English ? "min." : "분 후에"));
        EXPECT_FALSE(ann.sees(language == Language::English ? "code 000" : "오류코드"));
        ann.shot(fmt::format("registration-paused-{}", languageName(language)));
        EXPECT_EQ(ann.userId(), "");
    }
}

TEST(LoginOnTheSharedServer, ARegistrationOnAServerThatTakesNoNewAccountsSaysSoInBothLanguages) {
    std::signal(SIGPIPE, SIG_IGN);
    const TemporaryFolder home;
    // Less than an empty database takes, so that the server takes no new account from the start.
    ServerProcess server(home.path(), 0, R"({"accountsMegabytes": 0.01})");
    ASSERT_NE(server.address().port, 0) << server.kill();
    // The refusal gives no time to wait, unlike the one for too many registrations, so the words
    // differ too. Both rounds use the same server, as its state does not change between them.
    for (const auto& [language, notice] : {std::pair{Language::English, "This server takes no new accounts for now."},
                                           {Language::Korean, "이 서버는 지금 새 계정을 받지 않습니다."}}) {
        ErrorWatch errors;
        errors.allowRefusal("register", "CLOSED");
        PatientConnector connector(server.address(), home.file("known_servers"));
        GamePlayer ann;
        asksToRegister(ann, connector, language);
        ann.waitToSee(notice);
        EXPECT_FALSE(ann.sees(language == Language::English ? "code 000" : "오류코드"));
        ann.shot(fmt::format("registration-closed-{}", languageName(language)));
        EXPECT_EQ(ann.userId(), "");
    }
}

TEST_F(Login, GamesServiceLogsInAutomaticallyUnlessThereIsAGuest) {
    launchWithConsent();
    // Makes the sign-in fail once, to see that the failure is told and that the player stays on
    // the title screen, where the next click is made.
    gamesService().available = false;
    player.click("Entrance/GamesService");
    player.waitToSee("Could not sign in");
    player.click("Entrance/Automatic");

    player.launch();
    // No way in has been clicked since the launch, so only the automatic login can have led to the
    // version message.
    player.waitUntilShown("Version/Message");
    EXPECT_FALSE(session().Geust);

    // With a guest kept on the device, an automatic login would pass over that account without a
    // word. The game has to ask first, and only the Yes removes the mark.
    localSave().save("GUEST", true);
    player.launch();
    player.click("GuestChange/Yes");
    EXPECT_FALSE(localSave().exists("GUEST"));
}

TEST_F(Login, OldVersionIsSentToTheStore) {
    launchWithConsent();
    // The version that the storage publishes no longer matches the game's own. It must be changed
    // before the login, because the check follows directly on it.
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
    // A name of the wrong length greys OK, which says why, from an empty field on.
    for (const char* name : {"", "Oak", "Oakenvale"}) {
        player.type("KingdomName/Input", name);
        player.wait(0.1s);
        EXPECT_FALSE(player.canClick("KingdomName/Confirm")) << name;
        EXPECT_EQ(player.reads("KingdomName/Confirm"), "A kingdom's name has 4 to 8 characters.") << name;
    }
    // Both names have seven characters and so pass the check of length; it is the server that
    // refuses them. The second differs by a digit 1 in place of the letter l, so comparing the
    // exact text would not be enough.
    for (const auto& [name, notice] :
         {std::pair{"Bobland", "Another player"}, {"Bob1and", "Another player"}}) {  // a look-alike of his
        player.nameKingdom(name);
        player.waitToSee(notice);
        EXPECT_TRUE(player.isShown("KingdomName")) << name;
    }
    // Four characters but twelve bytes in UTF-8: accepted only if the length is counted in
    // characters.
    player.nameKingdom("가나다라");
    player.waitUntilHidden("KingdomName");
    // Play is greyed while there is no hero, and says so.
    EXPECT_FALSE(player.canClick("SelectCanvas/Start"));
    EXPECT_EQ(player.reads("SelectCanvas/Start"), "No hero is selected.");
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Login, FailedBundleCanBeTriedAgain) {
    launchWithConsent();
    const Ref<LoadingDownload> loader = scenes().findComponent<LoadingDownload>();
    // Adds a name to the list of bundles for which there is none. This has to happen before the
    // login, since the list is read when loading begins.
    loader->AssetBundleText += "\nmissing";
    player.logInAsGuest();
    player.waitUntilShown("Version/Message");
    player.click("Version/Yes");
    player.waitToSee("could not be loaded");
    EXPECT_FALSE(player.isShown("SelectCanvas/Start"));

    // The last entry is the missing one. Replacing it with the first, which does load, lets the
    // retry succeed without another launch.
    loader->BundleList.back() = loader->BundleList.front();
    player.click("Bundles/Retry");
    player.waitUntilShown("SelectCanvas/Start");
}

TEST_F(Login, LinkedGuestComesBackThroughTheGamesService) {
    player.startAsNewHero(Job::Archer);
    // The account as it was while still a guest. It is compared at the end with the one that the
    // games service leads to.
    const std::string account = player.userId();
    player.openMenu("Settings");
    player.click("SettingWindow/Link");
    player.waitToSee("Linked.");
    // Linked, the button is only the word that it is: nothing to press.
    player.waitUntil([&] { return !player.canClick("SettingWindow/Link"); }, 2s, "Link to grey");
    EXPECT_EQ(player.reads("SettingWindow/Link"), "Account signed in");

    player.launch();
    player.click("Entrance/Guest");
    // A linked guest must not be started as a new one, which would leave the hero behind; the
    // player is pointed to the games service.
    EXPECT_TRUE(player.sees("linked to a PlayGame account"));
    player.click("Entrance/GamesService");
    player.passVersionCheck();
    EXPECT_EQ(player.userId(), account);
    EXPECT_EQ(session().NickName, "Rowan");
}

TEST_F(Login, SecondLoginElsewhereEndsTheGame) {
    errors.allowRefusal("leaveTeam", "LOST");  // the world chat that the ended game leaves
    player.startAs({.userName = "Ann"});
    // Logging in a second time with the same account is enough. The first game has to end by
    // itself, without a click.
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
    // The notice has to come first and stay for a while: the game is still running when it is read
    // and quits only afterwards. Quitting at once would look like a crash to the player.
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
            // The preview opens with spell 0 described, so clicking that one leaves the text as it
            // is. For every other spell the text must change, and the comparison is therefore
            // expected to be true only for 0.
            EXPECT_EQ(player.reads("SpellPreview/About") == before, spell == 0);
            // The picture is taken 0.9 s into the third spell, while it is being cast. The 2 s
            // after it let the spell finish before the next click.
            player.wait(0.9s);
            if (spell == 2) player.shot(fmt::format("class-preview-{}", job));
            player.wait(2s);
        }
        EXPECT_EQ(player.flaws(), "");
        player.click("SpellPreview/Back");
    }
}

// The title screen's notices lie below its name, the heading of its ways in and the consent's rows; those of the
// character screens keep their own place, above the name field.
TEST_F(Login, NoticesLeaveTheScreensReadable) {
    // The notice must still be visible, so this has to be called soon after the step that raised
    // it. The assertion leaves only this lambda and not the test, and the checks after the call
    // still run.
    const auto expectClearOf = [&](std::initializer_list<const char*> widgets) {
        ASSERT_TRUE(player.isShown("LoginToast/Line"));
        for (const char* widget : widgets) EXPECT_FALSE(player.overlap("LoginToast/Line", widget)) << widget;
    };
    player.launch();
    player.click("Consent/Adverting");  // its toast
    expectClearOf({"TitleScreen/Logo", "Entrance/Heading", "Consent/Items", "Consent/Confirm"});
    player.click("Consent/Adverting");  // unticked again, for the consent as a player gives it
    player.giveConsent();
    expectClearOf({"TitleScreen/Logo", "Entrance/Heading", "Entrance/Guest", "Quit", "Website"});

    player.logInAsGuest();
    player.passVersionCheck();
    player.nameKingdom("Emberton");
    player.click("SelectCanvas/Create");
    player.click("CreateCanvas/J1");
    player.click("CreateCanvas/Calling/Next");
    player.click("CreateCanvas/Looks/Next");
    // Two characters are too few for a hero's name, so pressing Return raises the refusal whose
    // place is checked next.
    player.type("CreateCanvas/Nickname", "Ro");
    player.press("Return");  // a name too short, sent from the field: Confirm itself is greyed
    expectClearOf({"CreateCanvas/Nickname", "CreateCanvas/Nickname/Confirm"});
}

TEST_F(Login, ScreensFitInBothLanguages) {
    for (const Language language : {Language::English, Language::Korean}) {
        // Starts with nothing kept on the device, as the consent screen would not appear again for
        // a player who has already agreed.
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
        // Followed at once by the inspection, whose half second of waiting falls within the
        // loading screen.
        newcomer.click("SelectCanvas/Start");
        inspect("loading");
    }
}

TEST(LocalKeys, MissionProgressNeverTakesAnotherKey) {
    // An ordinary nickname is used as the key unchanged. One that equals another key of the local
    // save, or is built like one, must lead to a different key: progress saved for a hero called
    // GUEST would otherwise overwrite the mark that a guest is kept on the device.
    EXPECT_EQ(LocalKey::missions("Rowan"), "Rowan");
    for (const char* nickname : {"BGM", "GUEST", "ZeroAdReward", "AnnTutorial"})
        EXPECT_NE(LocalKey::missions(nickname), nickname);
}

}  // namespace
}  // namespace hw
