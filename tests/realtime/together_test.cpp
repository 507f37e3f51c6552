// Two games and a server, each a process of its own, over loopback. Ann is a warrior; Bob, a gunner, plays in
// Korean on an upright screen.

#include <thread>

#include "arena/party_class.hpp"
#include "core/fps_display.hpp"
#include "core/scene_managers.hpp"
#include "core/show_damage.hpp"
#include "lobby/slot_item.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/time.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "raid/monster_unit.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_kingdom.hpp"
#include "realtime/realtime_pvp.hpp"
#include "session_test.hpp"
#include "support/game/hunter.hpp"
#include "support/game/pair_test.hpp"
#include "towers/d_tower_shoot.hpp"
#include "town/charater.hpp"

namespace hw {
namespace {

class Together : public PairTest {
protected:
    void SetUp() override {
        const AccountSeed account{
            .userName = isAnn ? "Ann" : "Bob", .job = isAnn ? 1 : 3, .gender = isAnn ? 2 : 1, .level = 50};
        // Spell 1 is her chains or his turret, spell 2 her stun.
        TestClient(player.directLine(), account)
            .event("setSpell", {{"NickName", account.nickname},
                                {"Myspell", join(std::vector<std::string>(7, "1:0"), "/")},
                                {"SelectSpell", "6/4/1/2"},
                                {"Characteristic", ""}});
        player.language = isAnn ? Language::English : Language::Korean;
        player.startAs(account);
        if (!isAnn) {
            player.turnUpright();
        }
        player.meetPartner();
    }

    void look(const std::string& name) {
        player.wait(0.4s);
        EXPECT_EQ(player.flaws(), "") << name;
        player.shot(fmt::format("together-{}-{}", name, isAnn ? "ann" : "bob"));
    }
    void walk(const std::string& direction, TestPlayer::Seconds duration) {
        player.holdKey(direction);
        player.wait(duration);
        player.releaseKey(direction);
    }
    void say(const std::string& tab, const std::string& words) {
        player.click("Hud/ChatButton");
        player.click("ChatWindow/Tabs/" + tab);
        player.type("ChatWindow/Input", words);
        player.click("ChatWindow/Send");
        player.click("ChatWindow/Close");
    }
    Ref<Avatar> waitForAvatar(const SessionController& controller) {
        player.waitUntil([&] { return !controller.OtherUsers.empty(); }, 20s, "the other's avatar");
        return controller.OtherUsers[0].avatar;
    }

