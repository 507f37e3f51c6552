/*
 * Plays hunts from the entrance to their end and checks what the result window, the hero and the
 * account hold afterwards. Each test starts an account, enters a hunt through Hunter and ends it
 * by the boss's death, by two falls or by leaving. The figures to compare with are read, or set to
 * known amounts, before that end. Where the hero comes home, the tests first wait for the content
 * to be Wave again, since the way back takes several seconds and the window is judged at the wall.
 */
#include "core/content_manager.hpp"
#include "core/gamemanger.hpp"
#include "core/item_tables.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "lobby/collection_slots.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/sound/sound_stage.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/screen_fader.hpp"
#include "platform/ui/text.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "support/game/hunter.hpp"

namespace hw {
namespace {

// One hunt to play. The name goes into the screenshots and also becomes the test's suffix, so it
// has to be unique and made of letters and digits. The area and level are passed to Hunter as they
// stand.
struct Outing {
    const char* name;
    int area, level;
    Job job;
    int heroLevel;
};

class SoloHunt : public GameTest, public testing::WithParamInterface<Outing> {};

TEST_P(SoloHunt, TheTrailLeadsToTheBossAndItsDeathWins) {
    const Outing outing = GetParam();
    player.startAs({.userName = "Ann", .job = static_cast<int>(outing.job), .level = outing.heroLevel});
    // The ticket count and the gold are read before the hunt is entered, so that the checks at the
    // end cover the whole outing, whenever the ticket is taken.
    const int tickets = hub().dayilContent.Hunt;
    const int gold = hub().getGold();
    Hunter hunter(player);
    hunter.enter(outing.area, outing.level);
    EXPECT_EQ(soundStage().music(), huntwave().Music);

    const List<Vec3> trail = Hunter::trail();
    for (int camp = 0; camp < trail.count(); ++camp) {
        // Takes at most 22 steps, and fewer if advanceStep reports that there is no more to do, so
        // that the screenshot catches the hero on the way. The call to advanceTo after it then
        // finishes the walk to the camp, however far these steps came.
        for (int i = 0; i < 22 && hunter.advanceStep(trail[camp]); ++i) continue;
        player.shot(fmt::format("hunt-{}-{}", outing.name, camp));
        hunter.advanceTo(trail[camp], 240s);
    }

    player.waitUntil([] { return hub().ResultWindow->activeSelf(); }, 15s, "the result");
    player.wait(4s);
    player.shot(fmt::format("hunt-{}-result", outing.name));
    // Looks at the whole chain of parents, because the window's own flag could be set while the
    // result that holds it is hidden.
    EXPECT_TRUE(hub().contentManager->WinWindow->activeInTree());
    EXPECT_GT(hub().getGold(), gold);
    EXPECT_EQ(hub().dayilContent.Hunt, tickets - 1);
    // The first box tells of the ticket, not of a time, and shows the ticket.
    EXPECT_EQ(player.reads("ResultWindow/Sums/Time/Text"), "Ticket used\n");
    EXPECT_EQ(player.find("ResultWindow/Sums/Time/Icon")->get<Image>()->sprite, "ticket_hunt");
    EXPECT_EQ(player.flaws(), "");
}

// Each of the four jobs plays once, and the areas 0 to 2 are all visited, area 2 at two levels.
INSTANTIATE_TEST_SUITE_P(EveryArea, SoloHunt,
                         testing::Values(Outing{"Forest", 0, 0, Job::Warrior, 70},
                                         Outing{"Desert", 1, 2, Job::Archer, 90},
                                         Outing{"Snow", 2, 0, Job::Gunner, 110},
                                         Outing{"Lair", 2, 3, Job::Wizard, 140}),
                         [](const auto& test) { return std::string(test.param.name); });

using HuntDefeat = GameTest;

// The first fall is checked for the place of the revival. Before the second, known finds are put
// into the run's records, so that the result can be compared with exact figures and the account
// with what it held before.
TEST_F(HuntDefeat, TheFirstDeathRevivesInPlaceAndTheSecondEndsTheHuntWithNothingThatWasFound) {
    player.startAs({.userName = "Ann", .level = 30});
    Hunter(player).enter(0, 0);
    const Vec3 place = hub().Player->position();
    // Strikes again at each look until the hero is dead, so a single blow that has no effect does
    // not matter. The death is read straight after the blow, within the same look, so a quick
    // revival cannot hide it.
    const auto fall = [this] {
        player.waitUntil([] {
            DamageInfo blow;
            blow.Damage = 1e9f;
            hub().playerInfo->NormalHit(blow, false);
            return hub().playerInfo->isDeath;
        });
    };

    fall();
    player.waitUntil([] { return !hub().playerInfo->isDeath; }, 10s, "the revival");
    EXPECT_EQ(hub().CurrentContent, Content::Hunt);
    // The distance is below 1 and not exactly 0, which leaves room for a small shift on revival.
    EXPECT_LT(distance(hub().Player->position(), place), 1);

    // What the drops record as they fall.
    ShowDamage& run = *hub().DamageCanvas;
    run.ConfirmResource(Resource::ETC, "GOLD", 346);
    run.ConfirmResource(Resource::ETC, "GEM", 1);
    run.ConfirmResource(Resource::ITEM, *hub().uIManager->EquipmentDatabase->GetByName("BowPoor"));
    // The lost hunt pays out 70 percent of this: 1000 becomes the 700 that the result shows and
    // that the hero's experience grows by.
    hub().setExp(1000);
    run.SumDamage = 387096;
    // Read after the finds were recorded and before the fall, so the comparison at the end shows
    // that the fall itself adds none of them.
    const int gold = hub().getGold(), gems = hub().getGem();
    const float experience = hub().playerInfo->CURRENT_EXP;
    const auto bag =
        std::ranges::count_if(hub().uIManager->Inventory, [](const auto& slot) { return !slot->ConfirmItem(); });

    fall();
    player.waitToSee("Returning to the wall in 5 seconds.");
    // The order matters: first the content changes, then the hunt is unloaded, then the fade ends.
    // A window read earlier could still be covered or unfinished.
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 10s, "the way home");
    player.waitUntil([] { return !hub().networkHunt; }, 10s, "the hunt's unloading");
    player.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the fade");
    player.wait(1s);
    EXPECT_FALSE(hub().playerInfo->isDeath);

