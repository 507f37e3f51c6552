/*
 * Runs raid, hunt and infinity bosses in a live game world and checks their spells, targets,
 * stats, network messages and deaths. Most tests place a boss at a set distance from a hero who
 * does not fight back, then either push one spell's counter past its cooldown and let the boss
 * cast, or start the spell directly. They then advance game time in waits and read the result from
 * telegraphs, sounds, health and status flags. The hub is shared state: whether this client is the
 * host and which difficulty is chosen are set on it, mostly before the boss is summoned. The two
 * aggro tests need only a bare world and no player.
 */
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/time.hpp"
#include "platform/sound/sound_stage.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/camera_effects.hpp"
#include "platform/visuals/decal.hpp"
#include "raid/boss_spell_action.hpp"
#include "raid/boss_spells.hpp"
#include "raid/boss_unit.hpp"
#include "raid/infinity_boss.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_huntwave.hpp"
#include "realtime/realtime_contorll.hpp"
#include "support/game/game_test.hpp"
#include "town/journal.hpp"
#include "units/wave_rules.hpp"

namespace hw {
namespace {

/// A hero who only stands there, on the open part of the Wave's field.
class Bosses : public GameTest {
protected:
    void SetUp() override {
        player.startAs({.userName = "Ann", .level = 60});
        // As host, this client's bosses decide their own casts. Tests of a follower switch it off
        // before they summon.
        hub().realtimeContorll->Host = true;
        hub().AutoMode = false;
        hero().PlayMode();
        // Many tests recognise a hit by the hero's health falling, so a blow must not be lost to
        // avoidance.
        hero().playerDetail.Avoidance = 0;
        // The waits are compared with the spells' own seconds, such as WaitSecond, so time has to
        // run at its plain rate.
        Time::setScale(1);
        standAt(kHeroPlace);
    }

    static PlayerInfo& hero() { return *hub().playerInfo; }
    static void standAt(Vec3 place) { hero().get<NavAgent>()->warp(place); }

    /// Once the last spell has let go: a frightened hero would run out of the next one's range.
    void returnToPlace() {
        // A hero who is still held by a stun or a fright is not moved yet, or the effect would
        // carry over into the next case.
        player.waitUntil([] { return hero().AbleMove(); }, 10s, "the hero to be free");
        standAt(kHeroPlace);
    }

    // The boss stands along kForward from the hero's place, turned by 180 degrees. A negative
    // distance puts it on the other side of him, as the dash test does with -15.
    template <class Boss>
    static Ref<Boss> summon(const std::string& name, float distance = 6, int level = 1) {
        const Vec3 place = kHeroPlace + kForward * distance;
        const Ref<Boss> boss = instantiate(loadTemplate("templates/raid/" + name), place, fromYaw(180))->get<Boss>();
        // The stats come from this call, so a test that wants a weak or a strong boss changes
        // xPStat after summon has returned.
        boss->init(level, 0);
        return boss;
    }

    /// Leaves it no spell but that one, which is ready.
    static Ref<BossSpells> prime(CastingBoss& boss, int number) {
        // A spell is due once its counter has passed its cooldown. With three spells and number 1
        // the counters become -1000, 1000, -1000, and the outer two cannot come due within a test.
        // The number must be a valid index, since it is also used to fetch the spell.
        for (int i = 0; i < boss.BossSpells.count(); ++i) boss.SkillTimes[i] = i == number ? 1000 : -1000;
        return boss.BossSpells[number]->get<BossSpells>();
    }

    // Only the damage is set, so such a blow names no attacker.
    static DamageInfo blow(float damage) { return {.Damage = damage}; }

    /// The indices of the active ones, as digits.
    static std::string shownAmong(const List<Ref<Object>>& objects) {
        // Objects 0 and 2 active give "02", and none gives an empty string. The result is
        // unambiguous only for lists of up to ten objects.
        std::string digits;
        for (int i = 0; i < objects.count(); ++i) digits += objects[i]->activeSelf() ? std::to_string(i) : "";
        return digits;
    }