    static PlayerInfo& hero() { return *hub().playerInfo; }
    static void slay(DefenceUnit& foe) { foe.NormalHit({.Damage = 1e9f, .Who = hub().Player}, false); }
    void slayMonsters(int first, int stride, int end) {
        for (int i = first; i < end; i += stride) slay(*huntwave().Enemys[i]);
    }
    /// Each slays half of the monsters, which does not fill the gauge alone.
    Ref<NetworkBoss> summonBoss(int firstAlive = 0) {
        slayMonsters(firstAlive + isAnn, 2, huntwave().Enemys.count());
        const Ref<NetworkBoss> boss = huntwave().BOSS[0];
        player.waitUntil([&] { return boss->object().activeSelf() && !boss->isDeath; }, 10s, "the boss");
        return boss;
    }
    void waitForVictory() { player.waitUntilShown("ResultWindow/Victory"); }
    void waitForFade() {
        player.waitUntil([] { return !world().system<ScreenFader>().isPlaying(); }, 10s, "the fade");
        player.wait(1s);
    }
    /// Plays on for so long, and tells which of these texts showed meanwhile, if only for a moment.
    std::set<std::string> playOnSeeing(TestPlayer::Seconds duration, const std::vector<std::string>& texts) {
        std::set<std::string> seen;
        const double end = Time::unscaledTime() + duration.count();
        int frame = 0;
        player.waitUntil(
            [&] {
                if (frame++ % 4 == 0) {
                    for (const std::string& text : texts)
                        if (player.sees(text)) seen.insert(text);
                }
                return Time::unscaledTime() >= end;
            },
            duration + 1s, "the end of the stretch");
        return seen;
    }
    /// Ann hosts the hunt, and her line or Bob's stalls.
    void stallAndComeBack(bool annStalls) {
        befriend();
        if (isAnn) enterHunt(player);
        player.meetPartner();
        if (!isAnn) enterHunt(player);
        const Ref<Avatar> other = waitForAvatar(*arena().controll);
        const RealtimeContorll& hunt = *arena().controll;
        const int annsPeer = isAnn ? hunt.MyPeer : hunt.OtherUsers[0].Peer;
        const int bobsPeer = isAnn ? hunt.OtherUsers[0].Peer : hunt.MyPeer;
        player.meetPartner();

        const bool stalls = isAnn == annStalls;
        const std::string partner = isAnn ? "Bob" : "Ann";
        const auto named = [&](std::string_view key) { return fmt::format(fmt::runtime(term(key)), partner); };
        const std::string during = stalls ? term("Hunt.Stalled") : named("Hunt.PeerSilent");
        const std::string after = stalls ? term("Hunt.Back") : named("Hunt.PeerBack");
        const std::string replaced = named("Hunt.NewHost");
        const std::string tookOver = term("호스트가 되었습니다."), left = term(" : 접속 종료하였습니다.");
        if (stalls) player.stallLine(12);
        std::set<std::string> seen = playOnSeeing(3.3s, {during, tookOver, left});
        look(annStalls ? "host-stall" : "stall");
        EXPECT_TRUE(seen.contains(during)) << during;
        EXPECT_EQ(player.reads("Party/Member0/Health/Label"), term("Party.NoWord"));
        EXPECT_TRUE(other) << "the other's hero stays while the line stalls";
        // A game that hears nothing at all takes nothing over, not even in its own eyes.
        if (!annStalls) {
            EXPECT_EQ(arena().Host, isAnn) << "a host of a hunt that goes on without it";
        }
        seen.merge(playOnSeeing(8.5s, {after, replaced, tookOver, left}));
        look(annStalls ? "after-host-stall" : "after-stall");
        seen.merge(playOnSeeing(3s, {tookOver, left}));
        EXPECT_TRUE(seen.contains(after)) << after;
        // Only a game that heard the relay while the host was silent takes over.
        EXPECT_EQ(seen.contains(tookOver), annStalls && !isAnn);
        EXPECT_EQ(seen.contains(replaced), annStalls && isAnn) << "the host who stalled learns who hosts now";
        EXPECT_FALSE(seen.contains(left)) << "word of a departure that was none";
        EXPECT_EQ(arena().Host, isAnn != annStalls);
        EXPECT_EQ(hunt.Host ? hunt.MyPeer : hunt.HostPeer, annStalls ? bobsPeer : annsPeer);
        EXPECT_EQ(player.reads("Party/Member0/Health/Label"), "100%");
        EXPECT_TRUE(other);
        player.meetPartner();
    }
    void befriend() {
        const std::string partner =
            player.askServer("findPlayers", {{"displayName", isAnn ? "Bobland" : "Annland"}})["Player"].asString();
        if (isAnn) player.askServer("friendRequest", {{"player_id", partner}});
        player.meetPartner();
        if (!isAnn) player.askServer("acceptFriendRequest", {{"userId", partner}});
        player.meetPartner();
    }
    /// Bob queues first. Returns once the count-down is over.
    Ref<PVPEnemy> startDuel() {
        if (!isAnn) queueForDuel(player);
        player.meetPartner();
        if (isAnn) queueForDuel(player);
        player.waitUntilShown("DuelPrompt/Accept");
        player.click("DuelPrompt/Accept");
        const Ref<PVPEnemy> other = waitForAvatar(*arena().Pvp_controll)->get<PVPEnemy>();
        player.wait(8s);
        hero().playerDetail.Avoidance = 0;
        player.meetPartner();
        return other;
    }
};

TEST_F(Together, InTownTheyWalkTalkAndPart) {
    errors.allowRefusal("teamChat", "INVALID");  // a town line goes to the world chat too, joined or not
    enterTown(player);
    const float entrance = hub().Player->position().x;
    const Ref<Avatar> other = waitForAvatar(*arena().Kingdom_controll);
    EXPECT_EQ(other->Job, isAnn ? 3 : 1);
    EXPECT_EQ(other->get<Charater>()->HandR->childCount(), 1) << "the weapon";
    player.meetPartner();

    walk(isAnn ? "left" : "right", 0.3s);
    player.waitUntil([&] { return (other->position().x - entrance) * (isAnn ? 1 : -1) > 1.5f; }, 2s,
                     "the other's walk");
    say("Tab0", isAnn ? "Well met!" : "반갑습니다");
    player.waitUntilShown("SpeechBubbles/Label");
    EXPECT_EQ(player.reads("SpeechBubbles/Label"), isAnn ? "반갑습니다" : "Well met!");
    look("town");
    if (isAnn) {
        player.clickInWorld(raised(other->position(), 1.4f));
        player.waitUntil([] { return gateway().simulInfos.has_value(); }, 2s, "Bob's profile");
        look("profile");
    }
    player.meetPartner();

    if (!isAnn) player.click("Hud/LeaveTown");
    player.waitUntil([&] { return !other; }, 10s, "the avatar to go");
    player.meetPartner();
}

TEST_F(Together, ALateHunterCatchesUpAndTakesTheBossFromAFrozenHost) {
    constexpr int kEarlyKills = 10;
    int earlyPoints = 0;
    if (isAnn) {
        enterHunt(player);
        slayMonsters(0, 1, kEarlyKills);
    }
    player.meetPartner();
    if (!isAnn) enterHunt(player);
    waitForAvatar(*arena().controll);
    for (int i = 0; i < kEarlyKills; ++i) {
        EXPECT_TRUE(huntwave().Enemys[i]->isDeath || !huntwave().Enemys[i]->object().activeSelf());
        earlyPoints += huntwave().Enemys[i]->get<MonsterUnit>()->KillPoint;
    }
    // Each game rolls its monsters' points, and hers are the ones that count.
    EXPECT_NEAR(arena().BossSommon, earlyPoints, isAnn ? 0 : earlyPoints / 10);
    EXPECT_EQ(arena().Host, isAnn);
    player.meetPartner();

    const Ref<NetworkBoss> boss = summonBoss(kEarlyKills);
    const Vec3 lair = boss->position();
    hub().PlayerPosMove(lair + Vec3(isAnn ? -3 : 3, 0, -12));
    hero().ARMORBUFF = 0;
    player.waitUntil([&] { return distance(boss->position(), lair) > 2; }, 20s, "the host's boss to come");
    look("boss");
    player.meetPartner();

    if (isAnn) {
        player.freezeUntilPartnerComes();
        player.waitUntil([] { return !arena().Host; }, 1s, "word of the new host");
    } else {
        player.wait(2.5s);
        EXPECT_FALSE(arena().Host);
        player.waitToSee("호스트가 되었습니다.", 1s);
        boss->NormalHit({.Damage = 5000, .Who = hub().Player}, false);  // draws it away from Ann's avatar
        hero().ARMORBUFF = 1;
        const float health = hero().getHP();
        player.waitUntil([&] { return hero().getHP() < health; }, 30s, "the boss to fight on");
        player.meetPartner();
        slay(*boss);
    }
    waitForVictory();
    player.meetPartner();
}

TEST_F(Together, APartyHuntsInItsOwnRoomAndItsNextHuntIsFresh) {
    PartyClass& party = *hub().partyClass;
    // How friends meet and invite each other through the windows is the party's own test.
    const std::string partner =
        player.askServer("findPlayers", {{"displayName", isAnn ? "Bobland" : "Annland"}})["Player"].asString();
    if (isAnn) player.askServer("friendRequest", {{"player_id", partner}});
    player.meetPartner();
    if (!isAnn) player.askServer("acceptFriendRequest", {{"userId", partner}});
    player.meetPartner();
    if (isAnn) {
        party.PartyCreate(0);
        player.waitUntilShown("PartyWindows/Outcome/Yes");
        player.click("PartyWindows/Outcome/Yes");
        party.PartyInvate(partner);
    }
    player.meetPartner();
    if (!isAnn) {
        player.waitUntilShown("Invitation/Yes");
        player.click("Invitation/Yes");
        player.click("PartyWindows/Outcome/Yes");
    }
    player.waitUntil([&] { return party.PartyManager.partyInfo.count() == 2; }, 5s, "the party");
    player.meetPartner();

    if (isAnn) {
        enterHunt(player);
    } else {
        player.waitUntilShown("PartyWindows/Follow/Yes");
        look("call");
        player.click("PartyWindows/Follow/Yes");
        waitForConnection(player);
    }
    waitForAvatar(*arena().controll);
    EXPECT_EQ(arena().GroupName, party.PartyManager.PartyId);
    EXPECT_EQ(player.reads("Party/Member0/Name"), isAnn ? "Bob" : "Ann");
    player.meetPartner();

    walk(isAnn ? "left" : "right", 0.3s);
    if (isAnn) say("Tab1", "Stay close!");
    if (!isAnn) player.waitUntilShown("SpeechBubbles/Label");
    look("party");
    player.click("Hud/Rooms");
    look("rooms");
    player.click("RoomsWindow/Close");
    player.meetPartner();

    const Ref<NetworkBoss> boss = summonBoss();
    player.meetPartner();
    if (isAnn) slay(*boss);
    waitForVictory();
    EXPECT_TRUE(player.isShown("ResultWindow/Continue/Stay")) << "nothing follows on the map but to stay";
    look("victory");
    // The boss's coming, a mark and a find are told as the window springs open, and hide none of it.
    EXPECT_TRUE(player.sees(term("Obtain EQUIP")));
    for (const char* toast : {"Toasts/Toast0", "Toasts/Toast1", "Toasts/Toast2"}) {
        for (const char* part : {"Banner", "Close", "Outcome", "Sums", "Reward0", "Home", "Continue"})
            EXPECT_FALSE(player.overlap(toast, std::string("ResultWindow/") + part)) << toast << " over " << part;
    }
    // The leader sets out again while Bob still looks at his rewards.
    if (isAnn) {
        hub().goHome();
        player.waitUntil([] { return !hub().networkHunt; }, 10s, "the wall");
        waitForUncovering(player);
        enterHunt(player);
        EXPECT_EQ(arena().BossSommon, 0);
        EXPECT_TRUE(arena().Host);
        player.wait(0.1s);
        EXPECT_TRUE(hub().fPSDisplay->BossMarker->object().activeSelf()) << "the new hunt's boss is still to come";
    }
    player.meetPartner();
}

/// Bob's line is slow, 0.3 s each way. A wound that one game learns only from the host's health, as when a hit is
/// lost on the way, must show in the number as it does in the bar.
TEST_F(Together, OnASlowLineBothScreensReadTheBossesHealthAlike) {
    if (!isAnn) player.delayLine(0.3);
    if (isAnn) enterHunt(player);
    player.meetPartner();
    if (!isAnn) enterHunt(player);
    waitForAvatar(*arena().controll);
    player.meetPartner();
    const Ref<NetworkBoss> boss = summonBoss();
    hub().PlayerPosMove(boss->position() + Vec3(isAnn ? -3 : 3, 0, -9));
    hero().ARMORBUFF = 0;
    const int full = boss->xPStat.HP;
    player.meetPartner();

    if (isAnn) boss->NetworkHp(full / 5, {});  // on her copy alone
    player.wait(3s);
    const std::string shown = player.reads("AllyCastleBar/Label");
    EXPECT_EQ(shown, fmt::format("{}/{}", formatThousands(boss->xPStat.HP), formatThousands(toInt(boss->OriHP))));
    EXPECT_NEAR(boss->xPStat.HP, full - full / 5, full / 1000) << shown;
    look("slow-line");
    player.meetPartner();
}

/// At the wall Bob's line holds all that it carries for 40 s, with its links kept open, as in a hunt. His game rides
/// the stall out, so Ann, his friend, is told neither that he left nor that he is back. One who stays silent for
/// minutes has gone, and is told so, and then that he is back.
TEST_F(Together, AtTheWallAStallIsNoDeparture) {
    befriend();
    const std::string left = term(" : 접속 종료하였습니다."), online = term(" : 접속했습니다.");
    for (const auto stall : {40s, 200s}) {
        SCOPED_TRACE(fmt::format("a stall of {} s", stall.count()));
        if (!isAnn) player.stallLine(static_cast<double>(stall.count()));
        const std::set<std::string> seen = playOnSeeing(stall + 10s, {left, online});
        if (isAnn) {
            EXPECT_EQ(seen.contains(left), stall > 60s) << "word of a departure";
            EXPECT_EQ(seen.contains(online), stall > 60s) << "word of a return";
        }
        player.meetPartner();
    }
}

/// Bob's line stalls in the boss fight, and his copy of the boss, which has drifted low, takes a blow that fells it
/// there but not on Ann's, the host's. The relay holds his seat meanwhile: his game ends no hunt on its own, and once
/// the line is back his copy follows hers, until she fells it and both games show the one victory.
TEST_F(Together, AMemberWhoseLineStallsEndsNoHuntOnItsOwn) {
    if (isAnn) enterHunt(player);
    player.meetPartner();
    if (!isAnn) enterHunt(player);
    waitForAvatar(*arena().controll);
    player.meetPartner();
    const Ref<NetworkBoss> boss = summonBoss();
    hero().ARMORBUFF = 0;
    player.meetPartner();

    if (!isAnn) {
        player.stallLine(8);
        player.waitUntil([] { return arena().LineStalled; }, 5s, "the stall to set in");
        boss->xPStat.HP = 100;
        boss->NormalHit({.Damage = 5000, .Who = hub().Player}, false);
        player.wait(1s);
        EXPECT_FALSE(boss->isDeath) << "felled on Bob's copy alone";
        EXPECT_FALSE(player.isShown("ResultWindow/Victory"));
        player.waitUntil([&] { return boss->xPStat.HP > 100; }, 10s, "the host's word once the line is back");
    }
    player.meetPartner();
    EXPECT_FALSE(boss->isDeath);
    EXPECT_FALSE(player.isShown("ResultWindow/Victory"));
    if (isAnn) slay(*boss);
    waitForVictory();
    player.meetPartner();
}

/// When the server is gone for a while, each game hunts on in its own copy of the map, and says so.
/// Bob falls twice and is sent home with his finds left behind; Ann hunts on a while and then leaves. Each result tells
/// of its own game's hunt, and neither offers a wave.
TEST_F(Together, AFallAndALeavingEachShowTheirOwnHunt) {
    if (isAnn) enterHunt(player);
    player.meetPartner();
    if (!isAnn) enterHunt(player);
    const Ref<Avatar> other = waitForAvatar(*arena().controll);
    player.meetPartner();
    slayMonsters(isAnn, 2, 12);
    player.wait(3s);  // for the fallen to drop their gold
    const int dealt = hub().DamageCanvas->SumDamage;
    ASSERT_GT(dealt, 0);
    player.meetPartner();

    if (!isAnn) {
        hub().DamageCanvas->ConfirmResource(Resource::ETC, "GOLD", 346);
        const int gold = hub().getGold();
        const int found = hub().DamageCanvas->saveRewards[0].Num;
        for (int fall = 0; fall < 2; ++fall) {
            player.waitUntil([] { return !hero().isDeath; }, 15s, "the revival");
            player.waitUntil([] {
                hero().NormalHit({.Damage = 1e9f}, false);
                return hero().isDeath;
            });
        }
        player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 15s, "the way home");
        waitForFade();
        EXPECT_TRUE(player.isShown("ResultWindow/Outcome/Defeat"));
        EXPECT_EQ(player.reads("ResultWindow/Outcome/Defeat/Advice"), term("Result.FellInHunt"));
        EXPECT_EQ(player.reads("ResultWindow/Sums/Dealt/Text"), term("ENEMYDMG") + "\n" + formatThousands(dealt));
        EXPECT_EQ(player.reads("ResultWindow/Reward0/Count"), formatThousands(found));
        EXPECT_EQ(hub().getGold(), gold);
    } else {
        player.waitUntil([&] { return !other; }, 40s, "Bob to be sent home");
        player.wait(3s);
        const float hunted = hero().ContentTime;
        player.click("Hud/Leave");
        player.click("LeaveWindow/Yes");
        player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 10s, "the way home");
        waitForFade();
        EXPECT_TRUE(player.isShown("ResultWindow/Outcome/Defeat"));
        const std::string time = player.reads("ResultWindow/Sums/Time/Text");
        EXPECT_NEAR(std::stof(time.substr(time.find('\n') + 1)), hunted, 1) << time;
        EXPECT_EQ(player.reads("ResultWindow/Sums/Dealt/Text"), "Dealt\n" + formatThousands(dealt));
    }
    EXPECT_FALSE(player.isShown("ResultWindow/Continue")) << "a hunt's defeat leads to no wave";
    look("hunt-over");
    player.meetPartner();
}