    // The fall is told, with all that stayed behind, and the way on is the wall.
    ASSERT_TRUE(player.isShown("ResultWindow/Outcome/Defeat"));
    EXPECT_EQ(player.reads("ResultWindow/Outcome/Defeat/Advice"), term("Result.FellInHunt"));
    for (const char* slot : {"Reward0", "Reward1", "Reward2"})
        EXPECT_TRUE(player.isShown(std::string("ResultWindow/") + slot)) << slot;
    EXPECT_EQ(player.reads("ResultWindow/Reward0/Count"), "346");
    // Greyed alike, the gold and the gems too: none of it is kept.
    const auto tint = [&](const char* slot) {
        return player.find(std::string("ResultWindow/") + slot)->child(0)->get<Image>()->color;
    };
    // Three icons left at the default colour would also be equal to each other, so the tint is
    // first shown to be a different one.
    EXPECT_NE(tint("Reward2"), Color{});
    for (const char* slot : {"Reward0", "Reward1"}) EXPECT_EQ(tint(slot), tint("Reward2")) << slot;
    EXPECT_EQ(player.reads("ResultWindow/Sums/Dealt/Text"), "Dealt\n387,096");
    EXPECT_EQ(player.reads("ResultWindow/Sums/Experience/Text"), "EXP\n700");
    EXPECT_FALSE(player.isShown("ResultWindow/Continue"));
    // Already at the wall, the way home only closes the result, and says so.
    EXPECT_TRUE(player.isShown("ResultWindow/Home/Done"));
    EXPECT_FALSE(player.isShown("ResultWindow/Home/Label"));
    EXPECT_FALSE(player.sees(term("Result.Home")));
    // A box may be absent, and both are dereferenced in the next check, so the test has to stop
    // here if either is missing.
    ASSERT_TRUE(player.screenBox("ResultWindow/Home") && player.screenBox("ResultWindow"));
    EXPECT_NEAR(player.screenBox("ResultWindow/Home")->center().x, player.screenBox("ResultWindow")->center().x, 1)
        << "the one button stands in the middle";
    EXPECT_EQ(player.flaws(), "");
    player.shot("hunt-fall-result");
    // What stayed behind can still be looked at, in a window whose close button stands apart.
    player.click("ResultWindow/Reward2");
    player.wait(0.4s);
    EXPECT_TRUE(player.sees(term("BowPoor")));
    EXPECT_FALSE(player.sees(term("Lobby.InBag"))) << "it is not in the bag";
    EXPECT_EQ(player.flaws(), "");
    player.shot("hunt-fall-find");
    player.press("Escape");
    // Compared only after the find was opened and closed again, so looking at it is shown to add
    // nothing to the account either.
    EXPECT_EQ(std::pair(hub().getGold(), hub().getGem()), std::pair(gold, gems));
    EXPECT_EQ(std::ranges::count_if(hub().uIManager->Inventory, [](const auto& slot) { return !slot->ConfirmItem(); }),
              bag);
    EXPECT_EQ(hub().playerInfo->CURRENT_EXP - experience, 700);

