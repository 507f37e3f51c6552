/*
 * Checks the monsters of the hunt and infinity modes from the moment they appear to their death
 * and next life, and with them the hunt's maps, minimap and chests. The fixture takes a hero into
 * the first hunt. Tests then use either the monsters that the map already holds, through the
 * spawner's lists, or ones they spawn at an offset from the hero's starting point. Blows go in
 * through the same calls that the game uses, and results are read from health, speed, the
 * journal's counters and the sum of damage done to the hero's side. Where the map's own monsters
 * could disturb a result, the test removes them first.
 */
#include <set>

#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "core/stat_data.hpp"
#include "core/treasure_chest.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/net/relay_ops.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/rect.hpp"
#include "raid/boss_unit.hpp"
#include "raid/elite_monster.hpp"
#include "raid/infinity_named.hpp"
#include "raid/named_spell.hpp"
#include "raid/network_boss.hpp"
#include "raid/network_hunt.hpp"
#include "raid/random_chest.hpp"
#include "support/game/hunter.hpp"
#include "town/journal.hpp"

namespace hw {
namespace {

/// In the first hunt, where the hero starts out of every monster's sight.
class Monsters : public GameTest {
protected:
    void SetUp() override {
        player.startAs({.userName = "Ann", .level = 150});
        Hunter(player).enter(0, 0);
        hub().playerInfo->playerDetail.Avoidance = 0;
        // Read only after the hunt has been entered, because spawn places its monsters relative to
        // it.
        start = hub().Player->position();
    }

    // The offset is counted from the starting point, not from where the hero stands now. The type
    // parameter only chooses which component is returned.
    template <class T = MonsterUnit>
    Ref<T> spawn(const std::string& variant, Vec3 fromHero, int level = 300) {
        const Ref<T> monster =
            instantiate(loadTemplate("templates/raid/" + variant), start + fromHero, kNoRotation)->template get<T>();
        monster->init(level, kNumberOfNobody);
        monster->object().setActive(true);
        return monster;
    }
    // Names the hero as the attacker, so that even a blow of 0 or 1 tells a monster whom to turn
    // on.
    static DamageInfo blow(float damage, DeathKind kind = DeathKind::Normal) {
        return {.Damage = damage, .Who = hub().Player, .GetD = kind, .property = SpellProperty::LIGHT};
    }
    // A running sum that is not reset, so tests remember its value and wait for it to rise.
    static int wounds() { return hub().DamageCanvas->AllySumDamage; }