TEST_F(Together, AfterAnOutageEachHuntsAloneAndIsToldSo) {
    if (isAnn) enterHunt(player);
    player.meetPartner();
    if (!isAnn) enterHunt(player);
    waitForAvatar(*arena().controll);
    player.meetPartner();

    player.cutRelay();
    player.waitToSee(term("Hunt.Alone"), 2s);
    EXPECT_FALSE(player.sees(term("호스트가 되었습니다."))) << "a host of nobody";
    EXPECT_TRUE(arena().controll->OtherUsers.empty());
    EXPECT_EQ(hub().CurrentContent, Content::Hunt);
    look("alone");
    player.meetPartner();
}

/// Alone in a hunt, there is no other whose silence a stalled line would explain, so Ann is told of none.
TEST_F(Together, AloneInAHuntAStalledLineIsNoNews) {
    if (isAnn) enterHunt(player);
    player.meetPartner();
    if (isAnn) player.stallLine(6);
    const std::set<std::string> seen = playOnSeeing(5s, {term("Hunt.Stalled")});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(hub().CurrentContent == Content::Hunt, isAnn);
    player.meetPartner();
}

/// One line stalls for 12 s: it holds all that it carries, each way, with its links kept open, as a lossy line does.
/// The other game hunted on, so it is the host afterwards, on both screens; each is told what happened, and neither
/// that the other has left.
TEST_F(Together, AfterABystandersStallTheHostIsStillTheOneWhoKeptTheHunt) {
    stallAndComeBack(false);
}