    // Nothing of the hunt is told again by the next result.
    player.click("ResultWindow/Home");
    EXPECT_TRUE(player.isShown("WaveMenu/Start"));
    // The damage was set to 387096 and the experience to 1000 above. Both must be back at 0 once
    // the result is closed, or the next one would start from them.
    EXPECT_EQ(std::pair(run.SumDamage, hub().getExp()), std::pair(0, 0));
}

// Leaves before a blow is struck, so each sum is zero and has to be written as the digit 0 after
// its heading.
TEST_F(HuntDefeat, LeavingAFreshHuntShowsZeroesNotBlanks) {
    player.startAs({.userName = "Ann", .level = 30});
    Hunter(player).enter(0, 0);
    player.click("Hud/Leave");
    player.click("LeaveWindow/Yes");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 10s, "the way home");
    player.waitUntilShown("ResultWindow/Outcome/Defeat");
    for (const auto& [box, text] : {std::pair{"Dealt", "Dealt\n0"}, {"Taken", "Taken\n0"}, {"Experience", "EXP\n0"}})
        EXPECT_EQ(player.reads(fmt::format("ResultWindow/Sums/{}/Text", box)), text);
}

TEST_F(HuntDefeat, LeavingAHuntShowsItsOwnFiguresAndNoNextWave) {
    player.startAs({.userName = "Ann", .level = 30});
    player.wait(5s);  // at the wall, whose time the window of the departure tells
    Hunter hunter(player);
    hunter.enter(0, 0);
    const Vec3 camp = Hunter::trail()[1];
    // Goes towards the second camp one step at a time and stops as soon as any damage is dealt,
    // after 120 steps at the latest.
    for (int i = 0; i < 120 && hub().DamageCanvas->SumDamage == 0; ++i) hunter.advanceStep(camp);
    // With no damage dealt, the figure compared below would be 0 and could not be told from an
    // empty record.
    ASSERT_GT(hub().DamageCanvas->SumDamage, 0);
    player.wait(10s);
    // Read just before leaving. The clicks that follow take a moment, which the tolerance of 1 s
    // in the comparison allows for.
    const float hunted = hub().playerInfo->ContentTime;
    const int dealt = hub().DamageCanvas->SumDamage;
    // The call adds to what is there, so the difference is passed: with 120 already earned it adds
    // 880. The total is then 1000 whatever fell so far, and its share is 700.
    hub().setExp(1000 - hub().getExp());

    player.click("Hud/Leave");
    player.click("LeaveWindow/Yes");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 10s, "the way home");
    player.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the fade");
    player.wait(1s);
    ASSERT_TRUE(player.isShown("ResultWindow/Outcome/Defeat"));
    const std::string time = player.reads("ResultWindow/Sums/Time/Text");
    // The heading with its line break is five characters long, so the number starts at index 5:
    // from "TIME\n42" the next line reads 42. The assertion keeps that cut within the text.
    ASSERT_TRUE(time.starts_with("TIME\n")) << time;
    EXPECT_NEAR(std::stof(time.substr(5)), hunted, 1) << time;
    EXPECT_EQ(player.reads("ResultWindow/Sums/Dealt/Text"), "Dealt\n" + formatThousands(dealt));
    EXPECT_EQ(player.reads("ResultWindow/Sums/Experience/Text"), "EXP\n700") << "a lost hunt's share";
    EXPECT_FALSE(player.isShown("ResultWindow/Continue")) << "a hunt's defeat leads to no wave";
    EXPECT_EQ(player.flaws(), "");
    player.shot("hunt-left-result");

    player.click("ResultWindow/Home");
    // Going home from a lost hunt must leave the wall at rest, with the start button shown and no
    // wave running.
    EXPECT_FALSE(hub().WavIng);
    EXPECT_TRUE(player.isShown("WaveMenu/Start"));
}

