/*
 * Runs wave enemies, bosses, siege engines, slimes and the castle with its archers on a real field
 * and checks how they move, strike, cast, heal and die. The fixture gives the castle a huge health
 * and switches the hero off; march() spawns a fresh unit from a template, while callUp() starts
 * one that already stands in the scene. The tests then poll the field through the player or wait
 * on the game's clock. Where walking or timing would blur a result, they call a unit's attack
 * event directly. Units are mostly reset before the next one starts, so that only one acts at a
 * time.
 */
#include "core/show_damage.hpp"
#include "core/treasure_chest.hpp"
#include "core/unit_table.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "support/game/inert_target.hpp"
#include "support/game/wave_field_test.hpp"
#include "towers/abstract_tower.hpp"
#include "towers/d_trap.hpp"
#include "units/castle_unit.hpp"
#include "units/castle_unit_archer.hpp"
#include "units/close_wave.hpp"
#include "units/fly_turtle.hpp"
#include "units/siege_destoryer.hpp"
#include "units/siege_tower.hpp"
#include "units/sommone_slime.hpp"
#include "units/wave_boss.hpp"
#include "units/wave_middle.hpp"

namespace hw {
namespace {

/// The field with a castle that outlasts every test, and the hero out of the way.
struct WaveEnemies : WaveFieldTest {
    // The base class comes first, since the castle and the hero are looked up on the field that it
    // sets up.
    void SetUp() override {
        WaveFieldTest::SetUp();
        castle().init({.HP = kCastleHp});
        hub().Player->setActive(false);
    }

    static CastleUnit& castle() { return *battle().castleUnit; }
    // Means something only after the castle was given kCastleHp; with a smaller health it is true
    // from the start.
    static bool castleIsHurt() { return castle().castleInfo.HP < kCastleHp; }

    static Ref<CloseWave> march(const std::string& kind) {
        const Ref<CloseWave> unit =
            instantiate(loadTemplate("templates/units/wave_enemy:" + kind), {60, 0, 20}, kNoRotation)->get<CloseWave>();
        unit->init(1, 0);
        return unit;
    }

    /// How far the unit walks in so much time.
    float walkedIn(const Ref<CloseWave>& unit, TestPlayer::Seconds time) {
        // Measures the straight line from start to end, so a unit that turns on the way counts for
        // less than it walked.
        const Vec3 from = unit->position();
        player.wait(time);
        return distance(from, unit->position());
    }
    /// How far the unit walks in a second once it is on its way.
    float paceOnItsWay(const Ref<CloseWave>& unit) {
        // Without a target the unit may still be standing, and the measured pace would come out
        // too low.
        player.waitUntil([&] { return static_cast<bool>(unit->CurrentTarget); });
        return walkedIn(unit, 1s);
    }

    /// Starts the first pre-placed unit of that class and name.
    template <class Unit>
    static Ref<Unit> callUp(std::string_view name) {
        for (const Object* root : scenes().roots()) {
            for (const Ref<Unit>& unit : root->getAllInChildren<Unit>()) {
                if (unit->Name != name) continue;
                unit->object().parent()->setActive(true);
                unit->init(5, 0);
                return unit;
            }
        }
        // An empty Ref means that no unit bears the name. The callers use the result unchecked, so
        // the name has to match exactly.
        return {};
    }

    // Being active is not enough: a slime that still falls from the turtle is active with isDeath
    // set, and is not counted.
    static int slimesAlive(const List<Ref<SommoneSlime>>& slimes) {
        return static_cast<int>(std::ranges::count_if(
            slimes, [](const auto& slime) { return slime->object().activeInTree() && !slime->isDeath; }));
    }

    /// The game's own clock, which the field's time scale slows.
    void waitGameSeconds(double seconds) {
        // The end is fixed once on the game's clock, and the 60 s only limit the wait. Callers may
        // pass a moment that has already gone by; a negative time ends the wait at the first
        // check.
        const double end = Time::time() + seconds;
        player.waitUntil([&] { return Time::time() >= end; }, 60s);
    }

