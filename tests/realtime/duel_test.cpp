/*
 * Plays duels between Ann, a full game driven through its windows and keys, and Bob, a bare client
 * on the same server who sends and reads packets by hand. Ann's game is judged from both ends: by
 * what it shows and holds, and by the packets that reach Bob. The fixture's stages build on one
 * another: meet() brings the prompt, enter() the arena with Bob's avatar, begin() the end of the
 * count-down. A test picks the stage that it needs, and the avatar may be used from enter() on.
 * The scramble test goes round these stages and seats its own three players.
 */
#include "arena/party_class.hpp"
#include "arena/pvp_script.hpp"
#include "core/arena_levels.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/fps_display.hpp"
#include "core/scene_managers.hpp"
#include "core/text_aram.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/storage/localization.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface.hpp"
#include "platform/visuals/screen.hpp"
#include "realtime/avatar_table.hpp"
#include "realtime/pvp_enemy.hpp"
#include "realtime/realtime_contorll.hpp"
#include "realtime/realtime_kingdom.hpp"
#include "realtime/realtime_pvp.hpp"
#include "realtime/realtime_scrable.hpp"
#include "session_test.hpp"
#include "town/scrable.hpp"

namespace hw {
namespace {

// Peer ids within the duel's match, by which packets name attackers, victims and owners. They hold
// for the duel alone: the scramble test reads its ids from the session and the ground's list.
constexpr int kBob = 1, kAnn = 2;

/// Ann's game against Bob, a bare client who was first in the queue.
class Duel : public GameTest {
protected:
    void SetUp() override { player.startAs({.userName = "Ann", .job = 2, .level = 50}); }
    void meet() {
        // Bob has to ask before Ann queues, so that she finds him waiting and the two are paired
        // at once.
        bob.ask(BackendRequest::matchmaking(match_code::kDuel, "", 1000));
        queueForDuel(player);
        bob.enterMatch();
        player.waitUntilShown("DuelPrompt/Accept");
    }
    void enter() {
        meet();
        player.click("DuelPrompt/Accept");
        // Bob has no prompt to press, so his half of the agreement goes out by hand, the
        // acceptance before the readiness. These go to the relay, whereas blows and conditions go
        // to the peers.
        bob.sendToRelay(op::kDuelAccept, {1});
        bob.sendToRelay(op::kDuelReady, {0});
        // The rival's entry appears some time after the agreement. Without this wait the next line
        // could index an empty list.
        player.waitUntil([] { return !arena().Pvp_controll->OtherUsers.empty(); });
        avatar = arena().Pvp_controll->OtherUsers[0].transform->get<PVPEnemy>();
    }
    void begin() {
        enter();
        // The heroes are held for about five seconds after enter(); nine take a test well past
        // that, so blows and movement count from here.
        player.wait(9s);
    }
    // Looks the hero up anew at each call, so a test holds no stale reference after a change of
    // scene. Being static, it can also be called from lambdas that capture nothing.
    static PlayerInfo& hero() { return *hub().playerInfo; }
    // The third field is the damage and the last one the victim's peer id. Pass another id to send
    // Ann's game a blow that is not hers.
    void strikeAnn(float damage, int victim = kAnn) { bob.sendToPeers(op::kDamage, {0, 1, damage, 0, 0.f, victim}); }

