#include "arena/party_class.hpp"
#include "backend/network_manager.hpp"
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"
#include "support/game/game_test.hpp"

namespace hw {
namespace {

using RunResults = GameTest;

// What a lost run keeps of its gold and gems is what the result window leaves in the list for the crediting.
TEST_F(RunResults, LossesKeepHalfTheGoldArenasPayAlwaysAndAWinCountsDownToTheNextWave) {
    player.startAs({.userName = "Ann", .level = 30});
    ContentManager& results = *hub().contentManager;
    const auto kept = [&](const char* name) {
        const auto found = std::ranges::find(results.saveResource, name, &SaveReward::Name);
        return found == results.saveResource.end() ? -1 : found->Num;
    };
    const struct {
        std::function<void()> lose;
        int gold, gems;
    } cases[] = {
        {[&] { results.ResultHunt(0, 0, 0, true); }, 17, 1},
        {[&] { results.ResultStage(0, 0, 0, 0, true); }, 17, 0},
        {[&] { results.ResultWave(0, 0, 0, 0, false, true); }, 17, 3},
        {[&] { results.ResultHunt(0, 0, 0, false); }, 35, 3},
    };
    for (const auto& [lose, gold, gems] : cases) {
        ShowDamage& run = *hub().DamageCanvas;
        run.ResetReward();
        run.ConfirmResource(Resource::ETC, "GOLD", 35);
        run.ConfirmResource(Resource::ETC, "GEM", 3);
        lose();
        EXPECT_EQ(std::pair(kept("GOLD"), kept("GEM")), std::pair(gold, gems));
    }

    // Arenas pay rating and honor, also for a loss. The results come without the fights that the server counts
    // before it takes a rating, so it refuses the posts; what the lobby pays is this test's concern.
    for (const char* post : {"DEFENCE_RATING", "AUTO_RATING", "HAND_RATING"})
        errors.allowRefusal(post, "MORE_THAN_MATCHES_PLAYED");
    UIManager& lobby = *hub().uIManager;
    const struct {
        int kind;
        bool lost;
        int UIManager::*rating;
        int raise, honor;
    } prizes[] = {{0, false, &UIManager::D_RationgValue, 15, 10}, {0, true, &UIManager::D_RationgValue, 5, 5},
                  {1, false, &UIManager::A_RationgValue, 15, 5},  {1, true, &UIManager::A_RationgValue, 5, 3},
                  {2, false, &UIManager::H_RationgValue, 20, 40}, {2, true, &UIManager::H_RationgValue, 5, 15}};
    for (const auto& [kind, lost, rating, raise, honor] : prizes) {
        const int ratingBefore = lobby.*rating, honorBefore = lobby.materialCount("Honor");
        hub().contentManager->ResultPvP(kind, lost);
        EXPECT_EQ(std::pair(lobby.*rating - ratingBefore, lobby.materialCount("Honor") - honorBefore),
                  std::pair(raise, honor))
            << kind << lost;
    }

    // A won Wave counts ten seconds down to the next.
    results.Checks = true;
    results.ResultWave(60, 0, 0, 0, false, false);
    player.wait(0.1s);
    EXPECT_EQ(results.showReward.NextDungeon->text(), "10" + term("S_SECOND"));
}

// A lost run keeps half its gold and nothing else, and a fall in a hunt keeps nothing: what is not kept is drawn
// faded. A lost hunt leaves out what it never yielded; a lost Wave and a fall show all that the run found.
TEST_F(RunResults, ALossShowsOnlyItsGoldAsKeptAndAFallShowsNothingKept) {
    player.startAs({.userName = "Ann", .level = 30});
    ContentManager& results = *hub().contentManager;
    const auto faded = [&](int slot) {
        return results.showReward._Rewards[slot]->object().child(0)->get<Image>()->color.a < 1;
    };
    const struct {
        const char* run;
        std::function<void()> lose;
        bool goldFaded, shardsShown;
    } cases[] = {
        {"a lost hunt", [&] { results.ResultHunt(0, 0, 0, true); }, false, false},
        {"a fall in a hunt", [&] { results.ResultHuntFall(0, 0, 0); }, true, true},
        {"a lost Wave", [&] { results.ResultWave(0, 0, 0, 0, false, true); }, false, true},
    };
    for (const auto& [run, lose, goldFaded, shardsShown] : cases) {
        ShowDamage& rewards = *hub().DamageCanvas;
        rewards.ResetReward();
        rewards.ConfirmResource(Resource::ETC, "GOLD", 35);
        rewards.ConfirmResource(Resource::ETC, "GEM", 3);
        rewards.ConfirmResource(Resource::ETC, "ItemSplit", 2);
        lose();
        EXPECT_EQ(faded(0), goldFaded) << run;
        EXPECT_TRUE(faded(1)) << "the gems of " << run;
        const Object& shards = results.showReward._Rewards[2]->object();
        EXPECT_EQ(shards.activeSelf(), shardsShown) << run;
        if (shards.activeSelf()) {
            EXPECT_TRUE(faded(2)) << run;
        }
    }
}

TEST_F(RunResults, ContentsAskForTheirLevelAndTickets) {
    player.startAs({.userName = "Ann", .level = 9});
    hub().InfiniTyTop();
    EXPECT_TRUE(player.sees("Needs level 10"));
    hub().playerInfo->Level = 10;
    hub().partyClass->PartyManager.Parting = true;  // the next gate, which leaves the hero where it is
    hub().InfiniTyTop();
    EXPECT_TRUE(player.sees("In a party"));
    hub().partyClass->PartyManager.Parting = false;

    hub().contentManager->HuntLevelAble = 0;
    hub().dayilContent.Hunt = 0;
    hub().contentManager->Enhavit();
    EXPECT_TRUE(player.sees(term("Hunt.NoTicket"))) << "what Enter says when greyed";
    EXPECT_EQ(hub().CurrentContent, Content::Wave);
}

// A difficulty opens at its level, not one above it: below, it is greyed and says its level under its name.
TEST_F(RunResults, AHuntDifficultyOpensAtExactlyItsLevel) {
    player.startAs({.userName = "Ann", .level = 209});
    player.openMenu("Hunts");
    EXPECT_FALSE(player.canClick("HunterWindow/Difficulty3"));
    EXPECT_TRUE(player.sees(fmt::format(fmt::runtime(term("Lobby.NeedsLevel")), 210)));
    hub().playerInfo->Level = 210;
    player.click("HunterWindow/Difficulty3");
    player.click("DifficultyWindow/Yes");
    EXPECT_EQ(toInt(hub().CurrentQuality), 3);
}

// The Infinity room is entered from home between waves, out of a party and a duel's queue; each gate says its own.
TEST_F(RunResults, TheInfinityRoomOpensOnlyAtHomeBetweenWavesOutOfPartiesAndQueues) {
    player.startAs({.userName = "Ann", .level = 10});
    Gamemanger& game = hub();
    const Ref<Object> button(game.InfinityButton->object());
    const struct {
        const char* why;
        std::function<void(bool)> close;
    } gates[] = {
        {"Between waves", [&](bool on) { game.WavIng = on; }},
        {"In a party", [&](bool on) { game.partyClass->PartyManager.Parting = on; }},
        {"In a queue", [&](bool on) { game.networkManager->realtimeArena->ArenaMatching = on; }},
        {"At home only", [&](bool on) { game.CurrentContent = on ? Content::Hunt : Content::Wave; }},
    };
    for (const auto& [why, close] : gates) {
        close(true);
        player.wait(0.1s);
        EXPECT_FALSE(player.canClick(button)) << why;
        EXPECT_EQ(player.reads(button), why) << "the button says why";
        game.InfiniTyTop();
        EXPECT_EQ(player.reads("Toasts/Toast0"), why);
        EXPECT_NE(game.CurrentContent, Content::Infinity) << why;
        close(false);
        player.wait(4s);  // the toast fades
    }
    EXPECT_TRUE(player.canClick(button));
    game.InfiniTyTop();
    player.waitUntil([&] { return game.CurrentContent == Content::Infinity; }, 5s, "the Infinity room");
}

TEST_F(RunResults, ADuelWeakensTheHeroToThreeTenthsOfItsDamageAndSevenTenthsOfItsHealthAndGivesThemBack) {
    player.startAs({.userName = "Ann", .level = 60});
    PlayerInfo& hero = *hub().playerInfo;
    const int damage = hero.OriginDamage, health = toInt(hero.OriginalHP);
    ASSERT_GT(damage, 100);
    hub().ChaingePVP();
    EXPECT_EQ(hero.playerDetail.Damage, toInt(static_cast<float>(damage) * 0.3f));
    EXPECT_EQ(toInt(hero.OriginalHP), toInt(static_cast<float>(health) * 0.7f));
    EXPECT_EQ(hero.getHP(), 1);
    hub().ChangeOrigiNal();
    EXPECT_EQ(hero.playerDetail.Damage, damage);
    EXPECT_EQ(hero.playerDetail.HPVALUE, health);
}

}  // namespace
}  // namespace hw