    static constexpr float kCastleHp = 1e6f;
};

TEST_F(WaveEnemies, MeleeAndRangedKindsBothReachAndHurtTheCastle) {
    for (const char* kind : {"FireSlime", "GoblinArcher", "NightBat"}) {
        // Restored for each kind, or the damage of the one before would end the wait at once.
        castle().init({.HP = kCastleHp});
        const Ref<CloseWave> unit = march(kind);
        player.waitUntil(castleIsHurt, 30s, kind);
        // A melee unit strikes from within 2 of the wall, a ranged one from within 10.5, and walks no nearer.
        const float reach = unit->etcClass == etcClass::Close ? 2 : 10.5f;
        EXPECT_LT(unit->position().x - castle().position().x, reach) << kind;
        EXPECT_GT(unit->position().x - castle().position().x, reach - 0.1f) << kind;
        // The castle names its attacker as the one the hero should go for.
        EXPECT_EQ(castle().HelpHero(), &unit->object());
        unit->ResetObject();
    }
}

TEST_F(WaveEnemies, OnlyAHeroOrUnitDrawsAMarcherOffTheCastle) {
    battle().BuildTower(0, 0, 0, 1);   // a tower's slot
    battle().BuildTower(4, 12, 0, 1);  // a trap's
    const Ref<CloseWave> unit = march("OrcGrunt");
    player.waitUntil([&] { return unit->CurrentTarget == &castle().object(); });
    for (Object* bystander : {&battle().CastleArrow[0]->object(), &placedOn<AbstractTower>(0)[0]->object(),
                              &placedOn<AbstractTower>(4)[0]->object()}) {
        // The blow names only its striker, which is all that matters for the choice of a target.
        unit->NormalHit({.Who = *bystander}, false);
        EXPECT_EQ(unit->CurrentTarget, &castle().object()) << bystander->name;
    }
    unit->NormalHit({.Who = hub().Player}, false);
    EXPECT_EQ(unit->CurrentTarget, hub().Player);
}

TEST_F(WaveEnemies, CrowdControlHoldsForItsWholeTime) {
    const Ref<CloseWave> unit = march("GoblinRaider");
    const float pace = paceOnItsWay(unit);
    unit->SlowAttaCk({}, 0.5f, 1);
    // Had this one taken hold, a factor of 0 would stop the unit and the distance below would be 0
    // instead of half.
    unit->SlowAttaCk({}, 0, 1);  // a slow does not replace one that runs
    EXPECT_NEAR(walkedIn(unit, 1s), pace / 2, 0.1f);
    // Lets the slow run out first, because a slowed unit cannot be stunned.
    player.wait(0.3s);
    unit->StunAttack({}, 1);
    EXPECT_EQ(walkedIn(unit, 1s), 0);
    player.wait(0.3s);
    const Vec3 struckAt = unit->position();
    // The push is the strength less the unit's weight, here 2, and leads away from the given
    // point, which lies on the unit's left. The stun is over by now, so the shift is the push
    // alone.
    unit->NuckBackMethod(unit->Weight + 2, struckAt - kRight);
    player.wait(1s);
    EXPECT_NEAR(unit->position().x, struckAt.x + 2, 0.01f);
}

TEST_F(WaveEnemies, PooledUnitComesBackCleanAtItsFirstSpawnPoint) {
    const Ref<CloseWave> unit = march("GoblinRaider");
    player.wait(2s);
    // The slow would last 30 s and the poison 100 ticks of 0.2 s, both far beyond the check. If
    // either outlived the death, the unit would stand still or lose health in its second life.
    unit->SlowAttaCk({}, 0, 30);
    unit->DotDam(makeDot({.Damage = 5}, 0.2f, 100));
    hit(*unit, kLethal);
    unit->init(1, -1);
    EXPECT_EQ(unit->position(), Vec3(60, 0, 20));
    player.wait(4s);
    EXPECT_TRUE(unit->object().activeSelf());
    // Full health reads as 1.
    EXPECT_EQ(unit->getHP(), 1);
    EXPECT_NE(unit->position(), Vec3(60, 0, 20));
}

TEST_F(WaveEnemies, MiddleBossGathersAtTheGateAndLosesItsSlowWhenReset) {
    const Ref<WaveMiddle> champion = callUp<WaveMiddle>("GoblinChampion");
    // Starts it close to the gate to shorten the march.
    champion->agent->warp({50, 0, 20});
    player.waitUntil(castleIsHurt, 30s);
    // Read before the slow, so that it is the speed the reset has to bring back.
    const float speed = champion->agent->speed;
    champion->SlowAttaCk({}, 0, 30);
    champion->ResetObject();
    EXPECT_EQ(champion->agent->speed, speed);
}

TEST_F(WaveEnemies, PriestAndHealerBossMendTheWounded) {
    const Ref<DefenceUnit> wounded = dummyAt({110, 0, 20});
    wounded->xPStat.HP = 1;
    const Ref<WaveMiddle> priest = callUp<WaveMiddle>("GoblinElder");
    priest->agent->warp({100, 0, 20});
    player.waitUntil([&] { return wounded->xPStat.HP > 1; }, 10s, "the priest's heal");
    // The priest has to go before the second half, or its heals would mix with the treant's.
    priest->ResetObject();

    const Ref<WaveBoss> treant = callUp<WaveBoss>("ElderTreant");
    player.wait(0.4s);
    // Set back to 1 right before the blow, so that the sum below holds nothing but the heal at the
    // treant's death, which is half of its OriHP.
    wounded->xPStat.HP = 1;
    hit(*treant, kLethal);
    EXPECT_EQ(wounded->xPStat.HP, 1 + toInt(treant->OriHP / 2));
}

TEST_F(WaveEnemies, EveryBossCastsItsSpell) {
    for (const char* name : {"WarOgre", "TowerBreaker", "PitDemon", "GateGolem", "BaneDragon"}) {
        const Ref<DefenceUnit> bait = dummyAt({40, 0, 20});
        // The bait needs both the allies' layer and a place in the hub's list of allies to stand
        // for someone on the hero's side.
        bait->object().setLayer(kAllyLayer);
        hub().AllyAdd(bait->object());
        const Ref<WaveBoss> boss = callUp<WaveBoss>(name);
        player.waitUntil([&] { return boss->SpellObject->activeSelf(); }, 30s, name);
        // A boss of this kind goes for the castle, so no harm to the bait is awaited from it.
        if (boss->waveBossKind != WaveBossKind::CastleAttack)
            player.waitUntil([&] { return damageTo(bait) > 0; }, 40s, name);
        boss->ResetObject();
        bait->DestroyObject();
    }
}

// The hero is switched off and no ally is listed, which leaves the archers. GateGolem is not among
// the names, as its kind chooses the castle.
TEST_F(WaveEnemies, ABossWithNoOneOnTheFieldGoesForTheArchersOnTheWall) {
    for (const Ref<CastleUnitArcher>& archer : battle().CastleArrow) archer->init(1, 0);
    for (const char* name : {"WarOgre", "TowerBreaker", "PitDemon", "BaneDragon"}) {
        const Ref<WaveBoss> boss = callUp<WaveBoss>(name);
        // Long before the first arrow could reach it at the far end of the field.
        player.wait(0.35s);
        ASSERT_TRUE(boss->CurrentTarget) << name;
        EXPECT_TRUE(boss->CurrentTarget->has<CastleUnitArcher>()) << name;
        boss->ResetObject();
    }
}

TEST_F(WaveEnemies, ABossReachesAsFarAsTheCubeOfItsStoppingDistanceAllows) {
    // Compared with squared distances: a stopping distance of 2.8 reaches 4.68, one of 3.4 reaches 6.27.
    const List<std::tuple<const char*, float, bool>> cases{
        {"PitDemon", 4.6f, true}, {"PitDemon", 4.8f, false}, {"GateGolem", 6.2f, true}, {"GateGolem", 6.4f, false}};
    for (const auto& [name, away, strikes] : cases) {
        const Ref<WaveBoss> boss = callUp<WaveBoss>(name);
        boss->Stun = true;  // so that it neither walks nor casts
        player.wait(0.3s);
        // Placed only now, measured from where the boss really stands after its start.
        const Ref<DefenceUnit> bait = dummyAt(boss->position() + Vec3(-away, 0, 0));
        boss->CurrentTarget = bait->object();
        findOperation(boss->object(), "Attacks").call({});  // its attack clip's event
        EXPECT_EQ(damageTo(bait) > 0, strikes) << name << " at " << away;
        boss->ResetObject();
        bait->DestroyObject();
    }
}

TEST_F(WaveEnemies, BossesStrikeTheirShareOfARollAsOftenAndAsWideAsTheirKindSays) {
    // The baits stand 0.3 apart in a row that starts at the center, so the last of them is the
    // farthest and the one to be left out.
    const auto baitsAround = [](Vec3 center, int count) {
        List<Ref<DefenceUnit>> baits;
        for (int i = 0; i < count; ++i) {
            baits.push_back(dummyAt(center + Vec3(0, 0, 0.3f * static_cast<float>(i))));
            baits.back()->object().setLayer(kAllyLayer);
            baits.back()->xPStat.Armor = 0;
            baits.back()->xPStat.MagicArmor = 1e9f;  // so that no element adds to the blows
        }
        return baits;
    };
    // Damage 1000 without criticals makes a roll of 600 to 1050, and the stun keeps the boss from
    // striking on its own between the calls.
    const auto plainBoss = [&](const char* name) {
        const Ref<WaveBoss> boss = callUp<WaveBoss>(name);
        boss->Stun = true;
        boss->xPStat.Damage = 1000;
        boss->xPStat.CriticalRate = 0;
        player.wait(0.3s);
        return boss;
    };
    // The ogre's blow: seven tenths of a roll on five around its target, wherever the ogre stands.
    const Ref<WaveBoss> ogre = plainBoss("WarOgre");
    const List<Ref<DefenceUnit>> struck = baitsAround({60, 0, 20}, 6);
    ogre->CurrentTarget = struck[0]->object();
    findOperation(ogre->object(), "Attacks").call({});
    for (int i = 0; i < 5; ++i) {
        // Seven tenths of a roll are 420 to 735. The 1 taken off allows for health being counted
        // in whole numbers.
        EXPECT_GE(damageTo(struck[i]), 0.7f * 600 - 1) << i;
        EXPECT_LE(damageTo(struck[i]), 0.7f * 1050) << i;
    }
    EXPECT_EQ(damageTo(struck[5]), 0);
    ogre->ResetObject();

    // The dragon's breath: four pulses of eight tenths on three around itself.
    const Ref<WaveBoss> dragon = plainBoss("BaneDragon");
    const List<Ref<DefenceUnit>> burnt = baitsAround(dragon->position() + Vec3(-2, 0, 0), 4);
    findOperation(dragon->object(), "SpellAttack").call({});
    // Long enough for all four pulses, which together take 1916 to 3360.
    player.wait(1.2s);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(damageTo(burnt[i]), 4 * (0.8f * 600 - 1)) << i;
        EXPECT_LE(damageTo(burnt[i]), 4 * 0.8f * 1050) << i;
    }
    EXPECT_EQ(damageTo(burnt[3]), 0);

