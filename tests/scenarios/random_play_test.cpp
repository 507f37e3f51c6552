// HEARTHWALL_RANDOM="first seed,seeds,rounds" makes these runs longer: "100,40,3".

#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/stage_table.hpp"
#include "defence/defence_ui_manager.hpp"
#include "heroes/player_info.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/storage/localization.hpp"
#include "realtime/session_test.hpp"
#include "scenarios/random_player.hpp"

namespace hw {
namespace {

struct Plan {
    int firstSeed = 0;
    int seeds = 2;
    int rounds = 1;
    int actsPerVisit = 25;
};

Plan plan() {
    Plan plan;
    if (const char* asked = std::getenv("HEARTHWALL_RANDOM")) {
        std::sscanf(asked, "%d,%d,%d", &plan.firstSeed, &plan.seeds, &plan.rounds);
        plan.actsPerVisit = 200;
    }
    return plan;
}

HW_ENUM(Place, Menus, Battle, Town, Hunt, Infinity, AutoArena, DefenceArena, Duel);

const List<std::string> kMenus{"Inventory",    "Skills", "Online",  "Shop",    "Kingdom", "Hunts",
                               "Achievements", "Mail",   "Rewards", "Ranking", "Coupons", "Settings"};

/// The parameter is the seed: even ones are rich, odd ones poor, and the job changes with every pair.
class RandomPlay : public GameTest, public testing::WithParamInterface<int> {
protected:
    RandomPlay() {
        player.seed = GetParam();
        player.language = roll(2) == 0 ? Language::Korean : Language::English;
        // The server comes and goes; and what the game itself asks in vain, as it should: a second cancel of a
        // rejected duel, the first join of a world chat that nobody has made, and a world line that nobody hears.
        errors.allowRefusal({}, "connection");
        errors.allowRefusal("cancelMatch", "NOTHING_TO_CANCEL");
        errors.allowRefusal("joinTeam", "INVALID");
        errors.allowRefusal("teamChat", "INVALID");
        // It logs in and searches for friends with whatever names and passwords it types.
        errors.allowRefusal("authenticate", "UNRECOGNISED");
        errors.allowRefusal("findPlayers", "UNKNOWN");
        // A room of the last list may have closed since, as one does when its only player's link is lost.
        errors.allowRefusal("joinMatch", "UNAVAILABLE");
        // A guest who has linked the account is taken for a guest until the next login, so linking it again offers
        // the guest's old password; the game says that the link failed.
        errors.allowRefusal("changeAccount", "UNRECOGNISED");
    }
    ~RandomPlay() override {
        if (!HasFailure()) return;
        fmt::print("The last deeds:\n{}", random.diary());
        if (worldExists()) player.shot(fmt::format("random-play-{}", GetParam()));
    }

    int roll(int sides) { return random.dice().range(0, sides); }
    static bool isRich() { return GetParam() % 2 == 0; }
    static int job() { return GetParam() / 2 % 4 + 1; }