TEST_F(Together, AfterTheHostsStallTheOneWhoKeptTheHuntHostsIt) {
    stallAndComeBack(true);
}

/// Bob's line holds all that it carries for 40 s, the relay's and the backend's alike, with the links kept open. His
/// game waits for the server rather than closing, and says so; the hunt goes on together once the line is back, and
/// what he found in it is his after a restart. Ann hears that he is back only once he is, and never that he left.
TEST_F(Together, AStallOfFortySecondsClosesNoGameAndLosesNothingFound) {
    befriend();
    if (isAnn) enterHunt(player);
    player.meetPartner();
    if (!isAnn) enterHunt(player);
    const Ref<Avatar> other = waitForAvatar(*arena().controll);
    player.meetPartner();

    constexpr int kFound = 7;
    const auto inTheBag = [] {
        int count = 0;
        for (const Ref<SlotItem>& slot : hub().uIManager->ETCInventory)
            count += slot->itemETCinfo && slot->itemETCinfo->Name == "PART" ? slot->ETCNumber : 0;
        return count;
    };
    const int before = inTheBag();
    if (!isAnn) {
        hub().DamageCanvas->ConfirmResource(Resource::ETC, "PART", kFound);
        player.stallLine(40);
    }
    const std::string back = isAnn ? fmt::format(fmt::runtime(term("Hunt.PeerBack")), "Bob") : term("Hunt.Back");
    const std::string left = term(" : 접속 종료하였습니다."), online = term(" : 접속했습니다.");
    const std::string alone = term("Hunt.Alone");
    bool quit = false, bannerShown = false, leftSeen = false, onlineSeen = false, aloneSeen = false;
    std::string bannerSaid;
    int frame = 0;
    // Bob walks to and fro and strikes meanwhile, and what his game sends waits in the line.
    std::string walking;
    const auto walkToAndFro = [&] {
        const std::string way = frame / 90 % 2 == 0 ? "left" : "right";
        if (way == walking) return;
        if (walking.empty()) player.holdKey("attack");
        if (!walking.empty()) player.releaseKey(walking);
        player.holdKey(walking = way);
    };
    const auto watch = [&] {
        quit = quit || world().quitting();
        if (!isAnn && !quit) walkToAndFro();
        if (quit || frame++ % 4 != 0) return;
        leftSeen = leftSeen || player.sees(left);
        onlineSeen = onlineSeen || player.sees(online);
        aloneSeen = aloneSeen || player.sees(alone);
        if (!player.isShown("NoConnection")) return;
        bannerShown = true;
        if (player.reads("NoConnection/Message") != term("Network.Lost"))
            bannerSaid = player.reads("NoConnection/Message");
    };
    // Bob's game gives its silent backend link up after some seconds, and shows the banner.
    const double start = Time::unscaledTime();
    player.waitUntil([&] { return watch(), quit || (isAnn ? Time::unscaledTime() - start >= 12 : bannerShown); }, 20s,
                     "the stall to set in");
    look("long-stall");
    player.waitUntil([&] { return watch(), quit || player.sees(back); }, 45s, "word that the line is back");
    if (!walking.empty()) {
        player.releaseKey(walking);
        player.releaseKey("attack");
    }
    // What waited in the line reaches the relay at once, and must not cut the one who sent it.
    playOnSeeing(3s, {});
    aloneSeen = aloneSeen || player.sees(alone);
    look("after-long-stall");
    ASSERT_FALSE(quit) << "the game closed in the stall";
    EXPECT_FALSE(leftSeen) << "word of a departure that was none";
    EXPECT_FALSE(onlineSeen) << "word of a return of one who never left";
    EXPECT_FALSE(aloneSeen) << "the relay cut the one whose line had stalled";
    EXPECT_EQ(bannerSaid, "") << "the banner says only that the game waits";
    EXPECT_EQ(bannerShown, !isAnn) << "the backend's stall shows";
    EXPECT_TRUE(other) << "each hero stays in the other's hunt";
    player.meetPartner();

    const Ref<NetworkBoss> boss = summonBoss();
    player.meetPartner();
    if (isAnn) slay(*boss);
    waitForVictory();
    player.meetPartner();
    if (!isAnn) {
        player.restartGame();
        EXPECT_GE(inTheBag(), before + kFound) << "what was found in the hunt";
    }
    player.meetPartner();
}