    static constexpr int kNumberOfNobody = 200;
    Vec3 start{0};
};

// The level does not simply rise with the lobby's: at difficulty 0, lobby level 0 gives 275, but 4
// and 5 give 230. Levels below zero share one result, 2480 for both -1 and -12, and a difficulty
// of 6 gives 0.
TEST_F(Monsters, TheirLevelFollowsTheMapAndTheDifficulty) {
    const struct {
        int lobbyLevel, difficulty, expected;
    } cases[] = {{0, 0, 275},   {12, 3, 5080}, {43, 5, 13800}, {4, 0, 230},    {5, 0, 230},
                 {44, 4, 6850}, {50, 1, 1130}, {-1, 2, 2480},  {-12, 2, 2480}, {0, 6, 0}};
    for (const auto& each : cases) {
        hub().CurrentQuality = static_cast<UIItemQuality>(each.difficulty);
        EXPECT_EQ(NetworkHunt::HuntLevelCalcul(each.lobbyLevel), each.expected) << each.lobbyLevel;
    }
}

TEST_F(Monsters, EveryMapFillsTheGaugeUnlessTheRaidBossEndsIt) {
    int raids = 0;
    for (const Ref<Object>& area : hub().networkHunt->HuntStage.Maps) {
        const NetworkHuntwave& spawner = *area->get<NetworkHuntwave>();
        // The two lists run in parallel, one boss place for each map of monsters.
        ASSERT_EQ(spawner.BOSS.count(), spawner.Monsters.count());
        for (const HuntMap& map : spawner.Monsters) {
            int fewest = 0, most = 0, numbered = 0;
            bool isRaid = false;
            for (const Ref<Object>& group : map.Maps) {
                for (const Ref<Object>& unit : group->children()) {
                    // Every unit in a group uses up a number, also one that adds nothing to the
                    // gauge.
                    ++numbered;
                    isRaid |= unit->has<BossUnit>();
                    if (!unit->has<MonsterUnit>()) continue;
                    // The lowest and highest kill points of a single monster, the same bounds that
                    // the test of kill points finds by drawing. Fifty ordinary ones bring at least
                    // 50 * 180 = 9000, of which four fifths are 7200. On the raid's map even the
                    // highest rolls must fall short.
                    fewest += unit->has<EliteMonster>() ? 280 : 180;
                    most += unit->has<EliteMonster>() ? 349 : 199;
                }
            }
            raids += isRaid;
            EXPECT_LE(numbered, kMostHuntMonsters) << area->name << ": the relay would not count the last deaths";
            // Four in five of a map's monsters fill the gauge even at the lowest rolls, so that the boss never waits
            // for strays that a player cannot find.
            EXPECT_TRUE(isRaid ? most < kFullBossGauge : fewest * 4 >= kFullBossGauge * 5)
                << area->name << " " << fewest;
        }
    }
    EXPECT_EQ(raids, 1);
}

TEST_F(Monsters, ALateJoinersDeadCannotBeAimedAtAndALaterStartRevivesThem) {
    const int elite = huntwave().Enemys.count() - 1;
    // Only the first and the last are real numbers; 999 and -1 lie outside the list and must be
    // passed over.
    huntwave().intis({0, elite, 999, -1});
    const Ref<DefenceUnit> corpse = huntwave().Enemys[0];
    EXPECT_TRUE(corpse->isDeath);
    EXPECT_FALSE(corpse->object().activeSelf()) << "one that fell elsewhere leaves no corpse here";
    // A collider left on would still catch aim and blows where nothing is to be seen.
    EXPECT_FALSE(corpse->get<Collider>()->enabled());
    // The string joins the numbers of the fallen without a separator: were the last one 35, it
    // would read "035".
    EXPECT_EQ(huntwave().aliveEnemy(), "0" + std::to_string(elite));
    // Deaths that happened before this player joined must pay him nothing.
    EXPECT_EQ(hub().getExp(), 0);

    huntwave().inits();
    EXPECT_FALSE(corpse->isDeath);
    EXPECT_TRUE(corpse->get<Collider>()->enabled());
}

TEST_F(Monsters, TheMinimapMarksTheLivingOnes) {
    const auto marked = [] {
        return std::ranges::count_if(hub().fPSDisplay->FoeMarkers,
                                     [](const Ref<Rect>& mark) { return mark->object().activeSelf(); });
    };
    // Counts the monsters whose isDeath is false.
    const int living = static_cast<int>(std::ranges::count(huntwave().Enemys, false, &DefenceUnit::isDeath));
    player.wait(0.1s);
    // There is a fixed set of markers, so with more living monsters than markers the surplus goes
    // unmarked.
    EXPECT_EQ(marked(), std::min(living, hub().fPSDisplay->FoeMarkers.count()));
    EXPECT_GT(marked(), 0);
    // Where the boss will come, far beyond the view, is marked at its rim in that direction.
    const Vec2 middle = Vec2{hub().Player->position().x, hub().Player->position().z} * 1.857f;
    const float rim = player.find("Hud/MiniMap/View")->get<Rect>()->size().x / 2;
    const Vec3 ground = huntwave().BOSS[0]->position();
    ASSERT_TRUE(hub().fPSDisplay->BossMarker->object().activeSelf());
    // World x and z times 1.857 give positions on the minimap, and subtracting the hero's own
    // leaves the offset from the middle of the view.
    const Vec2 lair = Vec2{ground.x, ground.z} * 1.857f - middle;
    const Vec2 bossMark = hub().fPSDisplay->BossMarker->anchoredPosition() - middle;
    // Makes sure that the boss's place really is outside the view, without which the rim would
    // prove nothing.
    ASSERT_GT(length(lair), rim);
    EXPECT_LT(length(bossMark), rim);
    // The product of two unit vectors is the cosine of the angle between them; 0.99 allows about 8
    // degrees.
    EXPECT_NEAR(dot(normalized(bossMark), normalized(lair)), 1, 0.01f);
    huntwave().intis({0});  // as a late joiner learns of the first one's death
    player.wait(0.1s);
    EXPECT_EQ(marked(), std::min(living - 1, hub().fPSDisplay->FoeMarkers.count()));
    // Those beyond the view stand at its rim, in their direction, and none is out of sight.
    int atRim = 0;
    for (int i = 0; i < hub().fPSDisplay->FoeMarkers.count(); ++i) {
        const Ref<Rect> mark = hub().fPSDisplay->FoeMarkers[i];
        if (!mark->object().activeSelf()) continue;
        const float out = distance(mark->anchoredPosition(), middle);
        // Half the marker's size is taken off, so that the whole of it stays inside the rim and
        // not just its middle.
        EXPECT_LT(out, rim - mark->size().x / 2) << i;
        if (out < rim - 16) continue;
        ++atRim;
        // Monster 0 is dead and takes no marker, so marker 0 belongs to monster 1, and so on down
        // the list.
        const Vec3 foe = huntwave().Enemys[i + 1]->position() - hub().Player->position();
        EXPECT_NEAR(dot(normalized(mark->anchoredPosition() - middle), normalized(Vec2{foe.x, foe.z})), 1, 0.01f);
    }
    EXPECT_GT(atRim, 10);
    player.shot("hunt-minimap");

    // Leaving the hunt has to clear the markers, or they would stay on the map of the next mode.
    hub().ChangeContent("Wave");
    player.waitUntil([] { return hub().CurrentContent == Content::Wave; });
    player.wait(0.5s);
    EXPECT_EQ(marked(), 0);
    EXPECT_FALSE(hub().fPSDisplay->BossMarker->object().activeSelf());
}

TEST_F(Monsters, OneThatIsPulledPastItsLeashWalksHome) {
    const Ref<DefenceUnit> boar = huntwave().Enemys[6];
    const Vec3 home = boar->position();
    // Two quiet seconds show that the boar does not notice the hero by itself, so the chase below
    // comes from the blow.
    player.wait(2s);
    EXPECT_FALSE(boar->CurrentTarget);

    boar->NormalHit(blow(1), false);
    player.waitUntil([&] { return distance(boar->position(), home) > 25; }, 15s, "the chase");
    player.wait(1s);
    // Struck again on its way back, it must still go home and drop its target instead of taking up
    // the chase once more.
    boar->NormalHit(blow(1), false);
    player.waitUntil([&] { return distance(boar->position(), home) < 3.5f; }, 15s, "the way home");
    EXPECT_FALSE(boar->CurrentTarget);
}

TEST_F(Monsters, APriestHealsTheWoundedButNeverItsAttacker) {
    huntwave().EnemyDestory();
    const auto patient = spawn("hunt_monster:Sporeling", {0, 0, 8});
    const auto priest = spawn("hunt_monster:SporeSage", {2, 0, 3});
    patient->NetworkDamage(patient->xPStat.HP / 2);
    // A blow of 0 gives the priest an attacker without wounding it.
    priest->NormalHit(blow(0), false);
    const int wounded = patient->xPStat.HP;
    player.waitUntil([&] { return patient->xPStat.HP > wounded; }, 10s, "a heal");

    // Negative damage heals. The smallest int has no positive counterpart, so a plain change of
    // sign would overflow; the patient must end at exactly full health.
    patient->NetworkDamage(std::numeric_limits<int>::min());
    EXPECT_EQ(patient->getHP(), 1);
}

TEST_F(Monsters, ASlowHasAFixedLengthOnlyInTheHunt) {
    const auto hunted = spawn("hunt_monster:BriarBoar", {0, 0, 8});
    const auto endless = spawn("infinity_monster:VoidHound", {0, 0, -8});
    const auto elite = spawn("hunt_monster:OldBark", {8, 0, 0});
    // All three are asked to slow to half speed for four seconds by the same explosive blow.
    for (const auto& monster : {hunted, endless, elite}) monster->SlowAttaCk(blow(1, DeathKind::Explosion), 0.5f, 4);
    // In the hunt, a slow does not pass on the blow's kind of death; in the infinity mode it does.
    EXPECT_EQ(hunted->CurrentDeath, DeathKind::Normal);
    EXPECT_EQ(endless->CurrentDeath, DeathKind::Explosion);
    player.wait(0.1s);
    ASSERT_LT(elite->agent->speed, elite->unitInfos.MoveSpeed) << "the hunt's elite is slowed";
    player.wait(1.5s);
    // After 1.6 seconds in all, both hunt monsters are back at full speed, while the third still
    // has most of its four seconds to run.
    EXPECT_EQ(hunted->agent->speed, hunted->unitInfos.MoveSpeed);
    EXPECT_EQ(elite->agent->speed, elite->unitInfos.MoveSpeed);
    EXPECT_EQ(endless->agent->speed, endless->unitInfos.MoveSpeed / 2);
}

TEST_F(Monsters, AHuntMonsterIsWorthItsKillPointsDrawnAtEachLifeAndTheRelayCountsTheMost) {
    const struct {
        const char* variant;
        int fewest, most;
    } cases[] = {{"hunt_monster:BriarBoar", 180, 199}, {"hunt_monster:OldBark", 280, 349}};
    for (const auto& [variant, fewest, most] : cases) {
        const auto monster = spawn(variant, {0, 0, 8});
        std::set<int> drawn;
        // An ordinary monster has 20 possible values and an elite 70, so with even odds 2000 draws
        // practically cannot miss either end.
        for (int i = 0; i < 2000; ++i) {
            // Each init begins a new life and draws the kill points again.
            monster->init(300, kNumberOfNobody);
            drawn.insert(monster->KillPoint);
        }
        // A set is sorted, so its first and last elements are the lowest and the highest draw.
        EXPECT_EQ(*drawn.begin(), fewest) << variant;
        EXPECT_EQ(*drawn.rbegin(), most) << variant;
        EXPECT_GE(fewest, kFewestKillPoints) << variant << ": the relay would not count its death";
        EXPECT_LE(most, kMostKillPoints) << variant << ": the relay would not count its death";
        monster->DestroyObject();
    }
}

TEST_F(Monsters, APeersBlowOnAFallenMonsterChangesNothing) {
    const auto monster = spawn("hunt_monster:Sporeling", {0, 0, 8});
    monster->NormalHit(blow(1e9f), false);
    ASSERT_TRUE(monster->isDeath);
    // Taken after the death, so that a late blow can neither lower it further nor bring on a
    // second death.
    const int health = monster->xPStat.HP;
    monster->NetworkDamage(100);
    EXPECT_EQ(monster->xPStat.HP, health);
}

TEST_F(Monsters, EachKindOfDeathClearsTheFieldInItsOwnTime) {
    const struct {
        const char* variant;
        DeathKind kind;
        float seconds;
    } cases[] = {{"hunt_monster:Sporeling", DeathKind::Explosion, 0},
                 {"hunt_monster:Sporeling", DeathKind::Blood, 1},
                 {"hunt_monster:OldBark", DeathKind::Normal, 2},
                 {"hunt_monster:Poacher", DeathKind::Normal, 11}};
    for (const auto& each : cases) {
        const auto monster = spawn(each.variant, {0, 0, 6});
        // Clears what the previous case earned, since the check below counts this monster's reward
        // alone.
        hub().ResetExp();
        // The second blow strikes a corpse and must not pay again. With an EXP of 100, one payment
        // of 103 divides to 1, while two would give 2.
        for (int i = 0; i < 2; ++i) monster->NormalHit(blow(1e9f, each.kind), false);
        EXPECT_EQ(hub().getExp() / monster->xPStat.EXP, 1);  // once, with the relics' small share
        if (each.seconds > 0) {
            // A body with 1 second to lie must still be there at 0.8 and be gone by 1.2. One with
            // 0 has to vanish within the blow itself.
            player.wait(TestPlayer::Seconds(each.seconds - 0.2f));
            EXPECT_TRUE(monster->object().activeSelf()) << each.variant;
            player.wait(0.4s);
        }
        EXPECT_FALSE(monster->object().activeSelf()) << each.variant;
    }
}

TEST_F(Monsters, AKillCountsAndDropsForItsOwnContentAndKind) {
    const auto progress = [](Journal::Counter counter) {
        return Journal::journal->achievementMaster[counter].CurrentValue;
    };
    // A reward that has not been earned yet has no entry, which counts as 0.
    const auto gems = [] {
        const List<SaveReward>& rewards = hub().DamageCanvas->GetSaveReward();
        const auto gem = std::ranges::find(rewards, std::string("GEM"), &SaveReward::Name);
        return gem == rewards.end() ? 0 : gem->Num;
    };
    // An ordinary hunt monster always drops a gem, an elite nothing.
    hub().LootTable->HuntETC.entries = {{"GEM", 1}};
    // The elite draws from this second table, so emptying it leaves the ordinary monster as the
    // only source of a gem.
    hub().LootTable->HuntETC2.entries = {};
    const int hunted = progress(Journal::kHuntMonsters), climbed = progress(Journal::kInfinityUnits), held = gems();
    for (const char* variant : {"hunt_monster:Sporeling", "hunt_monster:OldBark", "infinity_monster:Shade"})
        spawn(variant, {0, 0, 8})->NormalHit(blow(1e9f), false);
    spawn("hunt_monster:Poacher", {0, 0, 8})->DestroyObject();  // removed, not killed
    // Two of the three slain belong to the hunt and one to the infinity mode. The one taken away
    // by DestroyObject raises neither counter.
    EXPECT_EQ(progress(Journal::kHuntMonsters), hunted + 2);
    EXPECT_EQ(progress(Journal::kInfinityUnits), climbed + 1);
    EXPECT_EQ(gems(), held + 1);
}

/// At the hunt's end, or for a late joiner, the ordinary dead lie on the field and the elite are gone.
TEST_F(Monsters, AnOrdinaryMonsterRemovedLiesWhereItWasAndAnEliteGoes) {
    const auto ordinary = spawn("hunt_monster:Sporeling", {0, 0, 8}), elite = spawn("hunt_monster:OldBark", {3, 0, 8});
    ordinary->DestroyObject();
    elite->DestroyObject();
    EXPECT_TRUE(ordinary->isDeath);
    EXPECT_TRUE(ordinary->object().activeSelf());
    EXPECT_FALSE(elite->object().activeSelf());
}

TEST_F(Monsters, AnInfinityEliteTurnsToItsSpellBelowThirtyFivePercentOfItsHealth) {
    const auto elite = spawn<InfinityNamed>("infinity_monster:DreadKnight", {20, 0, 20});
    // Without armour the blow takes exactly what it says, which the sum below relies on.
    elite->xPStat.Armor = elite->xPStat.MagicArmor = 0;
    for (const auto& [share, desperate] : {std::pair{0.4f, false}, {0.3f, true}}) {
        const int left = toInt(elite->OriHP * share);
        // Each round starts again from half. With 1000 health the blows are 100 and 200, leaving
        // 400 and 300 on either side of the bound at 350.
        elite->xPStat.HP = toInt(elite->OriHP / 2);
        elite->NormalHit({.Damage = static_cast<float>(elite->xPStat.HP - left), .Who = hub().Player}, false);
        ASSERT_EQ(elite->xPStat.HP, left);
        EXPECT_EQ(elite->StateSpell.State == UnitState::Emergency, desperate) << share;
    }
}

/// Its clock counts steps, and a plain attack is one step however long it lasts.
TEST_F(Monsters, AHuntEliteInAFightTriesItsSpellEverySecondOfItsClock) {
    const auto elite = spawn<EliteMonster>("hunt_monster:OldBark", {0, 0, 5});
    // One past the cooldown, so the spell is due at the first try. A lower value later shows that
    // the counter was set back by a cast.
    elite->SkillTimes = elite->Spells->Cooltime + 1;
    player.wait(4.5s);
    EXPECT_EQ(elite->StateSpell.State, UnitState::Attack);
    EXPECT_LT(elite->SkillTimes, elite->Spells->Cooltime) << "it has cast";
}

TEST_F(Monsters, EveryInfinityFighterComesFromAfarAndFightsAgainInItsNextLife) {
    // Wounds are counted for the hero's side as a whole, so no other monster may be left to cause
    // them.
    huntwave().EnemyDestory();
    for (const std::string name : {"Shade", "RuneSkeleton", "VoidHound", "ImpArcher", "Wisp", "Breaker", "StoneCrawler",
                                   "Hexer", "Gargoyle", "DreadKnight", "RuneGolem", "VoidSeer", "FleshTitan"}) {
        const auto monster = spawn("infinity_monster:" + name, {20, 0, 5});
        for (int life = 0; life < 2; ++life) {
            const int before = wounds();
            player.waitUntil([&] { return wounds() > before; }, 20s, name);
            // A deadly blow that also slows to nothing for nine seconds. In its second life the
            // monster still has to reach the hero within 20, so the slow must not outlast the
            // death.
            monster->SlowAttaCk(blow(1e9f), 0, 9);
            player.waitUntil([&] { return !monster->object().activeSelf(); }, 3s, "its death");
            monster->ResetObject();
        }
        monster->DestroyObject();
        player.wait(1s);
        // After DestroyObject an infinity monster is gone altogether, and the reference to it
        // tests as empty.
        EXPECT_FALSE(monster);
    }
}

TEST_F(Monsters, EachClassHasItsOwnStatFactors) {
    const XPStat plain = hub().statData->GetXPStat(300, UIJobType::Spear, true);
    const XPStat elite = hub().statData->GetMiddleXPStat(300, UIJobType::Sige, false);
    const auto stats = [&](const char* variant) {
        const XPStat stat = spawn(variant, {0, 0, 8})->xPStat;
        return std::pair(stat.Damage, stat.HP);
    };
    // Hunt monsters hit half as hard again and keep their health. Infinity ones keep their damage
    // and lose health, down to three quarters, or 85 percent for an elite. Multiplying before
    // dividing matters in integers: a damage of 101 gives 151.
    EXPECT_EQ(stats("hunt_monster:Sporeling"), std::pair(plain.Damage * 3 / 2, plain.HP));
    EXPECT_EQ(stats("infinity_monster:Shade"), std::pair(plain.Damage, plain.HP * 3 / 4));
    EXPECT_EQ(stats("hunt_monster:OldBark"), std::pair(elite.Damage * 3 / 2, elite.HP));
    EXPECT_EQ(stats("infinity_monster:RuneGolem"), std::pair(elite.Damage, elite.HP * 85 / 100));
}

TEST_F(Monsters, EveryAttackSpellOfTheElitesIsCastAndHurts) {
    for (const std::string name : {"BristleKing", "OldBark", "ToadstoolWitch", "TombOracle"}) {
        const auto elite = spawn<EliteMonster>("hunt_monster:" + name, {6, 0, 4});
        player.waitUntil([&] { return elite->Spells->object().activeSelf(); }, 40s, name + "'s cast");
        // Removed and then shown again, the elite counts as dead and makes no plain attacks, so
        // later wounds can only come from its spell. The second of waiting lets what is already on
        // its way land first.
        elite->DestroyObject();
        elite->object().setActive(true);
        elite->Spells->object().setActive(false);
        player.wait(1s);

        // Once more, now that its plain attacks are out of the way.
        const int before = wounds();
        // Calls the effect directly, without the state, range and cooldown that would normally
        // come before it.
        elite->Spells->SkillAction();
        player.wait(0.25s);
        player.shot("elite-" + name);
        player.waitUntil([&] { return wounds() > before; }, 3s, name + "'s spell");
        destroy(elite->object());
    }
}

TEST_F(Monsters, ASpellsRangeIsConvertedOnceAndTestedAfterTheState) {
    const auto elite = spawn<EliteMonster>("hunt_monster:OldBark", {0, 0, 8});
    // Sets the elite up a second time. The range must not be converted again by this, or the limit
    // between 32 and 32.49 would move.
    elite->ResetObject();
    using enum SkillCommanResult;
    UnitSpellAbstract& spell = *elite->Spells;
    EXPECT_EQ(spell.SkillCheck({UnitState::Attack, hub().Player, 32}), Sucess);
    EXPECT_EQ(spell.SkillCheck({UnitState::Attack, hub().Player, 32.49f}), Distance);
    // Without a target even a distance of 0 is refused.
    EXPECT_EQ(spell.SkillCheck({UnitState::Attack, {}, 0}), Distance);
    // This distance is too great as well, yet the answer names the state, because the state is
    // tested first.
    EXPECT_EQ(spell.SkillCheck({UnitState::Ready, hub().Player, 99}), MissMatchState);
}

TEST_F(Monsters, AnInfinityEliteHealsItselfWhenCloseToDeathAndNeedsNoSpell) {
    const auto titan = spawn<EliteMonster>("infinity_monster:FleshTitan", {0, 0, 8});
    // Exactly at the cooldown, so the spell is ready as soon as the blow below brings the titan
    // down to about 30 percent.
    titan->SkillTimes = titan->Spells->Cooltime;
    titan->NormalHit(blow(titan->OriHP * 0.7f), false);
    const int wounded = titan->xPStat.HP;
    player.wait(1.5s);
    EXPECT_GE(titan->xPStat.HP - wounded, toInt(titan->OriHP * titan->Spells->DamageValue));

    // With no spell at all, a further wound and three seconds of running must pass without the
    // missing one being used.
    titan->Spells = {};
    titan->NormalHit(blow(titan->OriHP * 0.2f), false);
    player.wait(3s);
}

TEST_F(Monsters, AChestBreaksUnderPlainHitsOnly) {
    const Ref<RandomChest> chest = huntwave().RandomChest[1]->get<RandomChest>();
    EXPECT_EQ(chest->HP, 2750);
    // Either blow is far above the chest's 2750 health, and neither may count.
    chest->StunAttack(blow(9999), 1);
    chest->SlowAttaCk(blow(9999), 0, 1);
    // Leaves it at 1, so that the hero's single attack further down is enough to break it.
    EXPECT_EQ(chest->NormalHit(blow(2749), true), 0);
    EXPECT_FALSE(chest->isDeath);
    const Ref<RandomChest> other = huntwave().RandomChest[0]->get<RandomChest>();
    // A blow of just the remaining health breaks it, so 0 already counts as broken.
    other->NormalHit(blow(other->HP), false);  // to exactly nothing
    EXPECT_TRUE(other->isDeath);

    // Nothing else may be near enough to draw the hero's attack away from the chest.
    for (const Ref<DefenceUnit>& monster : huntwave().Enemys) monster->DestroyObject();
    hub().PlayerPosMove(chest->position() - Vec3{0, 0, 2.5f});
    hub().Player->setYaw(0);
    player.wait(2s);
    player.press("attack");
    player.waitUntil([&] { return chest->isDeath; }, 3s, "the break");
    // Effects and chests share an index, and the effect is moved to where its chest stood.
    EXPECT_EQ(huntwave().ChestEffect[1]->position(), chest->position());
    player.wait(0.25s);
    player.shot("hunt-chest");
    // With the quarter second above this makes 2.15 seconds after the break, by which time the
    // remains must be hidden.
    player.wait(1.9s);
    EXPECT_FALSE(chest->object().activeSelf());
}

}  // namespace
}  // namespace hw