    void start() {
        const int level = isRich() ? 70 + roll(200) : 70;
        player.startAs({.userName = "Ann",
                        .job = job(),
                        .gender = 1 + roll(2),
                        .level = level,
                        .gold = isRich() ? 2'000'000'000 : roll(3000),
                        .gems = isRich() ? 100'000 : roll(30),
                        .wave = 1 + roll(level)});
        for (const itemETCinfo& material : hub().uIManager->eTCDatabase->items) {
            if (material.Name != "GOLD" && material.Name != "GEM")
                hub().uIManager->addMaterial(material.Name, isRich() ? 50'000 : roll(4));
        }
    }

    /// Acts, with the mishaps of a real day in between, and checks the game after every act.
    void play(int acts) {
        for (; acts > 0 && !HasFailure(); --acts) {
            if (world().quitting()) return;
            random.act();
            if (roll(60) == 0) haveMishap();
            check();
        }
    }

    void haveMishap() {
        const int kind = roll(10);
        if (kind < 5) {
            const int frames = roll(2) * roll(40);
            random.note(fmt::format("the server lags by {} frames", frames));
            player.server().setLag(frames);
        } else if (kind < 7) {
            random.note("the server is gone");
            player.server().setReachable(false);
            for (int act = roll(12); act > 0; --act) random.act();
            random.note("the server is back");
            player.server().setReachable(true);
        } else if (kind < 9) {
            random.note("the focus goes and returns");
            world().setFocus(false);
            world().setFocus(true);
        } else {
            random.note("hours pass");
            player.server().advance(3600 * roll(30));
        }
    }

    void check() {
        EXPECT_EQ(errors.take(), "");
        EXPECT_EQ(errors.takeRefusals(), "") << "right after the last deed";
        EXPECT_EQ(random.takeRefusedPresses(), "") << "a control that looked ready refused, right after the last deed";
        EXPECT_EQ(world().system<Localization>().unknownKeys(), std::set<std::string>());
        if (!Gamemanger::gamemanger || !hub().Player) return;
        EXPECT_GE(hub().getGold(), 0);
        EXPECT_GE(hub().getGem(), 0);
        for (const Ref<SlotItem>& slot : hub().uIManager->ETCInventory) EXPECT_GE(slot->ETCNumber, 0);
        EXPECT_TRUE(std::isfinite(length(hub().Player->position())));
    }

    /// Whatever has happened, the windows can be closed and the Wave's field can be reached.
    void goHome() {
        player.server().setLag(0);
        opponent.reset();
        if (Gamemanger::gamemanger) random.findWayTo("Hud/Menu");
        if (world().quitting() || !Gamemanger::gamemanger || roll(12) == 0) {
            random.note("restart");
            player.restartGame(TestPlayer::Seconds(roll(2) * roll(100'000)));
        } else if (hub().CurrentContent != Content::Wave) {
            random.note("go home");
            hub().goHome();
        }
        random.findWayTo("Hud/Menu");
        if (world().quitting()) goHome();
    }

    void enter(Place place) {
        random.note("enter " + enumName(place));
        Gamemanger& game = hub();
        game.dayilContent.Hunt = game.dayilContent.War = game.dayilContent.Auto = 3;
        if (game.Toggle && place >= Place::AutoArena) attempt([&] { turnToLandscape(); });
        if (game.WavIng && place > Place::Town) {
            game.ChangeContent("StoryMode");
            player.wait(4s);
            goHome();
        }
        switch (place) {
            case Place::Menus: return;
            case Place::Battle: return startWave();
            case Place::Town: return hub().ChangeContent("StoryMode");
            case Place::Hunt: return enterHunt();
            case Place::Infinity: return hub().InfiniTyTop();
            case Place::AutoArena: return challenge("Auto");
            case Place::DefenceArena: return challenge("Defence");
            case Place::Duel: return attempt([&] { beginDuel(); });
        }
    }

    void turnToLandscape() {
        player.openMenu("Settings");
        player.click("SettingWindow/Portrait");
        player.press("Escape");
    }

    void startWave() {
        if (hub().WavIng) return;
        EXPECT_TRUE(hub().StartButton->activeSelf() || hub().ResultWindow->activeSelf()) << "no wave can be started";
        if (hub().defenceUIManager->UnitSave.empty()) hub().defenceUIManager->BaseBatch(0, 0, 1);
        attempt([&] { player.click("WaveMenu/Start"); });
    }

    void enterHunt() {
        ContentManager& picker = *hub().contentManager;
        picker.CurrentHunt = roll(2) * roll(picker.HuntDatabase->Stage.count());
        picker.HuntConnect(roll(4));
        picker.Enhavit();
    }

    /// A level notice or a portal's question may open at any moment, and then the visit is simply another one.
    void attempt(const std::function<void()>& steps) {
        try {
            steps();
        } catch (const PlayerIsStuck& stuck) {
            random.note(stuck.what());
        }
    }

    /// A window left open, such as the kingdom's that an empty formation's question opens, may lie over the hero
    /// menu's tiles; a player closes it first.
    void openOnline() {
        const std::string tile = "Hud/IconMenu/Icons/Online";
        if (!player.isShown(tile)) player.click("Hud/HeroMenu");
        random.findWayTo(tile);
        player.click(tile);
    }

    void challenge(const std::string& tab) {
        attempt([&] {
            openOnline();
            player.click("OnlineWindow/Tabs/" + tab);
            player.wait(0.5s);
            player.click("Pages/" + tab + "/Rows/[0]/Detail");
            player.wait(0.5s);
            player.click("ProfileWindow/Challenge");
        });
    }

    /// The opponent agrees, and then only stands there until it leaves.
    void beginDuel() {
        opponent.emplace(player.server(), AccountSeed{.userName = "Bob", .job = 1 + roll(4), .level = 70});
        opponent->ask(BackendRequest::matchmaking(match_code::kDuel, "", 1000));
        queueForDuel(player);
        opponent->poll();
        if (opponent->matches.empty()) throw PlayerIsStuck("no duel was found");
        opponent->enterMatch();
        player.waitUntilShown("DuelPrompt/Accept");
        player.click("DuelPrompt/Accept");
        opponent->sendToRelay(op::kDuelAccept, {1});
        opponent->sendToRelay(op::kDuelReady, {0});
        player.wait(1s);
    }

    static Place whereItIs() {
        switch (hub().CurrentContent) {
            case Content::StoryMode: return Place::Town;
            case Content::Hunt: return Place::Hunt;
            case Content::Infinity: return Place::Infinity;
            case Content::PVP:
                return hub().PVPNAME == "AUTO"    ? Place::AutoArena
                       : hub().PVPNAME == "ARENA" ? Place::Duel
                                                  : Place::DefenceArena;
            default: return hub().WavIng ? Place::Battle : Place::Menus;
        }
    }

    /// Left alone, it would soon leave any content through the HUD, so it fights for a while first.
    void visit(Place place) {
        for (int tries = 0; tries < 3 && (tries == 0 || whereItIs() != place); ++tries) {
            goHome();
            enter(place);
        }
        visited.insert(whereItIs());
        const int acts = plan().actsPerVisit;
        if (place != Place::Menus) {
            for (int act = roll(acts); act > 0 && !HasFailure() && !world().quitting(); --act) {
                random.fight();
                check();
            }
            return play(acts / 2);
        }
        for (const std::string& menu : kMenus) {
            attempt([&] { player.openMenu(menu); });
            play(acts / 4);
            if (!HasFailure()) goHome();
        }
    }

    RandomPlayer random{player, static_cast<std::uint64_t>(GetParam())};
    std::set<Place> visited;
    std::optional<TestClient> opponent;
};

TEST_P(RandomPlay, ThroughEveryContent) {
    start();
    for (int round = 0; round < plan().rounds; ++round) {
        for (const Place place : {Place::DefenceArena, Place::AutoArena, Place::Duel, Place::Infinity, Place::Hunt,
                                  Place::Town, Place::Menus, Place::Battle}) {
            visit(place);
            if (HasFailure()) return;
        }
    }
    goHome();
    EXPECT_GE(visited.size(), 6u) << "it was kept out of too many places";
}

TEST_P(RandomPlay, FromTheTitleScreen) {
    const int acts = plan().actsPerVisit * 4 * plan().rounds;
    random.keepPlayingFor(acts * 3 / 4);
    player.launch();
    play(acts);
}

TEST_P(RandomPlay, ThroughTheTutorial) {
    const int acts = plan().actsPerVisit * 4 * plan().rounds;
    random.keepPlayingFor(acts * 3 / 4);
    player.startAsNewHero(static_cast<Job>(job()), false);
    play(acts);
    if (!HasFailure() && Gamemanger::gamemanger) random.findWayTo("Hud/Menu");
}

INSTANTIATE_TEST_SUITE_P(, RandomPlay, testing::Range(plan().firstSeed, plan().firstSeed + plan().seeds),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace hw