TEST_F(Together, ADuelWithChainsAStunAndATurretHasOneWinner) {
    const int tickets = hub().dayilContent.Hand;
    if (!isAnn) {
        queueForDuel(player);
        look("queue");
        player.click("OnlineWindow/Close");
        look("queued");
    }
    player.meetPartner();
    if (isAnn) queueForDuel(player);
    player.waitUntilShown("DuelPrompt/Accept");
    if (isAnn) player.wait(1s);
    player.click("DuelPrompt/Accept");
    if (!isAnn) look("accepted");
    const Ref<PVPEnemy> other = waitForAvatar(*arena().Pvp_controll)->get<PVPEnemy>();
    const auto gap = [&] { return distance(other->position(), hero().position()); };
    player.wait(8s);  // the count-down
    hero().playerDetail.Avoidance = 0;
    if (isAnn) {
        const std::string toward = other->position().x > hero().position().x ? "right" : "left";
        player.holdKey(toward);
        player.waitUntil([&] { return gap() < 8; }, 10s, "Ann to close in");
        player.releaseKey(toward);
    }
    player.meetPartner();

    // His turret stands in both games and aims at her in both, but only the real one's shots count.
    if (isAnn) {
        player.waitUntil([&] { return static_cast<bool>(other->Sommons.withNumber(0)); }, 3s, "Bob's turret");
        const Ref<D_TowerShoot> turret = other->Sommons.withNumber(0)->get<D_TowerShoot>();
        player.waitUntil([&] { return turret->Target == hub().Player; }, 1s, "the turret's target");
        player.waitUntil([] { return hero().getHP() < 1; }, 5s, "the turret's shot");
    } else {
        player.press("spell1");
        player.waitUntil([&] { return other->getHP() > 0 && other->getHP() < 1; }, 8s, "Ann's wound");
    }
    look("turret");
    player.meetPartner();

    EXPECT_GT(gap(), 6);
    if (isAnn) player.press("spell1");
    player.waitUntil([&] { return gap() < 2; }, 4s, "the chains to pull Bob in");
    look("chains");
    player.wait(1s);
    EXPECT_LT(gap(), 3) << "the real Bob has been dragged, not only his avatar";
    player.meetPartner();

    if (isAnn) player.press("spell2");
    if (!isAnn) player.waitUntil([] { return hero().MezzValue[MEZZ::STUN]; }, 3s, "Ann's stun");
    player.meetPartner();

    if (isAnn) {
        // The rest need not take long.
        hero().OriginDamage = hero().playerDetail.Damage *= 100;
        player.holdKey("attack");
    }
    player.waitUntilShown("PvpResult", 30s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), term(isAnn ? "Victory" : "Defeat"));
    EXPECT_EQ(hub().dayilContent.Hand, tickets - 1);
    look("result");
    player.meetPartner();
}