    // The server belongs to the base class, so it exists before Bob connects to it and outlives
    // him. Bob is built before SetUp() starts Ann's game.
    TestClient bob{player.server(), {.userName = "Bob", .job = 3, .level = 50}};
    // Empty until enter(). It tests false again once the avatar is destroyed, which is how tests
    // check that the duel's field was cleared.
    Ref<PVPEnemy> avatar;
};

TEST_F(Duel, LeavingTheWallLeavesTheQueue) {
    queueForDuel(player);
    EXPECT_EQ(player.reads("DuelControls/Status"), "Looking for an opponent...");
    EXPECT_EQ(player.flaws(), "");
    player.shot("duel-queue");
    hub().ChangeContent(Content::StoryMode);
    waitForConnection(player);
    EXPECT_FALSE(player.isShown("DuelQueue"));
    // Bob asks only after Ann has left the wall. Had her place in the queue survived, the two
    // would be paired and his poll would bring a match.
    bob.ask(BackendRequest::matchmaking(match_code::kDuel, "", 1000));
    bob.poll();
    EXPECT_TRUE(bob.matches.empty());
}

TEST_F(Duel, LeavingTheQueueIsGreyedWhileThereIsNoQueueToLeave) {
    player.openMenu("Online");
    player.waitUntilHidden("Covers/Loading");
    EXPECT_FALSE(player.canClick("DuelControls/Cancel"));
    player.click("DuelControls/Queue");
    // Queueing is settled by an answer from the server, so the buttons are compared only once the
    // flag has turned.
    player.waitUntil([] { return arena().ArenaMatching; });
    EXPECT_TRUE(player.canClick("DuelControls/Cancel"));
    EXPECT_FALSE(player.canClick("DuelControls/Queue")) << "the hero waits in it already";
    // The HUD's notice of the queue, which the window would cut, waits until the window closes.
    EXPECT_FALSE(player.isShown("DuelQueue"));
    player.click("OnlineWindow/Close");
    player.waitUntilShown("DuelQueue");
    EXPECT_TRUE(player.canClick("DuelQueue/Cancel"));
    player.openMenu("Online");
    player.waitUntilHidden("Covers/Loading");
    player.click("DuelControls/Cancel");
    player.waitUntil([] { return !arena().ArenaMatching; });
    player.waitUntilHidden("Covers/Loading");
    EXPECT_FALSE(player.canClick("DuelControls/Cancel"));
    EXPECT_TRUE(player.canClick("DuelControls/Queue"));
}

TEST_F(Duel, TheQueueTurnsAwayAHeroBelowItsLevelAPartyAndAPlayerWithoutATicket) {
    player.openMenu("Online");
    player.waitUntilHidden("Covers/Loading");
    // Each refusal is on the button before it is pressed; asked all the same, the queue says the same.
    const auto queueSays = [&](const std::string& why) {
        player.wait(0.1s);
        EXPECT_FALSE(player.canClick("DuelControls/Queue")) << why;
        EXPECT_EQ(player.reads("DuelControls/Queue/Label"), why);
        EXPECT_EQ(player.flaws(), "");
        // Calls the handler directly, past the greyed button, to show that the refusal does not
        // rest on the button alone.
        arena().HandMatching();
        player.waitToSee(why);
        // The toast must be gone before the next case, or its text would still be up when another
        // reason is expected.
        player.waitUntil([] { return !hub().ARMATEXT[0]->object().activeSelf(); }, 4s, "the toast to go");
    };
    // One below the limit is the highest level refused. The next case sets the limit itself, so
    // its refusal can come only from the party; each obstacle is likewise removed before the
    // following one is set.
    hero().Level = kDuelLevel - 1;
    queueSays(fmt::format(fmt::runtime(term("Profile.OpensAt")), kDuelLevel));
    hero().Level = kDuelLevel;
    hub().partyClass->PartyManager.Parting = true;
    queueSays(term("Duel.InParty"));
    hub().partyClass->PartyManager.Parting = false;
    hub().dayilContent.Hand = 0;
    queueSays(term("Profile.NoTickets"));
    EXPECT_FALSE(arena().ArenaMatching);
    EXPECT_EQ(arena().realtimeContent, RealtimeContent::PARTYHUNT) << "nothing was asked";
}

TEST_F(Duel, AfterARejectionEveryOtherMatchStartsAndEndsCleanly) {
    errors.allowRefusal("cancelMatch", "NOTHING_TO_CANCEL");  // a rejection cancels twice
    meet();
    player.wait(0.5s);
    EXPECT_EQ(player.flaws(), "");
    player.shot("duel-prompt");
    player.click("DuelPrompt/Reject");
    player.waitUntilHidden("DuelPrompt");
    EXPECT_FALSE(arena().ArenaMatching);
    bob.poll();
    // The rejection has to reach the other side too: Bob is told that Ann's peer left.
    EXPECT_EQ(bob.peersLeft, std::vector{kAnn});
    player.waitUntilHidden("Covers/Loading");
    player.click("OnlineWindow/Close");

    // Bob enters the town first, so that Ann's game has a neighbour to build and later to destroy.
    bob.joinMatch(match_code::kTown, "Kingdom0");
    enterTown(player);
    player.waitUntil([] { return !arena().Kingdom_controll->OtherUsers.empty(); });
    // Kept past the town's end, to check below that the neighbour's avatar went with it.
    const Ref<Object> neighbour = arena().Kingdom_controll->OtherUsers[0].transform;
    takePortal(player, player.find("ScramblePortal"));
    player.waitUntil([] { return arena().Connect && arena().realtimeContent == RealtimeContent::SCRABLE; });
    takePortal(player, player.find("ExitPortal"));
    player.waitUntil([] { return !arena().Kingdom_controll; }, 10s, "the town to go");
    waitForUncovering(player);
    EXPECT_FALSE(neighbour);
    EXPECT_FALSE(arena().RTUntil);

    enterHunt(player);
    bob.joinMatch(match_code::kHunt, arena().GroupName);
    // Empties what has gathered so far, so that the count below covers just the next two seconds:
    // five reports a second make ten. A duel or town still reporting in the background would push
    // it higher.
    bob.takePackets(op::kStop);
    player.wait(2s);
    EXPECT_LE(bob.takePackets(op::kStop).size(), 10u) << "only the hunt reports, five times a second";
    // One entry for Bob, so the earlier matches have left no second copy of him.
    EXPECT_EQ(arena().controll->OtherUsers.count(), 1);
}

TEST_F(Duel, ACancelThatCrossesTheMatchClosesThePrompt) {
    meet();
    // The match is already made when this cancel goes out, as when a player cancels just as an
    // opponent is found.
    arena().HandMatchCancel();
    player.waitUntilHidden("DuelPrompt", 1s);
}

TEST_F(Duel, ALostConnectionCallsItOff) {
    errors.allowRefusal("cancelMatch", "LOST");
    begin();
    // The server stays out of reach until the message has been seen, then returns before the way
    // home is awaited.
    player.server().setReachable(false);
    player.waitToSee("The connection was lost.");
    player.server().setReachable(true);
    waitForUncovering(player);
    EXPECT_EQ(hub().CurrentContent, Content::Wave);
    EXPECT_FALSE(avatar);
}

TEST_F(Duel, TheTwoStandOppositeAndAreFreeAfterFiveSeconds) {
    enter();
    const List<Ref<Transform>>& starts = hub().pvpScript->object().child(0)->get<ArenaPVP>()->Character_Pos;
    // The key stays down throughout. At 4.7 seconds neither hero may have left its start; by 5.5
    // Ann must have moved more than 1, without pressing again.
    player.holdKey("up");
    player.wait(4.7s);
    EXPECT_LT(distance(avatar->position(), starts[0]->position()), 0.5f) << "Bob is the lower peer";
    EXPECT_LT(distance(hero().position(), starts[1]->position()), 0.5f);
    player.shot("duel-start");
    player.wait(0.8s);
    EXPECT_GT(distance(hero().position(), starts[1]->position()), 1);
}

TEST_F(Duel, HitsTravelToTheirOwnerAndNonsenseDoesNot) {
    begin();
    // With no chance to dodge, Bob's blows further down are sure to land on Ann.
    hero().playerDetail.Avoidance = 0;
    // At 0.1 the critical blow of 200 leaves as 200 x 1.1 = 220, the figure expected in the
    // packet.
    hero().playerDetail.flexibility = 0.1f;
    avatar->NormalHit({.Cri = true, .Damage = 200, .Who = hub().Player}, false);
    EXPECT_EQ(bob.takePackets(op::kDamage).at(0).data, (RelayData{1, 0, 220.f, 0, 0.f, kBob}));
    avatar->StunAttack({.Who = hub().Player}, 2);
    EXPECT_EQ(bob.takePackets(op::kCondition).at(0).data,
              (RelayData{2, 2.f, 220.f, 0.f, 1, hub().Player->position(), kBob, 0.f}));

    const int health = hero().playerDetail.HPVALUE;
    routeNonsense(kBob);
    // No peer in this duel has the id 7, so the blow must be ignored just like the malformed
    // packets before it.
    strikeAnn(500, 7);
    player.wait(0.1s);
    EXPECT_EQ(hero().playerDetail.HPVALUE, health);
    bob.sendToPeers(op::kCondition, {2, 2.f, 0.f, 0.f, 0, Vec3(0), 7, 0.f});  // a stun meant for another
    player.wait(0.1s);
    EXPECT_FALSE(hero().MezzValue[MEZZ::STUN]);

    // The same blow and stun, now naming Ann, must take effect. This proves that the packets above
    // were ignored for their victim and not for their form.
    strikeAnn(500);
    bob.sendToPeers(op::kCondition, {2, 2.f, 0.f, 0.f, 0, Vec3(0), kAnn, 0.f});
    bob.sendToPeers(op::kHealth, {0.4f});
    player.wait(0.1s);
    EXPECT_LT(hero().playerDetail.HPVALUE, health);
    EXPECT_TRUE(hero().MezzValue[MEZZ::STUN]);
    // Fields are counted from 1: the third of a hit result is the attacker, here Bob, whose game
    // needs it to know whose blow landed.
    EXPECT_EQ(bob.takePackets(op::kHitResult).at(0).data.getInt(3), kBob);
    // The rival's health is whatever his own game reports, as a share of the whole; Ann's game
    // does not work it out from her blows.
    EXPECT_EQ(avatar->getHP(), 0.4f);

    // Life is stolen only by the attacker that the result names.
    hero().playerDetail.Vampire = 10000;
    // The reported 300 is more than the 220 that Ann has sent, and stealing is capped by her
    // largest blow. The huge lifesteal still lifts her gain past 300, which separates it clearly
    // from any small gain of another source.
    const int wounded = hero().playerDetail.HPVALUE;
    bob.sendToPeers(op::kHitResult, {300.f, 1, 7});
    player.wait(0.1s);
    EXPECT_LT(hero().playerDetail.HPVALUE - wounded, 300);
    bob.sendToPeers(op::kHitResult, {300.f, 1, kAnn});
    player.wait(0.1s);
    EXPECT_GE(hero().playerDetail.HPVALUE - wounded, 300);
}

/// The rival's game reports what each blow of Ann's did to its hero: the number shows over the rival in the style of
/// Ann's last blow, and the life that Ann steals from it follows the report, but never beyond the largest blow that
/// Ann's game sent.
TEST_F(Duel, AHitResultShowsInTheStyleOfTheBlowAndStealsNoMoreThanTheBlowDealt) {
    begin();
    hero().playerDetail.Avoidance = 0;
    hero().playerDetail.flexibility = 0.1f;
    const auto heard = [&](RelayData result) {
        bob.sendToPeers(op::kHitResult, std::move(result));
        player.wait(0.1s);
    };
    avatar->NormalHit({.Cri = true, .Damage = 200, .Who = hub().Player}, false);
    // Asserted, because the cap of 220 is what the last check of this test rests on.
    ASSERT_EQ(bob.takePackets(op::kDamage).at(0).data.getFloat(3), 220.f);
    // The fraction is cut off, not rounded: 57.9 shows as 57.
    heard({57.9f, 0, kAnn});
    EXPECT_TRUE(player.sees("CRITICAL\n57"));
    player.wait(3s);  // until the numbers have gone
    avatar->NormalHit({.Damage = 100, .Who = hub().Player}, false);
    // The same report as before, so a change in what is shown can come only from the style of the
    // latest blow.
    heard({57.9f, 0, kAnn});
    EXPECT_TRUE(player.sees("57"));
    EXPECT_FALSE(player.sees("CRITICAL\n57"));

    // Half of what was dealt, at a lifesteal of 2.5.
    hero().playerDetail.Vampire = 2.5f;
    heard({100.f, 1, kAnn});
    EXPECT_TRUE(player.sees("+50"));
    // The cap is the largest blow sent, not the latest: 220 x 0.5 = 110, although a smaller blow
    // followed the critical one.
    heard({1e6f, 1, kAnn});
    EXPECT_TRUE(player.sees("+110")) << "half of the 220 that Ann's crit dealt at most";
}

TEST_F(Duel, TargetsAreNamedByTheirOwner) {
    begin();
    const Ref<Transform> target = avatar->transform();
    arena().SendTargetSpell(target, 2);
    // A target travels as its owner's peer id and a summon's number, where -1 stands for the
    // owner's hero. Here Ann names Bob's hero for spell 2.
    EXPECT_EQ(bob.takePackets(op::kSingleTarget).at(0).data, (RelayData{kAnn, kBob, -1, 2}));
    // Two targets go in but one comes out: Ann's own hero is left out, so the packet counts 1 and
    // names Bob.
    arena().SendTargetTrans({target, hub().Player});
    EXPECT_EQ(bob.takePackets(op::kMultiTarget).at(0).data, (RelayData{1, 0, kBob}));
    // An unlisted summon must send nothing. That the first packet read below carries summon 3
    // proves it.
    arena().SommonTarget(SummonList::kUnlisted, target);
    arena().SommonTarget(3, target);
    EXPECT_EQ(bob.takePackets(op::kSummonTarget).at(0).data, (RelayData{kAnn, 3, kBob, -1}));

    const auto hear = [&](int opCode, RelayData data) {
        bob.sendToPeers(opCode, std::move(data));
        player.wait(0.05s);
    };
    // The packet claims two targets but names one, so it is dropped whole and AbleTrans stays as
    // it was.
    hear(op::kMultiTarget, {2, 0, kBob});
    EXPECT_TRUE(avatar->AbleTrans) << "the count exceeds the fields";
    hear(op::kMultiTarget, {2, 0, kAnn, kBob});
    EXPECT_EQ(avatar->MutlSpellTarget, List<Ref<Transform>>{target});
    EXPECT_FALSE(avatar->AbleTrans);
    hear(op::kSingleTarget, {kBob, kAnn, -1, 0});
    EXPECT_EQ(avatar->SingleSpellTarget, hub().Player);
    // A summon that does not exist falls back to the caster's own avatar, so the spell still has a
    // target.
    hear(op::kSingleTarget, {kBob, kAnn, 5, 0});
    EXPECT_EQ(avatar->SingleSpellTarget, target) << "Ann has no such summon";
}

TEST_F(Duel, TheFirstDeathDecidesTheOneResult) {
    begin();
    // Read after the duel has begun, so the single ticket missing at the end was taken by the
    // result and not on entry.
    const int tickets = hub().dayilContent.Hand;
    // Fells Ann's hero on her own side. Bob's death follows later and must not turn her defeat
    // round.
    hero().ResetObject();
    avatar->NormalHit({.Damage = 200, .Who = hub().Player}, false);
    avatar->StunAttack({.Who = hub().Player}, 2);
    EXPECT_TRUE(bob.takePackets(op::kDamage).empty()) << "a fallen hero's late shots";
    EXPECT_TRUE(bob.takePackets(op::kCondition).empty());
    bob.sendToPeers(op::kSpellAnimation, {HeroCue::kDeath});
    player.waitUntilShown("PvpResult", 15s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Defeat");
    // A second fall while the result is up. The twelve seconds after it give a second result time
    // to charge another ticket.
    hero().ResetObject();
    player.wait(12s);
    EXPECT_EQ(hub().dayilContent.Hand, tickets - 1);
}

TEST_F(Duel, AHeroWhoFallsAloneHasLost) {
    begin();
    hero().ResetObject();
    player.waitUntilShown("PvpResult", 15s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Defeat");
}

TEST_F(Duel, NoBlowLandsAfterTheOpponentHasFallen) {
    begin();
    const int health = hero().playerDetail.HPVALUE;
    bob.sendToPeers(op::kSpellAnimation, {HeroCue::kDeath});
    // Enough to kill Ann many times over, but sent after Bob's death, which has already settled
    // the duel. The slow below carries the same damage to try the other way in.
    strikeAnn(1e9f);
    bob.sendToPeers(op::kCondition, {2, 2.f, 0.f, 0.f, 0, Vec3(0), kAnn, 0.f});
    bob.sendToPeers(op::kCondition, {1, 0.5f, 1e9f, 0.f, 0, Vec3(0), kAnn, 3.f});
    player.waitUntilShown("PvpResult", 6s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Victory");
    EXPECT_FALSE(hero().isDeath);
    EXPECT_GE(hero().playerDetail.HPVALUE, health);
    EXPECT_FALSE(hero().MezzValue[MEZZ::STUN]);
    EXPECT_FALSE(hero().MezzValue[MEZZ::SLOW]);
}

TEST_F(Duel, AnOpponentWhoLeavesAfterDyingHasLost) {
    begin();
    bob.sendToPeers(op::kSpellAnimation, {HeroCue::kDeath});
    bob.relay.disconnect();
    // The limit is far shorter than the six seconds allowed elsewhere: leaving brings the victory
    // forward instead of calling the duel off.
    player.waitUntilShown("PvpResult", 1s);
    EXPECT_EQ(player.reads("PvpResult/Outcome"), "Victory");
    player.wait(1.5s);  // while the countdown to the duel's end would still run
    EXPECT_EQ(player.flaws(), "");
}

TEST_F(Duel, AnOpponentWhoLeavesAliveCostsNoTicket) {
    // Read before the duel begins, so that a ticket taken on entry would show as well.
    const int tickets = hub().dayilContent.Hand;
    begin();
    bob.relay.disconnect();
    // Told once the journey home no longer covers the screen.
    player.waitToSee("Your opponent has left. The duel is off", 10s);
    EXPECT_FALSE(hub().sceneManagers->Fade->activeSelf());
    player.wait(4s);
    EXPECT_EQ(hub().CurrentContent, Content::Wave);
    EXPECT_EQ(hub().dayilContent.Hand, tickets);
    EXPECT_FALSE(avatar);
    EXPECT_FALSE(arena().RTUntil);
}

/// Three seats on the scramble ground. Crowd control that Bob aims at Cat leaves Ann's hero as it was, whatever its
/// kind; aimed at Ann, it reaches her.
TEST_F(Duel, OnTheScrambleGroundCrowdControlReachesOnlyTheHeroThatItNames) {
    TestClient cat(player.server(), {.userName = "Cat", .job = 1, .level = 50});
    bob.joinMatch(match_code::kScramble, "Scramble0");
    cat.joinMatch(match_code::kScramble, "Scramble0");
    enterTown(player);
    scenes().findComponent<Scrable>()->MovetoPlayer();
    waitForConnection(player);
    RealtimeScrable& ground = *arena().Scrable_controll;
    player.waitUntil([&] { return ground.getHandInfo().arenaChas.count() == 2; }, 10s, "Bob's and Cat's heroes");
    // The ground places nobody's hero, and a blow from nobody on the field lands nowhere; these stand for them.
    const Vec3 start = hero().position();
    List<Ref<Transform>> avatars;
    List<int> peers;
    int cats = 0;
    // The avatars come from a table, by the entry closest to each player's own attribute.
    const Asset<AvatarTable> duellists = loadAsset<AvatarTable>("tables/avatars:duellists");
    for (const ArenaCha& other : ground.getHandInfo().arenaChas) {
        avatars.push_back(instantiate(duellists->closestTo(other.AttriBute), start + Vec3(4, 0, 0), Quat(), {}));
        avatars.back()->get<PVPEnemy>()->init(other);
        // Filled in step with the avatars: StartPVP() gets both lists, and the same index must
        // mean the same player.
        peers.push_back(other.Peer);
        // Cat is found by name, so the order of the list does not matter. Zero stands for not
        // found, and the assertion below stops the test then.
        if (other.Name == "Cat") cats = other.Peer;
    }
    ground.StartPVP(avatars, peers);
    const int anns = arena().RTUntil->peerId().value();
    ASSERT_NE(cats, 0);
    hero().playerDetail.Avoidance = 0;

    struct Control {
        const char* name;
        int kind;
        float value;
        std::function<bool()> holds;
    };
    const Control controls[] = {
        {"a slow", Mezzcondition::kSlow, 0.5f, [] { return hero().MezzValue[MEZZ::SLOW]; }},
        {"a stun", Mezzcondition::kStun, 1, [] { return hero().MezzValue[MEZZ::STUN]; }},
        {"a push", Mezzcondition::kKnockBack, 5, [&] { return distance(hero().position(), start) > 0.1f; }},
    };
    for (const Control& control : controls) {
        // Cat's turn comes first, so an effect found on Ann then cannot be left over from the same
        // control aimed at her.
        for (const int victim : {cats, anns}) {
            player.wait(2s);  // for the last one to wear off
            hero().transform().setPosition(start);
            // Refills the hero and keeps the same figure for comparison, so that damage from an
            // earlier round does not count.
            const int health = hero().playerDetail.HPVALUE = toInt(hero().OriginalHP);
            // The position in the packet lies one step behind the hero, which gives the push a
            // direction.
            bob.sendToPeers(op::kCondition,
                            {control.kind, control.value, 300.f, 0.f, 0, start - Vec3(0, 0, 1), victim, 1.f});
            player.wait(0.1s);
            const bool aimed = victim == anns;
            const std::string at = aimed ? " aimed at Ann" : " aimed at Cat";
            EXPECT_EQ(control.holds(), aimed) << control.name << at;
            // Only a slow carries a blow of its own.
            if (!aimed || control.kind == Mezzcondition::kSlow) {
                EXPECT_EQ(hero().playerDetail.HPVALUE < health, aimed) << control.name << at;
            }
        }
    }
}

/// A window dragged into an upright shape during the session: from the count-down's 3 to its 1 the rival's name and
/// health stay on the screen, at its edge while the rival stands beyond it.
TEST_F(Duel, InAWindowDraggedUprightTheRivalsHealthStaysInSight) {
    screen().resize(440, 760);
    enter();
    const Ref<Object> bar = avatar->object().find("Health");
    // The pictures count downwards as the index rises: 2 is the 3 and 4 is the 1.
    const List<Ref<Object>>& counts = hub().fPSDisplay->TimeCount;
    player.waitUntil([&] { return counts[2]->activeSelf(); }, 10s, "the count's 3");
    player.shot("duel-dragged-upright");
    EXPECT_EQ(player.flaws(), "");
    int frames = 0, unseen = 0;
    bool counting = true;
    player.waitUntil(
        [&] {
            ++frames;
            // No box at all counts as out of sight, just like a box whose centre lies outside the
            // interface.
            const std::optional<Box> box = player.screenBox(bar);
            const bool inSight = box && Box{{0, 0}, world().system<Interface>().size()}.contains(box->center());
            if (!inSight && unseen++ == 0) player.shot("duel-dragged-upright-unseen");
            // Turns false when the 1 lights up and stays so. The wait ends only when the 1 has
            // gone out again, so its whole time on screen is sampled too.
            counting = counting && !counts[4]->activeSelf();
            return !counting && !counts[4]->activeSelf();
        },
        5s, "the count's 1");
    EXPECT_EQ(unseen, 0) << "frames without the rival's health, of " << frames;
}

// The hero keeps a full combo over a duel: back at the wall the lights show it full beside the combo button, and E
// casts it, which empties both.
TEST_F(Duel, AFullComboCarriedHomeShowsFullAndECastsIt) {
    begin();
    for (int i = 0; i < hero().ComboStackMax; ++i) hero().ComboStackPlus();
    bob.sendToPeers(op::kSpellAnimation, {HeroCue::kDeath});
    player.waitUntilShown("PvpResult", 6s);
    player.click("PvpResult/Yes");
    // Being back at the wall is not enough: the combo is pressed below, so the hero must be able
    // to cast again.
    player.waitUntil([] { return hub().CurrentContent == Content::Wave && hub().playerInfo->SkillAble(); }, 30s,
                     "the wall");
    const auto litLights = [] {
        // Counts a light only if it and everything above it in the tree are active, so lights
        // under a hidden parent do not pass as lit.
        return std::ranges::count_if(hub().ComboStackImage,
                                     [](const Ref<Image>& light) { return light->object().activeInTree(); });
    };
    EXPECT_EQ(hero().ComboStack, hero().ComboStackMax);
    EXPECT_EQ(litLights(), hero().ComboStackMax);
    EXPECT_TRUE(player.isShown("ComboButton"));
    player.press("combo");
    player.waitUntil([] { return hub().playerInfo->ComboStack == 0; }, 5s, "the combo to be cast");
    EXPECT_EQ(litLights(), 0);
    EXPECT_FALSE(player.isShown("ComboButton"));
}

}  // namespace
}  // namespace hw