/// The line stalls for 40 s as the boss falls, with its links kept open: the ticket that the result says was used is
/// spent, and the relic that the boss left is kept, on the server too, however long the stall.
TEST_F(HuntDefeat, ATicketUsedAsTheLineStallsIsSpentOverARestart) {
    // What the game saves again once the line is back: its first sending was lost with the link that it took.
    for (const char* save : {"SetInventory", "Playerinfo"}) errors.allowRefusal(save, "LOST");
    player.startAs({.userName = "Ann", .level = 30});
    const int tickets = hub().dayilContent.Hunt;
    // The hunt needs a ticket to spend, and the check after the restart counts one fewer than
    // this.
    ASSERT_GT(tickets, 0);
    Hunter(player).enter(0, 0);
    const auto slay = [](DefenceUnit& foe) { foe.NormalHit({.Damage = 1e9f, .Who = hub().Player}, false); };
    // The count is read anew on each pass, so an enemy added to the list while the others fall is
    // slain as well.
    for (int i = 0; i < huntwave().Enemys.count(); ++i) slay(*huntwave().Enemys[i]);
    const Ref<NetworkBoss> boss = huntwave().BOSS[0];
    // The boss is in the list before it appears, so its presence there is not enough: it has to be
    // active and alive before it can be slain.
    player.waitUntil([&] { return boss->object().activeSelf() && !boss->isDeath; }, 10s, "the boss");
    // The line is frozen before the blow, so that whatever the boss's death sends falls into the
    // stall. Frozen afterwards, the saves might already have gone through.
    player.server().setFrozen(true);
    slay(*boss);
    player.waitUntilShown("ResultWindow/Outcome/Victory", 15s);
    EXPECT_EQ(player.reads("ResultWindow/Sums/Time/Text"), "Ticket used\n");
    player.wait(40s);
    player.server().setFrozen(false);
    player.waitUntilHidden("NoConnection", 30s);
    // Leaves time for the saves to be sent again after the connection is back and before the
    // restart puts an end to the session.
    player.wait(5s);

    // Lists the number held in each relic slot, in slot order, so that two lists are equal only if
    // every single relic agrees.
    const auto relics = [] {
        std::vector<int> counts;
        for (const Ref<SlotRelics>& slot : hub().uIManager->costumeManager->slotRelics)
            counts.push_back(slot->relicsInfo.Num);
        return counts;
    };
    const std::vector<int> found = relics();

    // The server is restarted too, so the values below come from what it had stored and not from
    // what either of them still held in memory.
    player.restartGameAndServer();
    EXPECT_EQ(hub().dayilContent.Hunt, tickets - 1);
    EXPECT_EQ(relics(), found);
}

/// A won hunt stays won: leaving its map afterwards, or falling on it, tells no defeat.
class WonHunt : public GameTest, public testing::WithParamInterface<bool> {};

// The parameter chooses the way out: true falls on the map, false leaves by the button. Both come
// after the victory was shown and closed.
TEST_P(WonHunt, NeitherLeavingNorAFallAfterwardsShowsADefeat) {
    const bool falls = GetParam();
    player.startAs({.userName = "Ann", .level = 30});
    Hunter(player).enter(0, 0);
    const auto slay = [](DefenceUnit& foe) { foe.NormalHit({.Damage = 1e9f, .Who = hub().Player}, false); };
    for (int i = 0; i < huntwave().Enemys.count(); ++i) slay(*huntwave().Enemys[i]);
    const Ref<NetworkBoss> boss = huntwave().BOSS[0];
    player.waitUntil([&] { return boss->object().activeSelf() && !boss->isDeath; }, 10s, "the boss");
    slay(*boss);
    player.waitUntilShown("ResultWindow/Outcome/Victory", 15s);
    player.click("ResultWindow/Close");

    if (falls) {
        // Two falls are needed, since the first one only revives the hero in place. Each pass
        // first waits until he is alive, or the second would be satisfied by the death that the
        // first one caused.
        for (int fall = 0; fall < 2; ++fall) {
            player.waitUntil([] { return !hub().playerInfo->isDeath; }, 15s, "the revival");
            player.waitUntil([] {
                hub().playerInfo->NormalHit({.Damage = 1e9f}, false);
                return hub().playerInfo->isDeath;
            });
        }
    } else {
        player.click("Hud/Leave");
        player.click("LeaveWindow/Yes");
    }
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 15s, "the way home");
    player.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the fade");
    // An absence is checked next, so a window that opens a little after the fade is given time to
    // appear.
    player.wait(1s);
    EXPECT_FALSE(player.isShown("ResultWindow/Outcome/Defeat"));
}

INSTANTIATE_TEST_SUITE_P(LeftOrFallenIn, WonHunt, testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "Fallen" : "Left"); });

}  // namespace
}  // namespace hw