TEST_F(Together, BeforeTheFirstBlowEachSeesItsRivalsNameAndHealth) {
    const Ref<PVPEnemy> other = startDuel();
    look("duel-start");
    const Ref<Object> bar = other->object().find("Health");
    EXPECT_TRUE(player.isShown(bar));
    EXPECT_EQ(player.reads(Ref<Object>(other->nameTag->object())), isAnn ? "Bob" : "Ann");
    EXPECT_EQ(other->BarHP->fill(), 1);
    player.meetPartner();
}

// Ann leaves before any blow: as her warning says, it counts for neither, and Bob hears why he is back at the wall.
TEST_F(Together, ADuelLeftBeforeAnyBlowCountsForNeitherAndTheOneLeftIsTold) {
    const int tickets = hub().dayilContent.Hand;
    const int points = hub().uIManager->H_RationgValue;
    startDuel();
    if (isAnn) {
        player.click("Hud/Leave");
        EXPECT_TRUE(player.sees("The duel is called off and counts for neither of you."));
        EXPECT_FALSE(player.sees("counts as lost"));
        look("duel-leave");
        player.click("LeaveWindow/Yes");
    } else {
        player.waitToSee("상대가 떠나 결투가 취소되었습니다. 승패는 기록되지 않습니다.", 20s);
        EXPECT_FALSE(hub().sceneManagers->Fade->activeSelf()) << "the journey home would hide it";
        look("duel-left-behind");
    }
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; }, 20s, "the way home");
    player.wait(3s);
    EXPECT_FALSE(player.isShown("PvpResult"));
    EXPECT_EQ(hub().dayilContent.Hand, tickets);
    EXPECT_EQ(hub().uIManager->H_RationgValue, points);
    player.meetPartner();
}

