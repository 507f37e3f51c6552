// Logging in, tokens and names, against the real server program over TLS on loopback.

#include <atomic>
#include <thread>

#include "platform/base/data_files.hpp"
#include "platform/net/tls_connector.hpp"
#include "platform/storage/temporary_folder.hpp"
#include "server/embedded_server.hpp"
#include "server/server_test.hpp"
#include "support/guesser.hpp"
#include "support/server_process.hpp"

namespace hw {
namespace {

using Ask = BackendRequest;

/// A link on which the test writes the requests itself, to hold on to a login token as a thief would.
class RawSession {
public:
    explicit RawSession(Connector& connector) : link_(connector.connect()) {}

    /// The answer's body, with "errors" added on a refusal.
    Json ask(std::string_view kind, Json::Members body) {
        const int id = ++lastId_;
        link_->send(Json::object({{"id", id}, {"kind", kind}, {"body", Json::object(std::move(body))}}).dump());
        for (int round = 0; round < 3000; ++round) {
            const LinkNews news = link_->poll();
            for (const std::string& wire : news.messages) {
                Json message = Json::parse(wire);
                if (message.has("push")) pushes_.push_back(message);
                if (message["id"].asInt64(-1) != id) continue;
                Json answer = message["body"].isObject() ? message["body"] : Json::object();
                if (message.has("errors")) answer.set("errors", message["errors"]);
                return answer;
            }
            if (news.ended()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Json::object({{"errors", "no answer"}});
    }
    bool loggedIn() { return !ask("event", {{"key", "getVersion"}, {"attributes", Json::object()}}).has("errors"); }
    /// The body of the first push of this kind, waiting a few seconds for it; null if none comes.
    Json pushed(std::string_view kind) {
        for (int round = 0; round < 300; ++round) {
            for (const Json& push : pushes_) {
                if (push["push"] == Json(kind)) return push["body"];
            }
            for (const std::string& wire : link_->poll().messages) pushes_.push_back(Json::parse(wire));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

private:
    std::unique_ptr<Link> link_;
    int lastId_ = 0;
    std::vector<Json> pushes_;
};

bool isPaused(const Json& errors) {
    return errors["authentication"] == Json("TOO_MANY_ATTEMPTS");
}

class Logins : public testing::Test {
protected:
    void restartServer(const std::string& settings = "") {
        const int port = process->address().port;
        process.reset();
        process.emplace(home.path(), port, settings);
    }
    bool resumes(const Json& token) {
        RawSession session(connector);
        session.ask("resume", {{"token", token}});
        return session.loggedIn();
    }

    TemporaryFolder home;
    std::optional<ServerProcess> process{home.path()};
    TlsConnector connector{process->address(), home.file("known_servers")};
    TestClient ann{connector, {.userName = "Ann"}};
};

TEST_F(Logins, APasswordChangeOrANewLoginVoidsEveryOtherToken) {
    RawSession own(connector);
    const Json copied = own.ask("authenticate", {{"userName", "Ann"}, {"password", "open sesame"}})["token"];
    const Json changed = own.ask(
        "changeAccount", {{"userName", "Ann"}, {"oldPassword", "open sesame"}, {"password", "new secret"}})["token"];
    ASSERT_TRUE(copied.isString() && changed.isString());
    EXPECT_FALSE(resumes(copied));
    EXPECT_TRUE(own.loggedIn());
    EXPECT_TRUE(resumes(changed));

    RawSession again(connector);
    EXPECT_TRUE(again.ask("authenticate", {{"userName", "Ann"}, {"password", "new secret"}})["token"].isString());
    EXPECT_FALSE(resumes(changed));
}

TEST_F(Logins, TheGameKeepsItsSessionThroughItsOwnPasswordChange) {
    ASSERT_FALSE(ann.ask(Ask::changeAccount("Ann", "open sesame", "new secret")).hasErrors());
    const int port = process->address().port;
    process.emplace(home.path(), port);
    ann.pollUntil([&] { return ann.session.status() == BackendStatus::Offline; });
    ASSERT_TRUE(ann.pollUntil([&] { return ann.session.status() == BackendStatus::Online; }));
    EXPECT_FALSE(ann.ask(Ask::event("getVersion")).hasErrors());
    EXPECT_FALSE(ann.terminatedWith);
}

TEST_F(Logins, GuessersArePausedAndThePlayerTheyAimAtStillLogsIn) {
    // A stranger's checks after its first two count against its time to log in, which eight checks in a row on a
    // busy machine may outlast: what is held here is what they answer, on a link that stays open.
    restartServer(R"({"links": {"secondsToLogIn": 600}})");
    Guesser one(process->address(), "127.0.0.2");
    std::vector<Json> answers;
    for (int i = 0; i < 8; ++i) answers.push_back(one.tryPassword("Ann", fmt::format("guess {}", i)));
    // Five mistakes cost nothing; the sixth is still checked, and pauses the address.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(answers[i], Json::object({{"DETAILS", "UNRECOGNISED"}})) << i;
    EXPECT_TRUE(isPaused(answers[6]));
    EXPECT_TRUE(isPaused(answers.back()));

    // Many addresses together pause the account, but only for the addresses that it has never logged in from.
    for (int address = 3; address < 8; ++address) {
        Guesser many(process->address(), fmt::format("127.0.0.{}", address));
        for (int i = 0; i < 5; ++i) many.tryPassword("Ann", fmt::format("guess {}", i));
    }
    EXPECT_TRUE(isPaused(Guesser(process->address(), "127.0.0.8").tryPassword("Ann", "open sesame")));
    EXPECT_EQ(Guesser(process->address(), "127.0.0.8").tryPassword("Bob", "open sesame"),
              Json::object({{"DETAILS", "UNRECOGNISED"}}));
    EXPECT_FALSE(TestClient(connector).ask(Ask::authentication("Ann", "open sesame")).hasErrors());
}

TEST_F(Logins, ManyPasswordChecksHoldUpNeitherSavesNorTheLoginsOfAnotherAddress) {
    constexpr int kAddresses = 10, kLinksEach = 3, kGuesses = kAddresses * kLinksEach;
    std::vector<std::unique_ptr<Guesser>> guessers;
    for (int i = 0; i < kGuesses; ++i)
        guessers.push_back(std::make_unique<Guesser>(process->address(), fmt::format("127.0.1.{}", i % kAddresses)));
    std::atomic<int> answered = 0;
    std::vector<std::jthread> threads;
    for (auto& guesser : guessers) {
        // Each on a name of its own, as refusals by the name's allowance of checks would be answered at once.
        threads.emplace_back([&answered, &guesser, i = threads.size()] {
            guesser->tryPassword(fmt::format("Nobody{}", i), "guess");
            ++answered;
        });
    }
    while (answered == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    ann.event("setGoods", {{"NickName", "Ann"}, {"Item", "12"}});
    const int answeredBeforeTheSave = answered;
    EXPECT_FALSE(TestClient(connector).ask(Ask::authentication("Ann", "open sesame")).hasErrors());
    const int answeredBeforeTheLogin = answered;
    EXPECT_LT(answeredBeforeTheSave, kGuesses / 2);
    EXPECT_LT(answeredBeforeTheLogin, kGuesses * 2 / 3);
}

TEST_F(Logins, NamesThatOthersSeeHoldNothingInvisible) {
    const Json looks = Json::parse(R"({"type":"CharacterAttriBute","Job":1,"Gender":1})");
    const auto makeHero = [&](TestClient& client, const std::string& nickname) {
        return client.ask(
            Ask::event("Playerinfo", {{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", nickname}}));
    };
    const auto nameKingdom = [](TestClient& client, const std::string& name) {
        return client.ask(Ask::event("DisplayChanage", {{"SetDisplayName", name}}));
    };

    int made = 0;
    for (const char* name : {"한글왕국", "Hero용사7", "Zoë", "東京", "Việt"}) {
        TestClient player(connector);
        const std::string userName = fmt::format("player{}", made++);
        ASSERT_FALSE(player.ask(Ask::registration(userName, "pw", name)).hasErrors()) << name;
        ASSERT_FALSE(player.ask(Ask::authentication(userName, "pw")).hasErrors()) << name;
        EXPECT_EQ(nameKingdom(player, name).scriptData["Result"], Json("Succes")) << name;
        EXPECT_FALSE(makeHero(player, name).hasErrors()) << name;
    }
    for (const char* name : {
             " ",
             " Ann",
             "Ann ",
             "Ann\u00A0",
             "\u3000Ann",  // white space around it
             "Ann\u200B",
             "\uFEFFAnn",
             "An\u00ADn",
             "Ann\u2060",
             "Ann\u3164",
             "\u115FAnn",  // invisible
             "\u202Enna",
             "Ann\u2066",
             "Ann\u200F",  // bidirectional controls
             "Ann\u0085",
             "Ann\x7f",
             "Ann\x01",
             "Ann\u2028",  // controls and separators
             "Ann\uFDD0",
             "Ann\uFFFF",
             "Ann\U0001FFFE",  // noncharacters
             "Ann\uE000",
             "Ann\U000F0000",
             "Ann\U00050000",
             "Ann\u2FE0",
             "Ann\U000E0041",
             "Ann\uFE0F",
             "Ann:1",
             "\u2800",
             "An\u2800n",
             "Ann\uFFFC",  // blank, or a stand-in for something else
             "\u0301\u0308",
             "\u0301Ann",
             "Ann\u0300\u0301\u0308\u0303\u0304\u0306",  // marks on nothing, or piled up
             "Ann Lee",
             "😀Joy",  // no space nor emoji in an identifier
         }) {
        EXPECT_TRUE(TestClient(connector).ask(Ask::registration("Someone", "pw", name)).hasErrors()) << name;
        EXPECT_TRUE(nameKingdom(ann, name).hasErrors()) << name;
        EXPECT_TRUE(makeHero(ann, name).hasErrors()) << name;
    }
    EXPECT_EQ(ann.event("getPlayerinfo")["infolistNum"], Json("Zero/"));
}

TEST_F(Logins, ANameSpelledInTwoWaysIsOneName) {
    const Json looks = Json::parse(R"({"type":"CharacterAttriBute","Job":1,"Gender":1})");
    const auto makeHero = [&](TestClient& client, const std::string& nickname) {
        return client.ask(
            Ask::event("Playerinfo", {{"CharacterAttriBute", looks}, {"General", "1/0/0/0/"}, {"NickName", nickname}}));
    };
    int made = 0;
    // The longest name of syllables, typed as the three jamo of each: three times as long before it is composed.
    std::string longest, longestApart;
    for (int i = 0; i < 21; ++i) {
        longest += "한";
        longestApart += "\u1112\u1161\u11AB";
    }
    // Each as one character, then as a letter and its marks, or the jamo of a Hangul syllable.
    for (const auto& [joined, apart] : {std::pair<std::string, std::string>{"Zoë", "Zoe\u0308"},
                                        {"Việt", "Vie\u0323\u0302t"},
                                        {"Ẹ́mi", "E\u0301\u0323mi"},
                                        {"Άρης", "\u0391\u0301ρης"},
                                        {"Йожик", "\u0418\u0306ожик"},
                                        {"한글", "\u1112\u1161\u11AB\u1100\u1173\u11AF"},
                                        {longest, longestApart}}) {
        TestClient first(connector), second(connector);
        const std::string one = fmt::format("twin{}", made++), other = fmt::format("twin{}", made++);
        EXPECT_FALSE(first.ask(Ask::registration(one, "pw", apart)).hasErrors()) << joined;
        EXPECT_TRUE(second.ask(Ask::registration(other, "pw", joined)).errorContains("IN_USE")) << joined;
        ASSERT_FALSE(second.ask(Ask::registration(other, "pw")).hasErrors());
        ASSERT_FALSE(second.ask(Ask::authentication(other, "pw")).hasErrors());
        EXPECT_EQ(second.event("DisplayChanage", {{"SetDisplayName", joined}})["Result"], Json("InUse")) << joined;
        EXPECT_EQ(ann.event("findPlayers", {{"displayName", joined}})["Player"],
                  ann.event("findPlayers", {{"displayName", apart}})["Player"])
            << joined;

        EXPECT_FALSE(makeHero(second, apart).hasErrors()) << joined;
        EXPECT_TRUE(makeHero(second, joined).errorContains("TAKEN")) << joined;
        EXPECT_EQ(second.event("getPlayerinfo")["infolist"]["Zero"]["NickName"], Json(joined));
    }
}

TEST_F(Logins, ALookAlikeOfAKingdomNameIsTakenAndANameOfNothingIsRefused) {
    // One link, as a link for each would soon be too many new connections. It stays a stranger through some thirty
    // registrations, which a busy machine may take longer over than a stranger has to log in.
    restartServer(R"({"links": {"secondsToLogIn": 600}})");
    int made = 0;
    TestClient registrar(connector);
    const auto registers = [&](const std::string& kingdom) {
        return registrar.ask(Ask::registration(fmt::format("player{}", made++), "pw", kingdom));
    };
    TestClient renamer(connector, {.userName = "Renamer"});
    // The name first taken, and a name that looks the same: composed alike, or drawn alike.
    for (const auto& [first, twin] :
         {std::pair{"\u00C5ngel", "\u212Bngel"},                                 // with the angstrom sign
          {"\u304C\u304F", "\u304B\u3099\u304F"},                                // kana and its voicing mark
          {"\u1F04\u03BB\u03C6\u03B1", "\u03B1\u0313\u0301\u03BB\u03C6\u03B1"},  // polytonic
          {"\u0958\u0940", "\u0915\u093C\u0940"},                                // Devanagari nukta
          {"Alice", "\u0410lice"},                                               // Cyrillic "А"
          {"Bertha", "\uFF22\uFF45\uFF52\uFF54\uFF48\uFF41"},                    // fullwidth
          {"Carl", "\U0001D402\U0001D41A\U0001D42B\U0001D425"},                  // mathematical bold
          {"Dora1", "Doral"},
          {"Victor", "victor"},  // in another case
          {"Ivan", "iVAN"},
          {"Tom", "TORN"},
          {"Bob", "B0b"},    // a digit for a letter
          {"OI", "\uC774"},  // "이", drawn as the two Latin letters
          {"\uC774\uBBFC", "01\uBBFC"}}) {
        ASSERT_FALSE(registers(first).hasErrors()) << first;
        EXPECT_TRUE(registers(twin).errorContains("IN_USE")) << twin;
        EXPECT_EQ(renamer.event("DisplayChanage", {{"SetDisplayName", twin}})["Result"], Json("InUse")) << twin;
    }
    std::string piled = "a";
    for (int i = 0; i < 20; ++i) piled += "\u2DE0";
    // Nothing drawn (a null notehead, a filler mark), marks piled up, scripts that may not be mixed: Latin with
    // Cyrillic, Han or Bopomofo, kana with Han.
    for (const std::string& name :
         {std::string("\U0001D159"), std::string("\U00016FE4"), piled, std::string("Ivan\u0418\u0432\u0430\u043D"),
          std::string("Ky\u4E28e"), std::string("\u3112om"), std::string("\u311Aoda"), std::string("Pau\u3127"),
          std::string("Hero용사漢字"), std::string("\u7530\u4E2D\u3055\u304F\u3089")}) {
        EXPECT_TRUE(registers(name).errorContains("MALFORMED")) << name;
        EXPECT_TRUE(renamer.ask(Ask::event("DisplayChanage", {{"SetDisplayName", name}})).hasErrors()) << name;
    }
    // One script, or the scripts of the game's two languages side by side.
    for (const char* name : {"Hero용사7", "용사漢字", "\u0419\u043E\u0436\u0438\u043A", "\u3055\u304F\u3089"}) {
        EXPECT_EQ(renamer.event("DisplayChanage", {{"SetDisplayName", name}})["Result"], Json("Succes")) << name;
    }
}

TEST_F(Logins, ASessionCannotGuessItsPasswordThroughAChange) {
    RawSession own(connector);
    ASSERT_TRUE(own.ask("authenticate", {{"userName", "Ann"}, {"password", "open sesame"}})["token"].isString());
    std::vector<Json> answers;
    for (int i = 0; i < 7; ++i) {
        answers.push_back(own.ask(
            "changeAccount",
            {{"userName", "Ann"}, {"oldPassword", fmt::format("guess {}", i)}, {"password", "mine now"}})["errors"]);
    }
    EXPECT_EQ(answers.front(), Json::object({{"DETAILS", "UNRECOGNISED"}}));
    EXPECT_TRUE(isPaused(answers.back()));
}

TEST_F(Logins, AResumeHandsOverANewTokenAndTellsTheLinkThatItTookOver) {
    RawSession own(connector);
    const Json first = own.ask("authenticate", {{"userName", "Ann"}, {"password", "open sesame"}})["token"];
    RawSession thief(connector);
    const Json second = thief.ask("resume", {{"token", first}})["token"];
    ASSERT_TRUE(second.isString());
    EXPECT_NE(second, first);
    EXPECT_TRUE(thief.loggedIn());
    EXPECT_EQ(own.pushed("sessionTerminated"), Json::object({{"authToken", "0"}, {"reason", "RESUMED"}}));
    EXPECT_FALSE(own.loggedIn());

    // A copy of a token works once at most.
    EXPECT_FALSE(resumes(first));
    EXPECT_TRUE(resumes(second));
    EXPECT_FALSE(resumes(second));
}

TEST_F(Logins, TheGameResumesWithEachTokenThatItIsHanded) {
    for (int restart = 0; restart < 2; ++restart) {
        restartServer();
        ann.pollUntil([&] { return ann.session.status() == BackendStatus::Offline; });
        ASSERT_TRUE(ann.pollUntil([&] { return ann.session.status() == BackendStatus::Online; }));
        EXPECT_FALSE(ann.ask(Ask::event("getVersion")).hasErrors()) << restart;
    }
    EXPECT_FALSE(ann.terminatedWith);
}

TEST_F(Logins, ALineOfTokensEndsHoweverOftenItIsResumed) {
    // On a clock of the test's own, which moves by hours between the resumes.
    constexpr std::int64_t kHour = 3'600'000;
    const Json& settings = DataFiles::read("server/settings");
    const auto line = static_cast<std::int64_t>(settings["tokenLineHours"].asDouble() * kHour);
    const auto lifetime = static_cast<std::int64_t>(settings["tokenHours"].asDouble() * kHour);
    std::int64_t now = 1'767'600'000'000;
    EmbeddedServer server({.clock = [&now] { return now; }, .threaded = false, .passwordCost = 4});
    { TestClient(server, AccountSeed{.userName = "Ann"}); }
    const std::int64_t loggedInAt = now;
    Json token = RawSession(server).ask("authenticate", {{"userName", "Ann"}, {"password", "open sesame"}})["token"];

    // Each token is resumed well within its own lifetime, up to an hour before the line ends.
    int resumed = 0;
    for (const std::int64_t step = lifetime - kHour; now + step < loggedInAt + line - kHour; ++resumed) {
        now += step;
        const Json next = RawSession(server).ask("resume", {{"token", token}})["token"];
        ASSERT_TRUE(next.isString()) << "resume " << resumed;
        token = next;
    }
    now = loggedInAt + line - kHour;
    token = RawSession(server).ask("resume", {{"token", token}})["token"];
    ASSERT_TRUE(token.isString()) << "an hour before the line ends";
    EXPECT_GT(resumed, 3);
    // An hour after the line ended, and long before the last token would have.
    now = loggedInAt + line + kHour;
    RawSession late(server);
    late.ask("resume", {{"token", token}});
    EXPECT_FALSE(late.loggedIn());
}

TEST_F(Logins, AnUnknownNameIsAnsweredNoSoonerThanAKnownOne) {
    using Clock = std::chrono::steady_clock;
    const auto timed = [&](const std::string& userName, int address) {
        Guesser guesser(process->address(), fmt::format("127.0.6.{}", address));
        const auto start = Clock::now();
        EXPECT_EQ(guesser.tryPassword(userName, "wrong"), Json::object({{"DETAILS", "UNRECOGNISED"}}));
        return Clock::now() - start;
    };
    std::vector<Clock::duration> known, unknown;
    for (int i = 0; i < 3; ++i) {
        known.push_back(timed("Ann", 2 * i + 1));
        unknown.push_back(timed(fmt::format("Nobody{}", i), 2 * i + 2));
    }
    std::ranges::sort(known);
    std::ranges::sort(unknown);
    EXPECT_GT(unknown[1], known[1] / 3);
}

TEST_F(Logins, TheNewestAddressesOfAnAccountAreKeptThroughARestart) {
    ASSERT_FALSE(Guesser(process->address(), "127.0.7.100")
                     .ask("register", {{"userName", "Cy"}, {"password", "pw"}, {"displayName", ""}})
                     .has("errors"));
    // Nine logins, of which the account keeps the last eight: the first, and not the first in order of its digits,
    // makes way.
    for (const int address : {9, 1, 2, 3, 4, 5, 6, 7, 8}) {
        EXPECT_TRUE(Guesser(process->address(), fmt::format("127.0.7.{}", address)).tryPassword("Cy", "pw").isNull());
    }
    // The account's pause lasts the whole test, however slowly the machine gets through the guesses: while it is
    // paused, a guess is refused without counting, so a short first pause would soon let the forgotten address in.
    restartServer(R"({"admission": {"limits": {"firstPauseSeconds": {"most": 600}}}})");
    for (int address = 1; address <= 5; ++address) {
        Guesser guesser(process->address(), fmt::format("127.0.8.{}", address));
        for (int i = 0; i < 5; ++i) guesser.tryPassword("Cy", fmt::format("guess {}", i));
    }
    EXPECT_TRUE(Guesser(process->address(), "127.0.7.1").tryPassword("Cy", "pw").isNull());
    EXPECT_TRUE(isPaused(Guesser(process->address(), "127.0.7.9").tryPassword("Cy", "pw")));
}

}  // namespace
}  // namespace hw