    static inline const Vec3 kHeroPlace{70, 0, 18};
};

// Damage adds up per attacker: First reaches 200 + 300 = 500 and ties with Second's single 500,
// while Weak stays at 300. First wins the tie because its first blow came before Second's,
// although Second reached 500 sooner.
TEST(BossAggro, TheEarliestOfTheStrongestIsChosenUntilTheSumsAreCleared) {
    World world;
    const Ref<Object> weak = Object::create("Weak"), first = Object::create("First"), second = Object::create("Second");
    AggroList aggro;
    for (const auto& [who, damage] : {std::pair{weak, 300}, {first, 200}, {second, 500}, {first, 300}})
        aggro.add(who, damage);
    EXPECT_EQ(aggro.strongest(), first);
    aggro.clearSums();
    EXPECT_FALSE(aggro.strongest());
}

TEST(BossAggro, AStandingBossTurnsOnTheStrongestSevenTimesInTen) {
    World world;
    const Ref<Object> weak = Object::create("Weak"), strong = Object::create("Strong");
    // The fixed seed makes the thousand draws the same on each run.
    RandomSource random(7);
    int chosen = 0;
    for (int i = 0; i < 1000; ++i) {
        // A choice clears the sums, so each round needs a fresh list.
        AggroList aggro;
        aggro.add(weak, 100);
        aggro.add(strong, 200);
        // An empty result means that this draw did not turn the boss.
        if (const Ref<Object> target = aggro.standingChoice(random)) {
            EXPECT_EQ(target, strong);
            EXPECT_FALSE(aggro.strongest());
            ++chosen;
        } else {
            EXPECT_EQ(aggro.strongest(), strong);  // the sums stand for the next choice
        }
    }
    // Seven in ten of 1000 is 700. The spread of such a count is about 14, so the margin of 50 is
    // wide enough for chance but not for a share of 0.6 or 0.8.
    EXPECT_NEAR(chosen, 700, 50);
}

TEST_F(Bosses, EverySpellWarnsFirstAndLeavesNothingBehind) {
    // Four infinity bosses and three areas of four hunt bosses make sixteen templates, named from
    // Forest0 to Snow3.
    List<std::string> names{"infinity_boss:VoidGazer", "infinity_boss:Timekeeper", "infinity_boss:StarEater",
                            "infinity_boss:Rimewing"};
    for (const char* area : {"Forest", "Desert", "Snow"}) {
        for (int map = 0; map < 4; ++map) names.push_back(fmt::format("hunt_boss:{}{}", area, map));
    }
    // The field may have decals of its own, so the count after each spell is compared with this
    // one and not with zero.
    const int marksAtRest = Decal::live().count();
    for (const std::string& name : names) {
        // The number of spells is read from the template itself, before any boss is placed.
        const int spells = loadTemplate("templates/raid/" + name)->get<CastingBoss>()->BossSpells.count();
        for (int i = 0; i < spells; ++i) {
            SCOPED_TRACE(fmt::format("{}, spell {}", name, i));
            returnToPlace();
            const Ref<CastingBoss> boss = summon<CastingBoss>(name);
            // The hero has to outlive every spell of every boss in one run.
            boss->xPStat.Damage = 1;
            const Ref<BossSpells> spell = prime(*boss, i);
            // A spell is refused in a state that it does not list. Adding Attack lets one that is
            // kept for another state, such as an emergency, come in an ordinary fight.
            spell->MyState.push_back(UnitState::Attack);
            player.waitUntil([&] { return spell->Display->activeSelf(); }, 8s,
                             fmt::format("the telegraph of {}", name));
            // Counted after the telegraph has appeared, so that only the effect's own sound can
            // raise the number afterwards.
            const int sounded = soundStage().timesPlayed(spell->effectSound.name());
            // The two checks enclose the moment of the effect. With a WaitSecond of 2 they fall at
            // 1.9 and 2.7 seconds after the telegraph: still silent at the first, heard by the
            // second.
            player.wait(GamePlayer::Seconds(spell->WaitSecond - 0.1f));
            EXPECT_EQ(soundStage().timesPlayed(spell->effectSound.name()), sounded);
            player.wait(0.8s);
            EXPECT_GT(soundStage().timesPlayed(spell->effectSound.name()), sounded);
            boss->DestroyObject();
            // Gives the removed boss a moment to take its marks along before they are counted.
            player.wait(0.1s);
            EXPECT_EQ(Decal::live().count(), marksAtRest);
        }
    }
}

TEST_F(Bosses, AMarkedSpellHurtsOnlyThoseWhoStay) {
    // A blow, a fan of shots, a breath and a ring of shots.
    for (const auto& [name, number] : {std::pair{"Forest3", 0}, {"Forest2", 2}, {"Snow3", 0}, {"Desert1", 1}}) {
        // Each spell is cast twice, first at a hero who stays and then at one who leaves. The
        // first run proves that the second could have been hit.
        for (const bool dodges : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, dodges: {}", name, dodges));
            returnToPlace();
            const Ref<NetworkBoss> boss = summon<NetworkBoss>(std::string("hunt_boss:") + name, 5);
            const Ref<BossSpells> spell = prime(*boss, number);
            player.waitUntil([&] { return spell->Display->activeSelf(); }, 8s,
                             fmt::format("the telegraph of {}", name));
            // The hero leaves only after the telegraph has stood for half a second, so the spell
            // was aimed while he was still in his place.
            player.wait(0.5s);
            if (dodges) standAt(kHeroPlace + kRight * 26.f);
            // Far more than he can have lost, so that wounds from before the dodge do not count as
            // the spell's.
            hero().getHeal({.Damage = 1e6f});
            player.wait(0.1s);
            float lowest = 1;
            // Health is a share of the whole, with 1 as full. It is sampled at 0, 0.1 and so on up
            // to 1.8 seconds, and the lowest value is kept because he may recover between the hit
            // and the last sample.
            for (int i = 0; i < 19; ++i, player.wait(0.1s)) lowest = std::min(lowest, hero().getHP());
            EXPECT_EQ(lowest < 1, !dodges) << lowest;
            boss->DestroyObject();
        }
    }
}

TEST_F(Bosses, EveryOtherKindOfSpellLandsItsEffect) {
    // Like the other two conditions, this is asked twice: it must be false before the cast and
    // become true after it.
    const std::function<bool()> hurt = [] { return hero().getHP() < 1; };
    const std::function<bool()> blind = [] { return hub().fPSDisplay->PostProcess->enabled(); };
    // Builds a condition for one kind of status. The inner lambda copies the kind, because it is
    // called long after this one has returned.
    const auto under = [](MEZZ kind) { return [kind] { return bool(hero().MezzValue[kind]); }; };
    const struct {
        const char* boss;
        int spell;
        std::function<bool()> landed;
        bool scatters = false;  ///< the hero then steps under the first thing that it throws
        float lasts = 0;        ///< seconds, where the spell sets them
    } cases[] = {{"Forest0", 0, under(MEZZ::STUN), false, 2.5f},
                 {"Forest0", 1, hurt},
                 {"Forest0", 2, under(MEZZ::BLOOD), false, 5},
                 {"Forest1", 0, hurt, true},
                 {"Forest1", 1, hurt},
                 {"Forest1", 2, blind},
                 {"Forest2", 0, under(MEZZ::SLOW)},
                 {"Forest2", 1, under(MEZZ::SINKHOLE)},
                 {"Forest3", 1, under(MEZZ::STUN), true, 4},
                 {"Forest3", 2, under(MEZZ::SLOW)},
                 {"Forest3", 3, under(MEZZ::SCREAM)},
                 {"Desert1", 0, under(MEZZ::SINKHOLE)},
                 {"Desert2", 0, hurt},
                 {"Desert2", 1, hurt, true},
                 {"Desert3", 3, hurt},
                 {"Snow2", 3, under(MEZZ::SLOW)}};
    for (const auto& each : cases) {
        const std::string what = fmt::format("spell {} of {}", each.spell, each.boss);
        returnToPlace();
        const Ref<NetworkBoss> boss = summon<NetworkBoss>(std::string("hunt_boss:") + each.boss);
        // A follower makes no plain attack that could be mistaken for the spell, but only the host's boss leaps.
        hub().realtimeContorll->Host = boss->BossSpells[each.spell]->get<BossSpells>()->Kind == BossSpellKind::Blooding;
        boss->xPStat.Damage = 200;
        // The spell is started by hand below, so the target is given by hand as well and not left
        // to the boss's own search.
        boss->CurrentTarget = hub().Player;
        // A boss is not active straight after init; it makes its entrance first.
        player.waitUntil([&] { return boss->object().activeSelf(); });
        hero().getHeal({.Damage = 1e6f});
        // An effect left over from the case before would make the condition true at once, and the
        // case would pass without its spell having done anything.
        player.waitUntil([&] { return !each.landed(); }, 10s, "the hero's recovery before " + what);

        // Starts the spell at once, whatever its counter says, so no prime is needed here.
        boss->NetworkSkill(each.spell, boss->position());
        const Object& effect = boss->BossSpells[each.spell]->object();
        const auto lands = [&] {
            // Repeated on each poll while the first thrown thing is in the air. Its height is
            // replaced by 0, since the hero has to stand on the ground below it.
            if (each.scatters && effect.child(0)->activeSelf()) standAt(withY(effect.child(0)->position(), 0));
            return each.landed();
        };
        player.waitUntil(lands, 6s, what);
        player.shot(fmt::format("spell-{}-{}", each.boss, each.spell));
        if (each.lasts > 0) {
            // The time runs from the moment the effect was first seen, not from the cast, so the
            // spell's warning is not part of it.
            const double since = Time::time();
            player.waitUntil([&] { return !each.landed(); }, 10s, "the end of " + what);
            EXPECT_NEAR(Time::time() - since, each.lasts, 0.1) << what;
        }
        boss->DestroyObject();
    }
}

TEST_F(Bosses, AFollowerReplaysTheHostAndIgnoresNonsense) {
    hub().realtimeContorll->Host = false;
    const Ref<NetworkBoss> boss = summon<NetworkBoss>("hunt_boss:Forest3", 20);
    const Ref<BossSpells> spell = prime(*boss, 0);
    // Long enough for the entrance and for a host's boss to cast a spell that is due. A follower's
    // must still be idle.
    player.wait(4s);
    EXPECT_FALSE(boss->SkillOn);

    boss->NetgetBossPos(80, 20, 90, 0);
    player.wait(0.1s);
    // There is no spell 9. The message has to be dropped as a whole, or the boss would jump to the
    // origin that came with it.
    boss->NetworkSkill(9, Vec3(0));
    EXPECT_NEAR(boss->position().x, 80, 0.01f);
    // The telegraph is checked without a wait, so it has to appear within this very call.
    boss->NetworkSkill(0, boss->position());
    EXPECT_TRUE(spell->Display->activeSelf());

    const int full = boss->xPStat.HP;
    // Three values out of range, sent to a boss at full health: a negative amount, three times the
    // whole, and a heal that would overflow an int if it were simply added. None may change its
    // health.
    boss->NetworkHp(-50, {});
    boss->networkHp_Fill(3);
    boss->NetworkHeal(std::numeric_limits<int>::max());
    EXPECT_EQ(boss->xPStat.HP, full);
    boss->networkHp_Fill(0.25f);
    EXPECT_EQ(hub().AllyCastle.Ca_Text->text(), fmt::format("{}/{}", formatThousands(full / 4), formatThousands(full)))
        << "the host's health, as a number";
    // A share of zero empties the bar but does not kill. The death comes with the NetworkHp
    // message that follows.
    boss->networkHp_Fill(0);
    EXPECT_FALSE(boss->isDeath);
    boss->NetworkHp(0, {});
    EXPECT_TRUE(boss->isDeath);
    EXPECT_EQ(hub().AllyCastle.Ca_Text->text(), fmt::format("0/{}", formatThousands(full)));
}

TEST_F(Bosses, ABossThatHoldsItsGroundFollowsATargetAnyDistance) {
    const Ref<NetworkBoss> chasing = summon<NetworkBoss>("hunt_boss:Forest3"),
                           standing = summon<NetworkBoss>("hunt_boss:Forest3", 8);
    standing->StandUnitPlay();
    // Both must have made their entrance before the decoy is set, so that the second of waiting
    // below counts for both.
    player.waitUntil([&] { return standing->object().activeSelf() && chasing->object().activeSelf(); });
    // Far beyond the reach at which the chasing loop lets go, and known to no target search.
    const Ref<Object> decoy = Object::create("Decoy");
    // The bosses stand 6 and 8 in front of the hero, so the decoy is 24 and 22 away from them.
    decoy->setPosition(kHeroPlace + kForward * 30.f);
    for (const Ref<NetworkBoss>& boss : {chasing, standing}) boss->CurrentTarget = decoy;
    player.wait(1s);
    // The chasing boss has dropped the decoy and found the hero by its own search, while the other
    // has kept what it was given.
    EXPECT_EQ(chasing->CurrentTarget, hub().Player);
    EXPECT_EQ(standing->CurrentTarget, decoy);
}

TEST_F(Bosses, ABadWoundDrawsTheEmergencySpell) {
    const Ref<NetworkBoss> boss = summon<NetworkBoss>("hunt_boss:Forest3");
    // Spell 3 is due from the start, so only the boss's state can be holding it back.
    prime(*boss, 3);
    player.wait(4s);
    // The first blow takes 60 percent of the original health and the second another 10, before any
    // armour. The bound for an emergency lies between the two. No wait follows either blow, so the
    // cast must begin inside NormalHit.
    boss->NormalHit(blow(boss->OriHP * 0.6f), false);
    EXPECT_FALSE(boss->SkillOn);
    boss->NormalHit(blow(boss->OriHP * 0.1f), false);
    EXPECT_TRUE(boss->SkillOn);
}

TEST_F(Bosses, AHuntBossesCooldownsFollowTheDifficultyAndAnInfinityBossIsWeakerThanItsRow) {
    // This copy is never initialised, so its cooldowns are still the authored ones.
    const Ref<Object> plain = instantiate(loadTemplate("templates/raid/hunt_boss:Forest3"), Vec3(0), kNoRotation);
    const List<Ref<UnitSpellAbstract>>& authored = plain->get<NetworkBoss>()->BossSpells;
    // An authored cooldown of 10 seconds stays 10 at Poor, becomes 8.9 at Uncommon and 7.25 at
    // Legendary.
    for (const auto& [difficulty, share] :
         {std::pair{UIItemQuality::Poor, 1.f}, {UIItemQuality::Uncommon, 0.89f}, {UIItemQuality::Legendary, 0.725f}}) {
        // Has to be set before the boss is summoned, because the cooldowns are scaled while it is
        // being set up.
        hub().CurrentQuality = difficulty;
        const Ref<NetworkBoss> boss = summon<NetworkBoss>("hunt_boss:Forest3");
        ASSERT_EQ(boss->BossSpells.count(), authored.count());
        for (int i = 0; i < authored.count(); ++i)
            EXPECT_FLOAT_EQ(boss->BossSpells[i]->Cooltime, authored[i]->Cooltime * share) << share << " " << i;
        destroy(boss->object());
    }

    const Ref<InfinityBoss> boss = summon<InfinityBoss>("infinity_boss:Timekeeper", 6, 300);
    const XPStat row = waveStats(boss->UnitName, WaveRank::Boss, 300).stats;
    // A row with 100 damage and 1000 health gives a boss of 50 and 700. The product is formed in
    // float here too, since integer arithmetic could differ by one.
    EXPECT_EQ(boss->xPStat.Damage, toInt(static_cast<float>(row.Damage) * 0.5f));
    EXPECT_EQ(boss->xPStat.HP, toInt(static_cast<float>(row.HP) * 0.7f));
    // The original health must be the reduced one, or shares taken of it would be wrong from the
    // start.
    EXPECT_EQ(boss->OriHP, static_cast<float>(boss->xPStat.HP));
}

TEST_F(Bosses, AHuntBossCastsASecondAfterItAppearsAndIsSlowedForOneAndAHalfSeconds) {
    // Far enough that it walks and does not attack meanwhile.
    const Ref<NetworkBoss> boss = summon<NetworkBoss>("hunt_boss:Forest3", 25);
    const Ref<UnitSpellAbstract> spell = boss->BossSpells[0];
    prime(*boss, 0);
    // With every likely state listed and an enormous range, nothing but the boss's own delay can
    // hold the spell back.
    spell->MyState = {UnitState::Ready, UnitState::Move, UnitState::Attack};
    spell->SmartDistanc = 1e6f;
    player.waitUntil([&] { return boss->object().activeSelf(); }, 3s, "its entrance");
    boss->CurrentTarget = hub().Player;
    player.wait(0.8s);
    EXPECT_FALSE(boss->SkillOn) << "a host's boss casts after a second of its own";
    // Together with the check at 0.8 seconds, this places the first cast between 0.8 and 1.8
    // seconds after the entrance.
    player.waitUntil([&] { return boss->SkillOn; }, 1s, "its first spell");

    player.waitUntil([&] { return !boss->SkillOn; }, 10s, "the spell's end");
    // Asks for nine seconds. The boss must be free between 1.4 and 1.6 seconds all the same.
    boss->SlowAttaCk(blow(0), 0.5f, 9);
    player.wait(1.4s);
    EXPECT_TRUE(boss->Ice);
    player.wait(0.2s);
    EXPECT_FALSE(boss->Ice) << "whatever the slow's own time";
}

TEST_F(Bosses, AStunHoldsABossAboutOneTimeInFive) {
    const Ref<NetworkBoss> boss = summon<NetworkBoss>("hunt_boss:Forest3", 25);
    player.waitUntil([&] { return boss->object().activeSelf(); }, 3s, "its entrance");
    constexpr int kTries = 400;
    int stunned = 0;
    for (int i = 0; i < kTries; ++i) {
        // The stun lasts 0 seconds and is read at once, so each try shows only whether it took
        // hold.
        boss->StunAttack(blow(0), 0);
        stunned += boss->Stun ? 1 : 0;
        player.wait(0.05s);
        // Every try has to start from a free boss, or one stun would be counted several times.
        ASSERT_FALSE(boss->Stun);
    }
    // The expected count is 400 * 21 / 100 = 84, so 59 to 109 passes. The multiplication has to
    // come first: 21 / 100 alone is 0 in integers.
    EXPECT_NEAR(stunned, kTries * 21 / 100, 25);
}

TEST_F(Bosses, AHuntBossGivesUpATargetBeyondTwoAndAHalfTimesItsReachAndItsFallCounts) {
    const Ref<NetworkBoss> boss = summon<NetworkBoss>("hunt_boss:Forest3", 20);
    player.waitUntil([&] { return boss->object().activeSelf(); }, 3s, "its entrance");
    for (const auto& [share, kept] : {std::pair{2.f, true}, {3.f, false}}) {
        // PowDistance is the reach squared, hence the root. With a reach of 4 it is 16: twice that
        // puts the hero 5.7 away and three times 6.9, on either side of the limit at the root of
        // 40, about 6.3.
        standAt(boss->position() - kForward * std::sqrt(boss->PowDistance * share));
        boss->CurrentTarget = hub().Player;
        player.wait(0.1s);
        EXPECT_EQ(static_cast<bool>(boss->CurrentTarget), kept) << share << " times the squared reach";
    }

    const auto progress = [](Journal::Counter counter) {
        return Journal::journal->achievementMaster[counter].CurrentValue;
    };
    const int bosses = progress(Journal::kHuntBosses), monsters = progress(Journal::kHuntMonsters);
    boss->NormalHit(blow(1e9f), false);
    EXPECT_TRUE(boss->isDeath);
    // A boss raises its own counter by one and leaves that of ordinary monsters alone.
    EXPECT_EQ(progress(Journal::kHuntBosses), bosses + 1);
    EXPECT_EQ(progress(Journal::kHuntMonsters), monsters);
}

TEST_F(Bosses, AnInfinityBossThatDiedCastingFightsInItsNextLife) {
    const Ref<InfinityBoss> boss = summon<InfinityBoss>("infinity_boss:Timekeeper", 5);
    prime(*boss, 0);
    player.waitUntil([&] { return boss->SkillOn; });
    // Struck down in the middle of its cast, so the spell cannot end in the ordinary way.
    boss->NormalHit(blow(1e9f), false);
    player.wait(2.2s);
    EXPECT_FALSE(boss->object().activeSelf());
    EXPECT_FALSE(hub().EnemyCastle.CastleOBJ->activeSelf());

    // The second life must not inherit the interrupted cast, and the hero's wound within three
    // seconds shows that the boss acts again. He is healed first so that an old wound cannot pass
    // for a new one.
    boss->init_reset();
    hero().getHeal({.Damage = 1e6f});
    player.waitUntil([&] { return hero().getHP() < 1; }, 3s, "its attack");
}

TEST_F(Bosses, TheDifficultyOpensTheRaidBossesSkills) {
    for (const auto& [difficulty, open] : {std::pair{UIItemQuality::Poor, 0},
                                           {UIItemQuality::Rare, 1},
                                           {UIItemQuality::Epic, 2},
                                           {UIItemQuality::Legendary, 2}}) {
        hub().CurrentQuality = difficulty;
        const Ref<BossUnit> boss = summon<BossUnit>("raid_boss");
        boss->xPStat.Damage = 1;
        std::array<bool, 2> shown{};
        // Eighty samples half a second apart cover 40 seconds. A slot is active only during its
        // skill, so what each sample sees is gathered with |= and kept.
        for (int i = 0; i < 80; ++i, player.wait(0.5s)) {
            for (int slot = 0; slot < 2; ++slot) shown[slot] |= boss->bossSpellActions[slot]->object().activeSelf();
        }
        EXPECT_EQ(shown, (std::array{open > 0, open > 1}));
        // Here the message carries the damage dealt, not the health left, so the whole health as
        // an argument kills.
        boss->NetworkHP(boss->xPStat.HP, {});
        EXPECT_TRUE(boss->isDeath);
    }
}

TEST_F(Bosses, ARaidFollowerCastsOnlyWhatTheHostAnnounces) {
    hub().realtimeContorll->Host = false;
    hub().CurrentQuality = UIItemQuality::Epic;
    const Ref<BossUnit> boss = summon<BossUnit>("raid_boss");
    const Ref<Object> mark = boss->bossSpellActions[0]->Display;
    // Its own counter is long past due, and still a follower must not cast by itself.
    boss->SkillCool[0] = 100;
    // The difficulty opens two skills, 0 and 1, so number 2 is out of range and must be ignored.
    boss->NetworkSkill(2, Vec3(0));
    player.wait(3s);
    EXPECT_FALSE(mark->activeSelf());
    boss->NetworkSkill(0, {90, 0, 20});
    player.waitUntil([&] { return mark->activeSelf(); }, 3s, "the telegraph");
    EXPECT_NEAR(boss->position().x, 90, 0.1f);

    // The number under its bar reads what is left of the whole.
    const int whole = toInt(boss->OriHP);
    boss->NetworkHP(1234, {});
    EXPECT_EQ(boss->HP_Text->text(), fmt::format("{}/{}", formatThousands(whole - 1234), formatThousands(whole)));
    // The host's word of a blow greater than what is left fells it too.
    boss->NetworkHP(2 * boss->xPStat.HP, {});
    EXPECT_EQ(boss->xPStat.HP, 0);
    EXPECT_TRUE(boss->isDeath);
}

TEST_F(Bosses, ARaidBossesCastSetsItsOtherSkillsBackFiveSeconds) {
    hub().CurrentQuality = UIItemQuality::Epic;
    const Ref<BossUnit> boss = summon<BossUnit>("raid_boss");
    boss->xPStat.Damage = 1;
    // The first skill is due at once and the second far from it, so only the first can be cast.
    boss->SkillCool = {1000, -1000};
    const Ref<Object> mark = boss->bossSpellActions[0]->Display;
    player.waitUntil([&] { return mark->activeSelf(); }, 5s, "the telegraph");
    // The counters stand still while it casts.
    const float other = boss->SkillCool[1];
    // A small value shows that the counter of the finished skill has started again from zero.
    player.waitUntil([&] { return boss->SkillCool[0] < 1; }, 15s, "the end of the cast");
    // Both counters have run on since the cast ended, and the difference removes that time. If the
    // other stood at -990, then 0.3 seconds later the two read 0.3 and -994.7, which gives -995.
    EXPECT_NEAR(boss->SkillCool[1] - boss->SkillCool[0], other - 5, 0.01f);
}

TEST_F(Bosses, EveryKindOfRaidSkillRunsItsCourse) {
    const Ref<BossUnit> boss = summon<BossUnit>("raid_boss", 8);
    boss->xPStat.Damage = 10;
    boss->xPStat.Armor = 0.4f;
    BossSpellAction& slot = *boss->bossSpellActions[0];
    // BUSECKER has to stay last: its armour of 0 is checked right after the cast, and the lines
    // after the loop check that armour and damage have come back.
    for (const BossSpell kind : {BossSpell::WIDEAREA_DOT, BossSpell::SINKHOLE, BossSpell::ROCKDOWN, BossSpell::BLIND,
                                 BossSpell::SPIDERWEB, BossSpell::BUSECKER}) {
        slot.bossSpell = kind;
        boss->SkillAttacks(0);
        EXPECT_EQ(boss->xPStat.Armor, kind == BossSpell::BUSECKER ? 0 : 0.4f);
        player.wait(4s);
        EXPECT_FALSE(slot.object().activeSelf());
        EXPECT_FALSE(boss->SHOOT_OBJ[4]->activeSelf());
    }
    EXPECT_EQ(boss->xPStat.Armor, 0.4f);
    EXPECT_EQ(boss->xPStat.Damage, 10);
}

TEST_F(Bosses, ALastingBerserkDropsTheFractions) {
    const Ref<BossUnit> boss = summon<BossUnit>("raid_boss", 8);
    boss->xPStat.Damage = 10;
    boss->xPStat.MagicDamage = 7.5f;
    boss->xPStat.Armor = 0.4f;
    boss->xPStat.MagicArmor = 3;
    boss->LeganderyBussucker();
    player.wait(5s);
    const XPStat& stats = boss->xPStat;
    // All four results are whole: 7.5 becomes 9 and 0.4 becomes 0. They still hold after five
    // seconds, whereas the BUSECKER skill has given the armour back by then.
    EXPECT_EQ(std::tuple(stats.Damage, stats.MagicDamage, stats.Armor, stats.MagicArmor),
              std::tuple(13, 9.f, 0.f, 4.f));
}

TEST_F(Bosses, ARaidBossShowsTheShotsOfItsKindOfSkill) {
    const struct {
        BossSpell kind;
        // Indices into SHOOT_OBJ as shownAmong writes them, so "234" stands for the third to the
        // fifth object.
        const char* shown;
    } cases[] = {{BossSpell::SHOOT, "0"},           {BossSpell::PLAZMABALL, "0123"}, {BossSpell::BREATH, "234"},
                 {BossSpell::PARABOLLA, "1234567"}, {BossSpell::ROCKDOWN, "4567"},   {BossSpell::AREABALL, ""}};
    for (const auto& each : cases) {
        const Ref<BossUnit> boss = summon<BossUnit>("raid_boss", 8);
        boss->bossSpellActions[1]->bossSpell = each.kind;
        boss->SkillAttacks(1);
        EXPECT_EQ(shownAmong(boss->SHOOT_OBJ), each.shown);
        boss->Death();
    }
}

TEST_F(Bosses, ARaidBossSummonsOnlyThoseThatAreGone) {
    const Ref<BossUnit> boss = summon<BossUnit>("raid_boss", 8);
    // Supplies the level and the numbering of the summoned: a HuntLevel of 100 makes them level
    // 115, and with 40 enemies already numbered the one at index 1 gets 40 + 1 = 41.
    boss->huntwave = Object::create("Area")->add<NetworkHuntwave>();
    boss->huntwave->HuntLevel = 100;
    boss->huntwave->EnemysNumber = 40;
    BossSpellAction& slot = *boss->bossSpellActions[0];
    slot.bossSpell = BossSpell::SOMMON;
    boss->SHOOT_OBJ.clear();
    for (int i = 0; i < 2; ++i) {
        // Each child of the slot marks where the summoned one of the same index appears. The
        // monsters are created at the origin, so being within 6 of the hero proves that they were
        // moved.
        Object::create("Spawn")->setParent(slot.object());
        slot.object().child(i)->setPosition(kHeroPlace + kRight * 5.f);
        boss->SHOOT_OBJ.push_back(
            instantiate(loadTemplate("templates/raid/hunt_monster:Sporeling"), Vec3(0), kNoRotation));
    }
    boss->SkillAttacks(0);
    const Ref<DefenceUnit> wounded = boss->SHOOT_OBJ[0]->get<DefenceUnit>(),
                           slain = boss->SHOOT_OBJ[1]->get<DefenceUnit>();
    EXPECT_EQ(slain->Level, 115);
    EXPECT_EQ(slain->Netowrk_LoadNumber, 41);
    EXPECT_LT(distance(slain->position(), kHeroPlace), 6);

    wounded->NetworkDamage(wounded->xPStat.HP / 2);
    slain->Death();
    player.wait(1.1s);
    // The second cast meets one wounded and one dead. The wounded must keep its wound, which shows
    // that it was not set up anew, and the dead must live again.
    boss->SkillAttacks(0);
    EXPECT_LT(wounded->getHP(), 1);
    EXPECT_FALSE(slain->isDeath);
}

TEST_F(Bosses, AStandingRaidBossMovesOnlyByItsDash) {
    const Ref<BossUnit> boss = summon<BossUnit>("raid_boss", -15);
    // Standing still, the boss cannot walk the 15 units to the hero, so any approach is the dash.
    boss->Static = true;
    boss->xPStat.Damage = 1;
    boss->CurrentTarget = hub().Player;
    BossSpellAction& slot = *boss->bossSpellActions[0];
    slot.bossSpell = BossSpell::BLOODING;
    slot.Setting();
    // The checks fall 0.6 seconds before the end of WaitingTime and 0.2 after it. With a
    // WaitingTime of 2 that is at 1.4 and 2.2 seconds.
    player.wait(GamePlayer::Seconds(slot.WaitingTime - 0.6f));
    EXPECT_GT(distance(boss->position(), hero().position()), 14);
    player.wait(0.8s);
    EXPECT_LT(distance(boss->position(), hero().position()), 4);
    // The agent must be on again once the dash is over, or the boss could not navigate afterwards.
    EXPECT_TRUE(boss->agent->enabled());
}

TEST_F(Bosses, AShotSequenceFiresOnceASecondBehindItsMarks) {
    const Ref<BossUnit> boss = summon<BossUnit>("raid_boss", 8);
    BossSpellAction& slot = *boss->bossSpellActions[1];
    slot.bossSpell = BossSpell::AREABALL;
    slot.WaitingTime = 3.5f;
    for (int i = 0; i < 4; ++i) {
        slot.Shoot.push_back(Object::create("Shot"));
        slot.Shoot[i]->setActive(false);
    }
    slot.Setting();
    // One row per second from the start. A shot appears when the mark of the same index has stood
    // for a second. The last mark is gone at four seconds, after the WaitingTime of 3.5, but its
    // shot waits for ShootSkillAttacks.
    for (const auto& [shots, marks] : {std::pair{"", "0"}, {"0", "1"}, {"01", "2"}, {"012", "3"}, {"012", ""}}) {
        EXPECT_EQ(shownAmong(slot.Shoot), shots);
        EXPECT_EQ(shownAmong(slot.Displays), marks);
        player.wait(1s);
    }
    boss->ShootSkillAttacks(1);
    EXPECT_EQ(shownAmong(slot.Shoot), "0123");
}

}  // namespace
}  // namespace hw