TEST_F(Together, WhenBothFallInOneExchangeTheScreensAgree) {
    const Ref<PVPEnemy> other = startDuel();
    // Each pair of blows is on its way before the other's arrives. A blow takes at most the whole health before
    // the armour, so it takes two.
    for (int blow = 0; blow < 2; ++blow) other->NormalHit({.Damage = 1e9f, .Who = hub().Player}, false);
    player.waitUntilShown("PvpResult", 30s);
    EXPECT_TRUE(hero().isDeath || hero().getHP() == 1) << "fallen, or revived for the result";
    const bool lowerPeer = arena().Pvp_controll->MyPeer < other->Mypeer;
    EXPECT_EQ(player.reads("PvpResult/Outcome"), term(lowerPeer ? "Victory" : "Defeat"));
    player.meetPartner();
}

/// Two games that log in and then part, with no hunt between them.
class PairTime : public PairTest {
protected:
    /// Waits on the wall's clock alone, which the pair's time does not count.
    static LinkNews awaitNews(Link& link, bool (*done)(const LinkNews&)) {
        const auto limit = std::chrono::steady_clock::now() + 60s;  // only so that a hung server fails the test
        for (LinkNews news;; std::this_thread::sleep_for(1ms)) {
            LinkNews fresh = link.poll();
            news.messages.insert(news.messages.end(), fresh.messages.begin(), fresh.messages.end());
            news.state = fresh.state;
            if (done(news) || std::chrono::steady_clock::now() > limit) return news;
        }
    }
};