    // A critical roll adds its share of the roll.
    const Ref<DefenceUnit> critic = dummyAt({60, 0, 40});
    critic->xPStat.Damage = 100;
    // A rate of 1 makes each roll critical, and a critical damage of 0.5 adds half: 60 to 105
    // become 90 to 157.5.
    critic->xPStat.CriticalRate = 1;
    critic->xPStat.CriticalDamage = 0.5f;
    for (int i = 0; i < 20; ++i) {
        const DamageInfo hit = critic->getDamage(SpellProperty::NONE, DeathKind::Normal, 0);
        EXPECT_TRUE(hit.Cri);
        EXPECT_GE(hit.Damage, 60 * 1.5f);
        EXPECT_LE(hit.Damage, 105 * 1.5f);
    }
}

TEST_F(WaveEnemies, TheHealersTouchMendsThoseWithinEightOfItsPatient) {
    const Ref<WaveBoss> treant = callUp<WaveBoss>("ElderTreant");
    treant->Stun = true;
    player.wait(0.3s);
    // Seven and ten away from the patient, on either side of the limit of eight.
    const Ref<DefenceUnit> patient = dummyAt({60, 0, 20}), near = dummyAt({60, 0, 27}), far = dummyAt({60, 0, 30});
    // Nearly dead, so that a heal has room to show.
    for (const Ref<DefenceUnit>& unit : {patient, near, far}) unit->xPStat.HP = 1;
    treant->CurrentTarget = patient->object();
    findOperation(treant->object(), "Attacks").call({});
    EXPECT_GT(patient->xPStat.HP, 1);
    EXPECT_GT(near->xPStat.HP, 1);
    EXPECT_EQ(far->xPStat.HP, 1);
}

TEST_F(WaveEnemies, TheGolemsShieldHalvesWhatItTakesForTenSecondsAndTheBossesRetargetEverySixSeconds) {
    const double bornAt = Time::time();
    const Ref<WaveBoss> golem = callUp<WaveBoss>("GateGolem");
    golem->SpellCoolTime = 0;
    // Health and full health are raised together, so that the heavy blows below do not bring the
    // golem down.
    golem->OriHP = static_cast<float>(golem->xPStat.HP = kDummyHp);
    player.waitUntil([&] { return golem->SpellObject->activeSelf(); }, 2s, "the shield");
    // Holds back a second cast, which would renew the shield in the middle of the measurement.
    golem->SpellCoolTime = 1000;
    // Returns what one fixed blow takes off; the shield shows only in the comparison of two such
    // losses.
    const auto lossOfABlow = [&] {
        const int before = golem->xPStat.HP;
        hit(*golem, 10'000);
        return static_cast<float>(before - golem->xPStat.HP);
    };
    const double castAt = Time::time();
    const float shielded = lossOfABlow();

    // Meanwhile it drops its target every 6.2 s of walking, and then its kind chooses the castle again.
    const Ref<DefenceUnit> bait = dummyAt({60, 0, 20});  // too far to reach and attack meanwhile
    golem->CurrentTarget = bait->object();
    // The clock of retargeting starts about 0.25 s after the birth. At 6.1 s the bait is still
    // held, and 0.3 s later the 6.2 s are over.
    waitGameSeconds(bornAt + 0.25 + 6.1 - Time::time());
    EXPECT_EQ(golem->CurrentTarget, &bait->object());
    waitGameSeconds(0.3);
    EXPECT_EQ(golem->CurrentTarget, &castle().object());

    // At 9.8 s the shield still stands. At 10.1 s it is gone and the same blow takes twice as
    // much, hence the ratio of one half.
    waitGameSeconds(castAt + 9.8 - Time::time());
    EXPECT_EQ(lossOfABlow(), shielded);
    waitGameSeconds(0.3);
    EXPECT_NEAR(shielded / lossOfABlow(), 0.5f, 1e-3f);
}

TEST_F(WaveEnemies, ABossCastsOnceItsSpellHasCooledDown) {
    const double bornAt = Time::time();
    const Ref<WaveBoss> golem = callUp<WaveBoss>("GateGolem");
    golem->SpellCoolTime = 2;
    golem->OriHP = static_cast<float>(golem->xPStat.HP = kDummyHp);
    // The cooldown too counts from about 0.25 s after the birth, so at 1.9 of its 2 s nothing may
    // have been cast yet.
    waitGameSeconds(bornAt + 0.25 + 1.9 - Time::time());
    EXPECT_FALSE(golem->SpellObject->activeSelf());
    player.waitUntil([&] { return golem->SpellObject->activeSelf(); }, 1s, "the shield");
    EXPECT_NEAR(Time::time() - bornAt, 0.25 + 2, 0.2);
}

TEST_F(WaveEnemies, AFallenBossGivesItsExperienceAndABossesGold) {
    // With gold as the table's one entry, the drop does not depend on which loot is drawn.
    hub().LootTable->WaveTable = {{{"GOLD", 1}}};
    const auto gold = [] {
        int sum = 0;
        for (const SaveReward& reward : hub().DamageCanvas->saveRewards) sum += reward.Name == "GOLD" ? reward.Num : 0;
        return sum;
    };
    const Ref<WaveBoss> boss = callUp<WaveBoss>("WarOgre");
    player.wait(0.3s);
    const int experience = hub().getExp();
    hit(*boss, kLethal);
    // At level 5 an enemy drops 5 * 1.5 + 13 = 20.5, three times which is 61.5 before toInt().
    EXPECT_EQ(gold(), toInt((5 * 1.5f + 13) * 3));  // three times what an enemy of its level drops
    const int earned = hub().getExp() - experience;
    // Grants the same EXP once more by hand as a yardstick. Both gains must be equal, whatever
    // ExpUP() makes of the number.
    hub().DamageCanvas->ExpUP(boss->xPStat.EXP);
    EXPECT_GT(earned, 0);
    EXPECT_EQ(earned, hub().getExp() - experience - earned);
}

// The blows add up to 350, of which armor of a quarter lets through 262.5, leaving 737.5. Harm is
// summed by attacker: 200 against 150 names the steady one, although the other struck the hardest
// single blow; 100 more make it 250 against 200 the other way.
TEST_F(WaveEnemies, TheCastleTakesOffItsArmourAndCallsTheHeroToWhoeverHurtItMost) {
    castle().init({.HP = 1000, .Armor = 0.25f});
    const Ref<DefenceUnit> steady = dummyAt({40, 0, 20}), fierce = dummyAt({40, 0, 25});
    for (const auto& [attacker, damage] : {std::pair{steady, 100.f}, {fierce, 150.f}, {steady, 100.f}}) {
        castle().NormalHit({.Damage = damage, .Who = attacker->object()}, false);
    }
    EXPECT_FLOAT_EQ(castle().castleInfo.HP, 1000 - 350 * 0.75f);
    EXPECT_EQ(castle().HelpHero(), &steady->object());
    castle().NormalHit({.Damage = 100, .Who = fierce->object()}, false);
    EXPECT_EQ(castle().HelpHero(), &fierce->object());
}

TEST_F(WaveEnemies, TheCastleFallsWhenNoHealthIsLeftAndNeverShowsLessThanNone) {
    hub().CurrentContent = Content::Hunt;  // where a fall ends nothing, and so leaves the castle fallen
    // One blow takes exactly the whole health and the other far more; both must end at 0.
    for (const float blow : {1000.f, 5000.f}) {
        castle().init({.HP = 1000, .Armor = 0});
        castle().NormalHit({.Damage = blow}, false);
        EXPECT_EQ(castle().castleInfo.HP, 0) << blow;
        EXPECT_TRUE(castle().isDeath) << blow;
    }
}

TEST_F(WaveEnemies, EnginesHurtTheCastleAndTheBallistaTheHero) {
    for (const char* name : {"BatteringRam", "Catapult"}) {
        castle().init({.HP = kCastleHp});
        const Ref<SiegeDestoryer> engine = callUp<SiegeDestoryer>(name);
        player.waitUntil(castleIsHurt, 70s, name);
        player.shot(name);
        // On an engine a stun does not even bring its damage, so the health stays full after a
        // lethal one.
        engine->StunAttack({.Damage = kLethal}, 1);
        EXPECT_EQ(engine->getHP(), 1);
        engine->ResetObject();
    }
    const Ref<SiegeDestoryer> ballista = callUp<SiegeDestoryer>("Ballista");
    const Ref<DefenceUnit> bait = dummyAt({120, 0, 25});
    // On the hero's layer the dummy stands in for the hero, who is switched off.
    bait->object().setLayer(kHeroLayer);
    ballista->CurrentTarget = bait->object();
    player.waitUntil([&] { return damageTo(bait) > 0; }, 20s, "a bolt");
}

TEST_F(WaveEnemies, TowerShedsItsSlimesOnlyWhenDestroyed) {
    const Ref<SiegeTower> tower = callUp<SiegeTower>("SiegeTower");
    // The second life shows that init() clears away the slimes of the first: after two seconds
    // none may be alive until the tower falls again.
    for (int life = 0; life < 2; ++life) {
        player.wait(2s);
        EXPECT_EQ(slimesAlive(tower->Sommone), 0);
        hit(*tower, kLethal);
        player.waitUntil([&] { return !tower->object().activeSelf(); });
        EXPECT_EQ(slimesAlive(tower->Sommone), tower->Sommone.count());
        // The tower is gone by now, so it is the slimes that must have reached the castle.
        if (life == 1) player.waitUntil(castleIsHurt, 60s);
        tower->init(5, 0);
    }
}

TEST_F(WaveEnemies, TurtleKilledInMidDropLeavesNoSlimeHanging) {
    const Ref<FlyTurtle> turtle = callUp<FlyTurtle>("FlyTurtle");
    player.waitUntil([&] { return turtle->Sommone[0]->object().activeSelf(); }, 15s);
    // A second after the first one appears, some slimes have landed while others may still be in
    // the air.
    player.wait(1s);
    EXPECT_GT(slimesAlive(turtle->ShootSommone), 0);
    hit(*turtle, kLethal);
    // Kills whoever is still listed as an enemy. A slime that stayed behind in mid-fall would not
    // die from this and would show up as active below.
    for (const Enemys_info& enemy : hub().Enemys) hit(*enemy.Enemys->get<AllUniOBJ>(), kLethal);
    for (const Enemys_info& enemy : hub().Enemys) EXPECT_FALSE(enemy.Enemys->activeSelf()) << enemy.Name;
}

TEST_F(WaveEnemies, ArcherRevivedAtOnceStaysOnTheWallAndShoots) {
    const Ref<CastleUnitArcher> archer = battle().CastleArrow[0];
    archer->init(1, 0);
    hit(*archer, kLethal);
    // Revived before its death has run its course; what is left of that must not take it off the
    // wall later, as the last check shows.
    archer->ResetObject();
    const Ref<DefenceUnit> target = dummyAt({130, 0, 20});
    player.waitUntil([&] { return damageTo(target) > 0; });
    EXPECT_TRUE(archer->object().activeSelf());
}

/// The game times at which `changes` changed, over `seconds` of the game's clock.
template <class Value>
List<double> timesOfChange(TestPlayer& player, const std::function<Value()>& read, double seconds) {
    List<double> times;
    Value last = read();
    const double end = Time::time() + seconds;
    player.waitUntil(
        [&] {
            // A change is dated at the poll that notices it, and two changes between two polls
            // count as one.
            if (const Value now = read(); now != last) {
                last = now;
                times.push_back(Time::time());
            }
            return Time::time() >= end;
        },
        120s);
    return times;
}

// Divides the whole span by the number of gaps, so five times make four intervals. Fewer than two
// give 0, which fails the comparison at the callers.
double meanInterval(const List<double>& times) {
    return times.count() < 2 ? 0 : (times.back() - times.front()) / static_cast<double>(times.count() - 1);
}

TEST_F(WaveEnemies, EachStrikesAtItsOwnPace) {
    // A melee unit pauses two seconds after each blow on the castle.
    const Ref<CloseWave> raider = march("GoblinRaider");
    player.waitUntil(castleIsHurt, 30s);
    // The type has to be given, as it cannot be deduced from a lambda. Nine seconds hold about
    // four blows.
    const List<double> blows = timesOfChange<float>(
        player, [] { return castle().castleInfo.HP; }, 9);
    EXPECT_NEAR(meanInterval(blows), 2, 0.1) << blows.count() << " blows";
    raider->ResetObject();

    // An archer on the wall waits the castle's share and its own table time between two shots.
    const Ref<DefenceUnit> target = dummyAt({-10, 0, 20});
    const Ref<CastleUnitArcher> archer = battle().CastleArrow[0];
    archer->init(1, 0);
    archer->AttackSpeed = 0.5f;
    const float pause = archer->AttackSpeed + archer->unitInfos.AttackTimer;
    player.waitUntil([&] { return damageTo(target) > 0; }, 10s, "the first arrow");
    const List<double> arrows = timesOfChange<int>(
        player, [&] { return damageTo(target); }, 4 * pause + 0.5);
    EXPECT_NEAR(meanInterval(arrows), pause, 0.1) << arrows.count() << " arrows";
    // Takes the archer off the wall before the bosses come, who would otherwise have it to choose.
    archer->DestroyObject();
    target->DestroyObject();

    // A boss swings once in its table time and a second, a quick one in two thirds of its table time.
    for (const auto& [name, share] : {std::pair{"WarOgre", 1.f}, {"BaneDragon", 0.65f}}) {
        const Ref<WaveBoss> boss = callUp<WaveBoss>(name);
        // Keeps spells out of the count, since they would change the bait's health between two
        // swings.
        boss->SpellCoolTime = 1e9f;
        player.wait(0.3s);
        // Two in front of the boss is within its reach, so no walking comes between the swings.
        const Ref<DefenceUnit> bait = dummyAt(boss->position() + Vec3(-2, 0, 0));
        bait->object().setLayer(kAllyLayer);
        hub().AllyAdd(bait->object());
        player.waitUntil([&] { return damageTo(bait) > 0; }, 10s, name);
        // With a table time of 2, for example, a share of 1 gives 3 s and one of 0.65 gives 2.3 s.
        const float swing = battle().EliteEnemyDataBase->GetByID(name)->AttackTimer * share + 1;
        const List<double> swings = timesOfChange<int>(
            player, [&] { return damageTo(bait); }, 5 * swing + 0.5);
        EXPECT_NEAR(meanInterval(swings), swing, 0.1) << name << ", " << swings.count() << " swings";
        boss->ResetObject();
        bait->DestroyObject();
    }
}

TEST_F(WaveEnemies, CrowdControlDoesNotStackAndAPushNoStrongerThanTheUnitsWeightMovesNothing) {
    const Ref<CloseWave> unit = march("GoblinRaider");
    const float pace = paceOnItsWay(unit);
    unit->SlowAttaCk({}, 0.5f, 2);
    // Had the stun taken hold, the distance walked would be 0.
    unit->StunAttack({}, 1);  // a slowed unit is not stunned
    EXPECT_NEAR(walkedIn(unit, 1s), pace / 2, 0.1f);
    // Waits until the slow has run out, so that it cannot be the reason why the pushes fail.
    waitGameSeconds(2);

    const Vec3 struckAt = unit->position();
    // A strength equal to the weight leaves a push of 0 and a smaller one less than that; Stun
    // staying false shows that neither began.
    unit->NuckBackMethod(unit->Weight, struckAt - kRight);
    EXPECT_FALSE(unit->Stun);
    unit->NuckBackMethod(unit->Weight - 0.5f, struckAt - kRight);
    EXPECT_FALSE(unit->Stun);
}

TEST_F(WaveEnemies, ArmourDebuffsAddUpAndEndTogether) {
    const Ref<DefenceUnit> dummy = dummyAt({40, 0, 20});
    dummy->xPStat.Armor = 0;
    // Leaves the plain blow alone, since no element can add to it.
    dummy->xPStat.MagicArmor = 1e9f;
    const auto taken = [&] {
        const int before = dummy->xPStat.HP;
        hit(*dummy, 100);
        return before - dummy->xPStat.HP;
    };
    EXPECT_EQ(taken(), 100);
    dummy->ArmorDebuff(0.05f, 1);
    dummy->ArmorDebuff(0.1f, 1);
    // The debuffs of 0.05 and 0.1 bring an armor of 0 down to -0.15, and so 100 becomes 115. If
    // the second replaced the first, it would be 110.
    EXPECT_EQ(taken(), 115);
    waitGameSeconds(1.1);
    EXPECT_EQ(taken(), 100);
}

TEST_F(WaveEnemies, ASpecialTrapsPoisonSpreadsToNeighboursWithinFiveAtACostOfOneCount) {
    const Ref<D_Trap> trap = instantiate(loadTemplate("templates/towers/poison_trap:0"))->get<D_Trap>();
    // The flag belongs to the trap, which the poison names as its source.
    trap->Specal = true;
    const Ref<DefenceUnit> first = dummyAt({40, 0, 20}), near = dummyAt({40, 0, 24}), far = dummyAt({40, 0, 26.5f});
    // With a period of 1000 s no tick falls within the test, so each change of Num comes from a
    // spread.
    const SharedDot poison =
        makeDot({.Damage = 1, .Who = trap->transform(), .property = SpellProperty::POISON}, 1000, 10);
    first->DotDam(poison);
    waitGameSeconds(1.6);
    EXPECT_EQ(poison->Num, 9) << "the first spread";
    // The near one spreads it on, and so does the first again, which stood within its own reach; the far one never.
    waitGameSeconds(1.6);
    // Two carriers spread it this time, each at the cost of one: 9 - 2 = 7.
    EXPECT_EQ(poison->Num, 7);
    for (const Ref<DefenceUnit>& unit : {first, near, far}) unit->DestroyObject();
    destroy(trap->object());
}

TEST_F(WaveEnemies, HealsAndRegenerationStopAtFullHealth) {
    const Ref<DefenceUnit> unit = dummyAt({40, 0, 20});
    unit->xPStat.HP = kDummyHp - 10;
    // Only 10 are missing, so a heal of 1000 would go far beyond the full health.
    unit->getHeal({.Damage = 1000, .Who = {}});
    EXPECT_EQ(unit->xPStat.HP, kDummyHp);

    castle().init({.HP = 1000, .RecoverHp = 50});
    castle().NormalHit({.Damage = 120, .Who = {}}, false);
    waitGameSeconds(1);
    EXPECT_FLOAT_EQ(castle().castleInfo.HP, 1000);
}

TEST_F(WaveEnemies, TheCastleTakesTheNewerCountOfOneSourcesPoison) {
    castle().init({.HP = 1e6f});
    const Ref<Object> source = Object::create("source");
    const auto ticks = [&] { return castle().castleInfo.HP; };
    castle().DotDam(makeDot({.Damage = 10, .Who = source}, 0.1f, 20));
    waitGameSeconds(0.45);
    // About 16 of the 20 ticks are still to come. The newer count replaces them, so just two more
    // losses follow, where keeping the longer one would give many.
    castle().DotDam(makeDot({.Damage = 10, .Who = source}, 0.1f, 2));
    const List<double> later = timesOfChange<float>(player, ticks, 3);
    EXPECT_EQ(later.count(), 2);
}

TEST_F(WaveEnemies, APriestMendsTenAroundItsPatientAndOnlyTheBadlyHurt) {
    const Ref<DefenceUnit> patient = dummyAt({110, 0, 20});
    patient->xPStat.HP = 1;
    List<Ref<DefenceUnit>> around;
    for (int i = 0; i < 12; ++i) {
        // Three rows of four, all within five of the patient, so that the limit of ten decides who
        // is healed and not the distance.
        around.push_back(dummyAt({110 + 0.5f * static_cast<float>(i % 4), 0, 22 + static_cast<float>(i / 4)}));
        around.back()->xPStat.HP = kDummyHp / 2;
    }
    const Ref<WaveMiddle> priest = callUp<WaveMiddle>("GoblinElder");
    priest->agent->warp({100, 0, 20});
    player.waitUntil([&] { return patient->xPStat.HP > 1; }, 10s, "the priest's heal");
    const auto healed = std::ranges::count_if(around, [](const auto& unit) { return unit->xPStat.HP > kDummyHp / 2; });
    EXPECT_EQ(healed, 8) << "the priest and its patient are the first two of the ten";

    // The others are made whole, which leaves the patient as the one unit that is short of health.
    for (const Ref<DefenceUnit>& unit : around) unit->xPStat.HP = kDummyHp;
    const int fair = toInt(0.85f * static_cast<float>(kDummyHp));
    patient->xPStat.HP = fair;
    // Time enough for the priest to have healed again, had 0.85 counted as badly hurt.
    waitGameSeconds(6);
    EXPECT_EQ(patient->xPStat.HP, fair) << "above four fifths of its health";
}

/// Counts the blows that it takes.
class BlowCounter : public InertTarget {
public:
    int blows = 0;

    // Reports no damage and keeps no health, so the target outlasts any number of blows.
    float NormalHit(const DamageInfo&, bool) override { return ++blows, 0.f; }
};

TEST_F(WaveEnemies, ADoubleStrikingUnitLandsASecondBlowTwoTimesInFive) {
    const Ref<CloseWave> unit = march("GoblinRaider");
    unit->Double = true;
    const Ref<BlowCounter> target = buildObject(R"({"layer": "Ally"})")->add<BlowCounter>();
    constexpr int kSwings = 1000;
    for (int swing = 0; swing < kSwings; ++swing) {
        // Set anew before each swing, so that the blow goes to the counter whatever the unit chose
        // in between.
        unit->CurrentTarget = target->object();
        findOperation(unit->object(), "Attacks").call({});
    }
    // Each swing gives one sure blow, and what exceeds that are the second ones. Of 1000 swings
    // 400 are expected with a spread of about 15, so the limits lie almost three spreads away.
    EXPECT_GE(target->blows - kSwings, 355);  // about 400
    EXPECT_LE(target->blows - kSwings, 445);
}

TEST_F(WaveEnemies, EnginesStrikeTheirOwnShareAndTheCatapultsStoneFourOnTheHerosSide) {
    castle().init({.HP = kCastleHp});
    const Ref<SiegeDestoryer> ram = callUp<SiegeDestoryer>("BatteringRam");
    ram->xPStat.Damage = 1000;
    ram->xPStat.CriticalRate = 0;
    ram->CurrentTarget = castle().object();
    for (int blow = 0; blow < 20; ++blow) {
        // Read anew for each blow. Twenty of at most 1260 take 25,200 from a million, so the
        // castle stands throughout.
        const float before = castle().castleInfo.HP;
        findOperation(ram->object(), "Attacks").call({});
        EXPECT_GE(before - castle().castleInfo.HP, 1.2f * 600 - 1);
        EXPECT_LE(before - castle().castleInfo.HP, 1.2f * 1050 + 1);
    }
    ram->ResetObject();

    const Ref<SiegeDestoryer> catapult = callUp<SiegeDestoryer>("Catapult");
    catapult->xPStat.Damage = 1000;
    catapult->xPStat.CriticalRate = 0;
    catapult->CurrentTarget = castle().object();
    List<Ref<DefenceUnit>> guards;
    // Six guards close to the castle are more than the stone can strike, so the limit of four has
    // to show.
    for (int i = 0; i < 6; ++i) {
        guards.push_back(dummyAt(castle().position() + Vec3(2, 0, 0.3f * static_cast<float>(i))));
        guards.back()->object().setLayer(kAllyLayer);
        guards.back()->xPStat.Armor = 0;
        guards.back()->xPStat.MagicArmor = 1e9f;
    }
    const float before = castle().castleInfo.HP;
    findOperation(catapult->object(), "Attacks").call({});
    // The attack only throws the stone; the harm is done when it lands.
    waitGameSeconds(4);
    const float castleLost = before - castle().castleInfo.HP;
    // The castle counts as one of the four if the stone caught it, with three guards beside it.
    int struck = castleLost > 0;
    for (const Ref<DefenceUnit>& guard : guards) {
        if (damageTo(guard) == 0) continue;
        ++struck;
        // A guard takes a fifth of a roll, 120 to 210.
        EXPECT_GE(damageTo(guard), 0.2f * 600 - 1);
        EXPECT_LE(damageTo(guard), 0.2f * 1050 + 1);
    }
    EXPECT_EQ(struck, 4);
    // The castle need not be among the four, so its loss is judged only when there is one.
    if (castleLost > 0) {
        EXPECT_GE(castleLost, 600 * (1 - castle().castleInfo.Armor) - 1) << "the castle takes a whole roll";
    }
}

TEST_F(WaveEnemies, ABombSlimeBurstsOnThreeAroundItAndOneSlimeInFiveGivesExperience) {
    const Ref<SommoneSlime> bomb =
        instantiate(loadTemplate("templates/units/summoned_slime:Bomb"), {40, 0, 20}, kNoRotation)->get<SommoneSlime>();
    List<Ref<DefenceUnit>> near;
    for (int i = 0; i < 5; ++i) {
        // Between 2 and 3.2 away, all five are within the burst, so three is a limit on the
        // number. The one placed at 7.5 is out of reach.
        near.push_back(dummyAt({40, 0, 22 + 0.3f * static_cast<float>(i)}));
        near.back()->object().setLayer(kAllyLayer);
    }
    const Ref<DefenceUnit> far = dummyAt({40, 0, 27.5f});
    far->object().setLayer(kAllyLayer);
    int rewarded = 0;
    constexpr int kDeaths = 150;
    for (int death = 0; death < kDeaths; ++death) {
        // The same slime is used for all deaths: it is put back, switched on and only then started
        // anew.
        bomb->object().setPosition({40, 0, 20});
        bomb->object().setActive(true);
        bomb->init(1, 0);
        const int experience = hub().getExp();
        hit(*bomb, kLethal);
        rewarded += hub().getExp() > experience;
        // The baits are judged after the first burst alone, since later ones would add to their
        // damage.
        if (death > 0) continue;
        EXPECT_EQ(std::ranges::count_if(near, damageTo), 3);
        EXPECT_EQ(damageTo(far), 0);
    }
    // A fifth of 150 deaths is 30 with a spread of about 5, so the limits lie three spreads away.
    EXPECT_GE(rewarded, 15);  // about 30
    EXPECT_LE(rewarded, 45);
}

TEST_F(WaveEnemies, ATurtlesBombsFallAboutNineAheadOfWhereTheyLeaveIt) {
    const Ref<FlyTurtle> turtle = callUp<FlyTurtle>("FlyTurtle");
    const List<Ref<SommoneSlime>>& bombs = turtle->ShootSommone;
    // One slot for each bomb, filled while it falls and empty otherwise.
    List<std::optional<float>> leftAt(bombs.size());
    List<float> falls;
    const double end = Time::time() + 12;
    player.waitUntil(
        [&] {
            for (int i = 0; i < bombs.count(); ++i) {
                const SommoneSlime& bomb = *bombs[i];
                // A bomb on its way down is active but still marked dead; landing clears the mark.
                const bool flying = bomb.object().activeSelf() && bomb.isDeath;
                // Only the first sight of a fall is kept, which is where the bomb left the turtle.
                if (flying && !leftAt[i]) leftAt[i] = bomb.position().x;
                // Reading the slot also empties it, so the next drop of the same bomb is measured
                // from its own start.
                if (!bomb.isDeath && leftAt[i]) falls.push_back(bomb.position().x - *std::exchange(leftAt[i], {}));
            }
            return Time::time() >= end;
        },
        60s);
    // Without this the loop below would pass with nothing to check.
    ASSERT_GE(falls.count(), 2);
    for (const float fall : falls) {
        // The turtle flies towards smaller x, so a fall ahead of it is negative: -9, give or take
        // 2.5.
        EXPECT_GE(fall, -11.5f);
        EXPECT_LE(fall, -6.5f);
    }
}

}  // namespace
}  // namespace hw