// A password check or a handshake runs on the wall's clock, and on a busy machine it takes long. Meanwhile the
// server's deadlines of that player's links must not run out by the other's frames, nor by the wall's clock.
TEST_F(PairTime, AGameThatWaitsHoldsTheServersTimeAndTheServerKeepsThePairs) {
    const AccountSeed account{.userName = isAnn ? "Ann" : "Bob"};
    TestClient(player.directLine(), account);
    player.startAs(account);
    std::unique_ptr<Link> stranger;
    if (isAnn) {
        // The server gives a link that has not logged in 5 s of its time to do so.
        stranger = player.directLine().connect();
        stranger->send(R"({"id": 1, "kind": "ping", "body": {}})");
        const LinkNews opened = awaitNews(*stranger, [](const LinkNews& news) { return !news.messages.empty(); });
        ASSERT_EQ(opened.messages.size(), 1u) << "the server answers a stranger's ping";
        // As a check that takes a busy machine's workers this long, while Bob would play on.
        std::this_thread::sleep_for(6s);
        stranger->send(R"({"id": 2, "kind": "ping", "body": {}})");
        const LinkNews answer =
            awaitNews(*stranger, [](const LinkNews& news) { return !news.messages.empty() || news.ended(); });
        EXPECT_EQ(answer.messages.size(), 1u) << "the stranger's time to log in ran out while its game did not play";
    } else {
        player.wait(10s);
    }
    player.meetPartner();
    if (isAnn) {
        // Once both have played that long, it has.
        player.waitUntil([&] { return stranger->poll().ended(); }, 8s, "the server to close the idle stranger");
    }
    player.meetPartner();
}

}  // namespace
}  // namespace hw
