/*
 * Puts soldiers, bosses, a summon and arena rivals on a wave field and checks how they fight,
 * cast, heal, fall and rise. The fixture switches the hero off, and its helpers place one soldier
 * or one boss. Opposite them stand either dummies, whose lost health damageTo reads, or targets
 * that log each blow, heal or slow they take. A test then lets time pass, or triggers an attack
 * directly, and reads those logs. Tests that go through several kinds clear the field with
 * WaveDestroy between rounds, so that the next one starts alone.
 */
#include <numeric>

#include "defence/ally_boss.hpp"
#include "defence/ally_wave.hpp"
#include "defence/middle_sommon.hpp"
#include "defence/unit_spell_action.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "support/game/inert_target.hpp"
#include "support/game/wave_field_test.hpp"
#include "towers/d_tower_shoot.hpp"
#include "units/castle_unit.hpp"

namespace hw {
namespace {

/// Notes the frame of every blow that it takes.
class Tally : public InertTarget {
public:
    // Frame numbers rather than times, because the two blows of a double strike share a frame
    // while separate swings do not.
    List<std::uint64_t> blows;

    /// Blows that landed in the same frame as the one before.
    int doubled() const {
        int count = 0;
        // Compares neighbours, which works because blows are appended in order. Frames 5, 5, 9
        // give one double; an empty list gives zero.
        for (int i = 1; i < blows.count(); ++i) count += blows[i] == blows[i - 1];
        return count;
    }

    float NormalHit(const DamageInfo&, bool) override {
        blows.push_back(Time::frame());
        return 0;
    }
};

/// Notes the heals and slows that it takes.
class Patient : public InertTarget {
public:
    int heals = 0;
    List<std::pair<float, float>> slows;  ///< factor and seconds

    void getHeal(const HealInfo&) override { ++heals; }
    void SlowAttaCk(const DamageInfo&, float factor, float seconds) override { slows.push_back({factor, seconds}); }
};

// The layer decides who finds the patient: allies for a healing spell, enemies for a slowing one.
// The collider gives area searches something to hit.
Ref<Patient> patientAt(Vec3 point, int layer) {
    const Ref<Object> patient = buildObject(R"({"SphereCollider": {"radius": 0.5, "center": [0, 1, 0]}})");
    patient->setLayer(layer);
    patient->setPosition(point);
    return patient->add<Patient>();
}

/// Notes the damage of every blow that it takes.
class Recorder : public InertTarget {
public:
    List<float> blows;

    float NormalHit(const DamageInfo& hit, bool) override {
        // Keeps the amount as it arrives, before any armor or health could change it, so tests can
        // compare it with the attacker's roll.
        blows.push_back(hit.Damage);
        return 0;
    }
};

// Always on the enemy layer, but not entered in the hub's list of enemies here. Tests that need it
// as a chosen target hand it to the attacker themselves.
Ref<Recorder> recorderAt(Vec3 point) {
    const Ref<Object> target = buildObject(R"({"SphereCollider": {"radius": 0.5, "center": [0, 1, 0]}})");
    target->setLayer(kEnemyLayer);
    target->setPosition(point);
    return target->add<Recorder>();
}

// Far from the wall.
constexpr int kFarSlot = 26;
// Indexes into a group's Units, whose soldiers at these two steps carry a spell.
constexpr int kFirstSpellStep = 7, kSecondSpellStep = 11;

class Allies : public WaveFieldTest {
protected:
    /// Without the hero, whose blows would pass for theirs.
    void SetUp() override {
        // The base set-up has to run first, since the next line already needs the hub's player.
        WaveFieldTest::SetUp();
        hub().Player->setActive(false);
    }

    /// One soldier of a group, alone on its slot.
    static Ref<AllyWave> soldier(int kind, int step = 0, int level = 20) {
        // Copies the unit straight onto the slot. Each call uses the same slot, so two soldiers
        // start on one spot unless a test moves one.
        const Ref<Object> copy = instantiate(battle().units[kind].Units[step], battle().TowerPos[kFarSlot]);
        copy->get<AllyWave>()->init(level, kFarSlot);
        return copy->get<AllyWave>();
    }
    static Ref<AllyBoss> boss(int kind, int classCode) {
        // Goes through the battle's own spawning at level 20, then picks up the first boss found
        // on that slot.
        battle().SpwanBoss(kind, kOtherBossSlot, classCode, 20);
        return placedOn<AllyBoss>(kOtherBossSlot)[0];
    }
};

TEST_F(Allies, EveryFighterHurtsWhatComesNearAndIgnoresTheRest) {
    for (const int kind : {kSwordsman, kArcher, kSpearman, kMage, kCavalry}) {
        const Ref<AllyWave> fighter = soldier(kind);
        // PowDistance is a squared range, so the factor 1.5 applies before the root. With
        // PowDistance 6 the sight would be 3: a foe at 3.2 is ignored and one at 2.8 is attacked.
        const float sight = std::sqrt(1.5f * fighter->PowDistance);
        const Ref<DefenceUnit> foe = dummyAt(fighter->position() + kRight * (sight + 0.2f));
        player.wait(2s);
        EXPECT_FALSE(fighter->CurrentTarget) << kind;
        foe->transform().setPosition(fighter->position() + kRight * (sight - 0.2f));
        player.wait(3s);
        EXPECT_GT(damageTo(foe), 0) << kind;
        battle().WaveDestroy();
    }
}

TEST_F(Allies, OnlyADoubleStrikingClassLandsTwoBlowsAtOnce) {
    // The first tier's class strikes once; the second's first choice, as shipped, may strike twice.
    for (const int step : {1, 3}) {
        const Ref<AllyWave> fighter = soldier(kSwordsman, step);
        const bool strikesTwice = step == 3;
        EXPECT_EQ(fighter->Double, strikesTwice);
        const Ref<Object> target = buildObject(R"({"SphereCollider": {"radius": 1, "center": [0, 1.1, 0]}})");
        target->setLayer(kEnemyLayer);
        target->setPosition(fighter->position() + kRight * 1.f);
        const Ref<Tally> tally = target->add<Tally>();
        // The target is built by hand, so it must be announced to the hub for the fighter to
        // choose it.
        hub().EnemyAdd({target, "Tally"});
        player.wait(30s);
        // Doubles come by chance, so enough blows must have landed for their presence, or their
        // absence, to mean something.
        EXPECT_GE(tally->blows.count(), 15) << step;
        if (strikesTwice) {
            EXPECT_GT(tally->doubled(), 0);
        } else {
            EXPECT_EQ(tally->doubled(), 0);
        }
        battle().WaveDestroy();
        // Built by the test and not by the battle, so the test removes it before the next round.
        destroy(target);
    }
}

TEST_F(Allies, PriestHealsTheWounded) {
    const Ref<AllyWave> wounded = soldier(kSwordsman);
    hit(*wounded, wounded->OriHP / 2);
    // Read after the hit and before a priest exists, so a later rise is the priest's work.
    const int hurt = wounded->xPStat.HP;
    soldier(kPriest)->transform().translate(kForward * 12.f);
    player.wait(5s);
    EXPECT_GT(wounded->xPStat.HP, hurt);
}

TEST_F(Allies, SoldierDamageGrowsWithClassHallPointsAndRelics) {
    const int plain = soldier(kSwordsman)->xPStat.Damage;
    hub().defenceUIManager->Wisdomsave.HallPoint[0] = 10;
    hub().RelicsValue[11] = 0.4f;
    // The bonuses add up and do not multiply: 1 + 0.3 + 0.3 + 0.4 doubles the damage, where
    // multiplying them would give about 2.37. The margin of 1.1 absorbs rounding to whole points.
    EXPECT_NEAR(soldier(kSwordsman, 1)->xPStat.Damage, plain * (1 + 0.3 + 0.3 + 0.4), 1.1);
}

TEST_F(Allies, SoldierSetUpAgainIsNeitherSlowedNorHidden) {
    const Ref<AllyWave> unit = soldier(kSwordsman);
    const float speed = unit->agent->speed;
    // A factor of 0 halts the unit for 30 seconds. The test ends long before that, so the speed it
    // finds restored comes from init and not from the slow running out.
    unit->SlowAttaCk({}, 0, 30);
    EXPECT_EQ(unit->agent->speed, 0);
    hit(*unit, kLethal);
    player.wait(1s);
    unit->init(21, -1);
    // Leaves time for anything still pending from the death to hide the unit after it was set up
    // again.
    player.wait(3s);
    EXPECT_TRUE(unit->object().activeSelf());
    EXPECT_EQ(unit->getHP(), 1);
    EXPECT_EQ(unit->agent->speed, speed);
}

TEST_F(Allies, EverySpellIsCastInBattleAndLeavesWithItsOwner) {
    for (int kind = 0; kind < battle().units.count(); ++kind) {
        for (const int step : {kFirstSpellStep, kSecondSpellStep}) {
            const Ref<AllyWave> caster = soldier(kind, step);
            const Ref<UnitSpellAction> spell = caster->Spell;
            // A short cooldown brings the cast within the wait below.
            spell->CoolTime = 0.1f;
            dummyAt(caster->position() + kRight * 2.f);
            soldier(kSwordsman);  // for a priest to heal
            player.waitUntil([&] { return spell->object().activeSelf(); }, 5s, "the spell of " + caster->Name);
            battle().WaveDestroy();
            player.wait(0.1s);
            // The reference turns false once its object is destroyed, which shows that the spell
            // went with its caster.
            EXPECT_FALSE(spell) << kind << " at step " << step;
        }
    }
}

TEST_F(Allies, StrikingSpellsReachThreeFoes) {
    for (const auto& [kind, step] :
         {std::pair{kMage, kFirstSpellStep}, {kSpearman, kFirstSpellStep}, {kSpearman, kSecondSpellStep}}) {
        const Ref<AllyWave> caster = soldier(kind, step);
        // A stunned caster deals no plain blows, so whatever the foes suffer comes from the spell
        // started by hand.
        caster->Stun = true;
        List<Ref<DefenceUnit>> foes;
        // Five foes stand within 0.8 of each other, so it is the spell's limit and not its reach
        // that spares two of them.
        for (int i = 0; i < 5; ++i) foes.push_back(dummyAt(caster->position() + Vec3(3, 0, 0.2f * i)));
        caster->Spell->StartSpell(foes[0]->transform());
        player.wait(2s);
        // damageTo serves as the condition: any damage above zero counts the foe once, however
        // many blows it took.
        EXPECT_EQ(std::ranges::count_if(foes, damageTo), 3) << kind << " at step " << step;
        battle().WaveDestroy();
        player.wait(0.1s);
    }
}

TEST_F(Allies, SanctuaryHealsFiveAtEachOfItsFivePulsesAndFrostRingSlowsThreeFoes) {
    const Ref<AllyWave> priest = soldier(kPriest, kFirstSpellStep);
    priest->Stun = true;
    List<Ref<Patient>> patients;
    // Seven patients for five heals per pulse, so the limit shows: without it five pulses would
    // give 35 heals instead of 25. No patient may get more than one per pulse, hence at most five
    // each.
    for (int i = 0; i < 7; ++i) patients.push_back(patientAt(priest->position() + Vec3(7, 0, 0.2f * i), kAllyLayer));
    priest->Spell->StartSpell(patients[0]->transform());
    player.wait(6s);
    int heals = 0;
    for (const Ref<Patient>& patient : patients) {
        heals += patient->heals;
        EXPECT_LE(patient->heals, 5);
    }
    EXPECT_EQ(heals, 25);

    const Ref<AllyWave> spearman = soldier(kSpearman, kSecondSpellStep);
    spearman->Stun = true;
    List<Ref<Patient>> foes;
    for (int i = 0; i < 5; ++i) foes.push_back(patientAt(spearman->position() + Vec3(2, 0, 0.2f * i), kEnemyLayer));
    spearman->Spell->StartSpell(foes[0]->transform());
    player.wait(1s);
    int slowed = 0;
    for (const Ref<Patient>& foe : foes) {
        if (foe->slows.empty()) continue;
        ++slowed;
        // Comparing the whole list also demands that each struck foe was slowed exactly once.
        EXPECT_EQ(foe->slows, (List<std::pair<float, float>>{{0.65f, 3.5f}}));
    }
    EXPECT_EQ(slowed, 3);
}

TEST_F(Allies, BulwarkAndFervourEndAsTheyBegan) {
    const Ref<AllyWave> guard = soldier(kSwordsman, kFirstSpellStep), archer = soldier(kArcher, kFirstSpellStep);
    const float interval = archer->unitInfos.AttackTimer;
    guard->Spell->StartSpell(archer->transform());
    archer->Spell->StartSpell(guard->transform());
    // No time passes between the casts and these checks, so both effects must hold from the moment
    // of casting. The guard takes a lethal hit and stays at full health, as getHP() is a fraction.
    hit(*guard, kLethal);
    EXPECT_EQ(guard->getHP(), 1);
    EXPECT_EQ(archer->unitInfos.AttackTimer, interval * 0.75f);
    player.wait(19s);
    EXPECT_FALSE(guard->MuSuck);
    // An exact comparison: the interval must return to the very value it had, without rounding
    // left over from the factor 0.75.
    EXPECT_EQ(archer->unitInfos.AttackTimer, interval);
}

TEST_F(Allies, EveryBossStrikesAndItsButtonCastsASkillThatHurts) {
    for (int kind = 0; kind < battle().BossUnit.count(); ++kind) {
        const Ref<AllyBoss> caster = boss(kind, 11);
        List<Ref<DefenceUnit>> foes;
        // A full ring of dummies, one every 30 degrees, so a skill meets foes whichever way it is
        // aimed.
        for (int i = 0; i < 12; ++i) foes.push_back(dummyAt(caster->position() + fromYaw(30.f * i) * kForward * 7.f));
        const auto damage = [&] { return std::transform_reduce(foes.begin(), foes.end(), 0, std::plus(), damageTo); };
        player.click("BossSkill1");
        player.waitUntil([&] { return !caster->Skilling; }, 10s, "the end of the cast");
        const int bySkill = damage();
        // Twice the boss's damage is the bar that the skill has to clear.
        EXPECT_GT(bySkill, 2 * caster->xPStat.Damage) << caster->Name;
        // Called right after a cast, when the charge is gone, so it must not start another. That
        // leaves the damage gained in the next three seconds to the plain blows.
        caster->SkillActive();
        EXPECT_FALSE(caster->Skilling) << "the charge is spent";
        player.wait(3s);
        EXPECT_GT(damage(), bySkill) << caster->Name;
        battle().WaveDestroy();
    }
}

TEST_F(Allies, TheFrostGiantsSkillSlowsEveryFoeAroundItForTenSeconds) {
    const auto giant = std::ranges::find_if(battle().BossUnit, [](const Ref<Object>& kind) {
        return kind->get<AllyBoss>()->bossSpell == BossSpell::WIDEAREA_SLOW;
    });
    // Checked before the subtraction below, which would otherwise give an index one past the last
    // boss.
    ASSERT_NE(giant, battle().BossUnit.end());
    const Ref<AllyBoss> caster = boss(static_cast<int>(giant - battle().BossUnit.begin()), 11);
    List<Ref<Patient>> foes;
    for (int i = 0; i < 6; ++i) {
        foes.push_back(patientAt(caster->position() + fromYaw(60.f * i) * kForward * 7.f, kEnemyLayer));
    }
    player.click("BossSkill1");
    player.waitUntil([&] { return !caster->Skilling; }, 10s, "the end of the cast");
    for (const Ref<Patient>& foe : foes) EXPECT_EQ(foe->slows, (List<std::pair<float, float>>{{0.15f, 10}}));
}

TEST_F(Allies, OnlyABossWithAClassGainsFromHallPoints) {
    const int plain = boss(0, 0)->xPStat.Damage;
    hub().defenceUIManager->Wisdomsave.HallPoint[2] = 10;
    EXPECT_EQ(boss(0, 0)->xPStat.Damage, plain);
    // Code 10 still counts as no class, while 11 does. With a plain damage of 100 the last boss
    // would reach 100 * (1 + 0.3 + 0.5) = 180.
    EXPECT_EQ(boss(0, 10)->xPStat.Damage, plain);
    EXPECT_NEAR(boss(0, 11)->xPStat.Damage, plain * (1 + 0.3 + 0.5), 1.1);
}

TEST_F(Allies, BossGrowsInPlaceAndCanBePaused) {
    const Ref<AllyBoss> giant = boss(0, 1);
    const int damage = giant->xPStat.Damage;
    // The same object is raised from level 20 to 60, so the reference held here stays good.
    giant->UnitLevelup(60);
    EXPECT_GT(giant->xPStat.Damage, damage);

    const Ref<DefenceUnit> foe = dummyAt(giant->position() + kRight * 4.f);
    // Paused with a foe in reach, so the missing damage is due to the pause; the reset below lets
    // the boss strike again.
    giant->PauseObject();
    player.wait(2s);
    EXPECT_EQ(damageTo(foe), 0);
    giant->ResetObject();
    player.waitUntil([&] { return damageTo(foe) > 0; }, 3s, "its blow");
}

TEST_F(Allies, BossKeepsItsPoisonThroughAClassChangeButNotThroughAReset) {
    const Ref<AllyBoss> giant = boss(0, 1);
    giant->DotDam(makeDot({.Damage = 50, .Who = hub().object()}, 0.1f, 1000));
    player.wait(0.5s);
    battle().BossClassUp(0, 11);
    EXPECT_EQ(giant->ClassNumber, 11);
    // Read after the class change has set the new stats, so a drop from here on can come only from
    // poison that outlived it.
    const int healthy = giant->xPStat.HP;
    player.wait(1s);
    EXPECT_LT(giant->xPStat.HP, healthy) << "the poison still works";

    giant->ResetObject();
    // The poison bit within a second before, so full health after another second means that the
    // reset removed it.
    player.wait(1s);
    EXPECT_EQ(giant->getHP(), 1);
}

TEST_F(Allies, BossFallsToTheHitAfterTheLethalOneAndRisesReadyToFight) {
    const Ref<AllyBoss> unit = boss(0, 11);
    // The stun carries lethal damage, yet health must stay full: this call stuns and does not
    // wound.
    unit->StunAttack({.Damage = kLethal, .Who = {}}, 5);
    EXPECT_EQ(unit->getHP(), 1);
    unit->SkillActive();
    hit(*unit, kLethal);
    EXPECT_FALSE(unit->isDeath);
    // The lethal hit alone does not mark the boss as dead; the next hit does, even with zero
    // damage. Tests that want a boss to fall therefore strike twice.
    hit(*unit, 0);
    EXPECT_TRUE(unit->isDeath);
    // With the charge full, death is what must keep the skill from starting.
    unit->Skill_Cools = AllyBoss::kFullCharge;
    unit->SkillActive();
    EXPECT_FALSE(unit->Skilling);

    player.wait(1s);
    // Raising the level is also what brings the fallen boss back, with its class kept.
    battle().BossLevelUp(0, 21);
    const Ref<DefenceUnit> foe = dummyAt(unit->position() + kRight * 5.f);
    player.wait(3s);
    EXPECT_TRUE(unit->object().activeSelf());
    EXPECT_EQ(unit->ClassNumber, 11);
    EXPECT_GT(damageTo(foe), 0);
}

TEST_F(Allies, RivalBossMarchesOnTheCastleAndRisesAfterTenSeconds) {
    hub().CurrentContent = Content::PVP;
    const Ref<CastleUnit> castle = battle().castleUnit;
    // Enough health to outlast the attack; a fraction below 1 is then the sign of the first blow.
    castle->init({.HP = 1e7f});
    const Vec3 home{50, 0, 23};
    const Ref<AllyBoss> rival = instantiate(battle().BossUnit[1], home, kNoRotation)->get<AllyBoss>();
    rival->getCastle(castle);
    rival->EnemyBoss(20, 2, 0, 0);
    EXPECT_EQ(rival->object().layer(), kEnemyLayer);
    player.waitUntil([&] { return castle->getHP() < 1; }, 15s, "a blow at the castle");

    hit(*rival, kLethal);
    hit(*rival, 0);
    // Taken from the game clock right after the second hit, the one that fells the boss.
    const double fell = Time::time();
    player.waitUntil([&] { return !rival->isDeath; }, 13s, "the revival");
    EXPECT_NEAR(Time::time() - fell, 10, 0.1) << "seconds of game time";
    EXPECT_EQ(rival->getHP(), 1);
    EXPECT_LT(squaredDistance(rival->position(), home), 1);
    // The revived boss must stand in the list once, neither missing nor entered a second time.
    EXPECT_EQ(hub().Enemys.count(), 1);
}

TEST_F(Allies, ArenaSoldiersMarchFightAndFallBack) {
    hub().CurrentContent = Content::PVP;
    const auto enlist = [](const UnitOB& kind, Vec3 point, bool marches) {
        const Ref<AllyWave> unit = instantiate(kind.Units[0], point, kNoRotation)->get<AllyWave>();
        unit->PvP_Setting(battle().castleUnit, 50, marches);
        // Set after PvP_Setting, which would otherwise put its own stats over them. Current and
        // full health change together, so getHP() starts at 1 and drops with the first hit.
        unit->OriHP = unit->xPStat.HP = kDummyHp;
        return unit;
    };
    const Vec3 camp{125, 0, 23};
    const Ref<AllyWave> rival = enlist(battle().EnemyUnits[kArcher], camp, true);
    const Ref<AllyWave> own = enlist(battle().units[kSwordsman], {105, 0, 20}, false);
    player.waitUntil([&] { return own->getHP() < 1; }, 10s, "an arrow's hit");
    player.waitUntil([&] { return rival->getHP() < 1; }, 10s, "the answer");

    own->DestroyObject();
    rival->PVP_GOTO(false);
    // Placed 30 away from its camp with its march called off, the rival has to walk back. Both
    // sides of the check below are squared distances.
    rival->transform().setPosition({95, 0, 23});
    player.wait(10s);
    EXPECT_LE(squaredDistance(rival->position(), camp), rival->PowDistance);
}

TEST_F(Allies, SummonFightsThenRunsBackFromBeyondItsLeash) {
    const Vec3 home{100, 0, 23};
    const Ref<MiddleSommon> summon =
        instantiate(loadTemplate("templates/defence/guardian"), home, kNoRotation)->get<MiddleSommon>();
    summon->init(20, 0);
    const Ref<DefenceUnit> foe = dummyAt(home + kRight * 8.f);
    player.waitUntil([&] { return damageTo(foe) > 0; }, 8s, "the summon's blow");
    // Out of the leash: the summon must let go of its target and return to within about 1.4 of
    // home, as the 2 below is squared.
    foe->transform().setPosition(home + kRight * 30.f);
    player.wait(12s);
    EXPECT_LE(squaredDistance(summon->position(), home), 2);
    EXPECT_FALSE(summon->CurrentTarget);
    summon->DestroyObject();
    EXPECT_FALSE(hub().Ally.contains(Ref<Object>(summon->object())));
}

TEST_F(Allies, ABossesSecondAttackSplashesFourWithHalfARollAndItsDoubleClassStrikesAgainOneTimeInThree) {
    const auto kindNamed = [](std::string_view name) {
        const auto found = std::ranges::find_if(
            battle().BossUnit, [&](const Ref<Object>& kind) { return kind->get<AllyBoss>()->Name == name; });
        return static_cast<int>(found - battle().BossUnit.begin());
    };
    const auto plainBoss = [&](std::string_view name) {
        const Ref<AllyBoss> caster = boss(kindNamed(name), 0);
        // A round 1000 without criticals makes each blow readable: a roll lies between 0.6 and
        // 1.05 of the damage, so between 600 and 1050.
        caster->xPStat.Damage = 1000;
        caster->xPStat.CriticalRate = 0;
        caster->CurrentValue = 1;
        return caster;
    };

    const Ref<AllyBoss> warden = plainBoss("StoneWarden");
    const Vec3 point = warden->position() + kForward * 2.f;
    const Ref<Recorder> target = recorderAt(point);
    List<Ref<Recorder>> around;
    for (int i = 0; i < 6; ++i) around.push_back(recorderAt(point + fromYaw(60.f * i) * kForward * 6.f));
    warden->CurrentTarget = target->object();
    // Calls the attack by name, once, so exactly one swing is measured without waiting for the
    // boss's own rhythm.
    findOperation(warden->object(), "Attacks").call({});
    ASSERT_EQ(target->blows.count(), 2) << "its own blow and the first splash";
    EXPECT_GE(target->blows[0], 600 - 1);
    // Starts at one for the splash that the target itself took, so three of the six neighbours
    // make up the four.
    int splashed = 1;
    for (const Ref<Recorder>& near : around) {
        ASSERT_LE(near->blows.count(), 1);
        splashed += near->blows.count();
    }
    EXPECT_EQ(splashed, 4);
    for (const Ref<Recorder>& struck : List<Ref<Recorder>>{target, around[0], around[1], around[2]}) {
        // Half of a roll: 600 / 2 = 300 up to 1050 / 2 = 525, with one point of slack for
        // rounding.
        EXPECT_GE(struck->blows.back(), 300 - 1);
        EXPECT_LE(struck->blows.back(), 525 + 1);
    }
    battle().WaveDestroy();

    const Ref<AllyBoss> horn = plainBoss("Thunderhorn");
    horn->RealDouble = true;
    const Ref<Recorder> lone = recorderAt(horn->position() + kForward * 2.f);
    horn->CurrentTarget = lone->object();
    constexpr int kSwings = 400;
    for (int swing = 0; swing < kSwings; ++swing) findOperation(horn->object(), "Attacks").call({});
    // Each swing lands one blow, so what exceeds 400 are the extra strikes. Their spread is about
    // 9.5, so the bounds lie some three deviations from the middle and chance alone seldom breaks
    // them.
    EXPECT_GE(lone->blows.count() - kSwings, 110);  // about 140
    EXPECT_LE(lone->blows.count() - kSwings, 170);
}

TEST_F(Allies, TheStoneWardensQuakeStrikesSevenRollsOnEveryoneWithinFifteen) {
    const auto found = std::ranges::find_if(battle().BossUnit, [](const Ref<Object>& kind) {
        return kind->get<AllyBoss>()->bossSpell == BossSpell::WIDEAREA;
    });
    ASSERT_NE(found, battle().BossUnit.end());
    const Ref<AllyBoss> caster = boss(static_cast<int>(found - battle().BossUnit.begin()), 11);
    caster->xPStat.Damage = 1000;
    caster->xPStat.CriticalRate = 0;
    List<Ref<Recorder>> foes;
    for (int i = 0; i < 12; ++i) foes.push_back(recorderAt(caster->position() + fromYaw(30.f * i) * kForward * 8.f));
    for (int cast = 0; cast < 3; ++cast) {
        // Refills the charge before each click, since the previous cast used it up.
        caster->Skill_Cools = 1e9f;  // charged
        player.click("BossSkill1");
        player.waitUntil([&] { return !caster->Skilling; }, 10s, "the end of the cast");
    }
    int quakes = 0;
    for (const Ref<Recorder>& foe : foes) {
        for (const float blow : foe->blows) {
            // A plain swing ends at 1050 and a quake starts at 7 * 600 = 4200, so 2000 parts the
            // two cleanly.
            if (blow < 2000) continue;  // its plain swings
            ++quakes;
            EXPECT_GE(blow, 7 * 600 - 1);
            EXPECT_LE(blow, 7 * 1050 + 1);
        }
    }
    // Three casts on twelve foes: each quake must reach everyone, and each of them once.
    EXPECT_EQ(quakes, 3 * 12);
}

TEST_F(Allies, TheWhirlwindFollowsItsFoeForFiveSecondsAndStrikesOnceInThreeQuartersOfOne) {
    const Ref<AllyWave> caster = soldier(kSpearman, kFirstSpellStep);
    caster->Stun = true;
    const Ref<Recorder> foe = recorderAt(caster->position() + Vec3(3, 0, 0));
    caster->Spell->StartSpell(foe->transform());
    player.wait(0.5s);
    foe->transform().translate(Vec3(0, 0, 2));  // it follows
    // Waits by the game's own clock, which the spell's duration is measured against; the 60
    // seconds are just a limit for giving up.
    const auto waitGameSeconds = [&](double seconds) {
        const double end = Time::time() + seconds;
        player.waitUntil([&] { return Time::time() >= end; }, 60s);
    };
    waitGameSeconds(6);
    // One blow per 0.75 seconds fits six times into five seconds: the sixth falls at 4.5 and a
    // seventh would need 5.25. The wait runs past the end, so late blows would be counted too.
    EXPECT_EQ(foe->blows.count(), 6);
}

TEST_F(Allies, AQuickClassSwingsInFourFifthsOfItsTableTimeAndASecond) {
    const auto swingOf = [&](int step) {
        const Ref<AllyWave> fighter = soldier(kSwordsman, step);
        const Ref<DefenceUnit> foe = dummyAt(fighter->position() + kRight * 1.f);
        // Skips the approach and the first wind-up, so that only the steady rhythm is timed.
        player.waitUntil([&] { return damageTo(foe) > 0; }, 10s, "the first blow");
        List<double> blows;
        int last = damageTo(foe);
        const double end = Time::time() + 12;
        player.waitUntil(
            [&] {
                // A change in the dummy's damage marks a blow, so two blows landing between two
                // looks count as one.
                if (damageTo(foe) != last) last = damageTo(foe), blows.push_back(Time::time());
                return Time::time() >= end;
            },
            60s);
        battle().WaveDestroy();
        // The mean gap is the span divided by the number of gaps, one fewer than the blows: five
        // blows over 8 seconds give 2.
        return std::pair((blows.back() - blows.front()) / static_cast<double>(blows.count() - 1),
                         fighter->unitInfos.AttackTimer);
    };
    const auto [plain, table] = swingOf(0);
    EXPECT_NEAR(plain, table + 1, 0.1);  // and a step of its loop
    // The extra second is the same for both classes and cancels out. For a table time of 2 the
    // swings take 3 and 2.6 seconds, a difference of 0.2 * 2 = 0.4.
    EXPECT_NEAR(plain - swingOf(5).first, 0.2 * table, 0.02);
}

TEST_F(Allies, TheSilkQueensWebsCatchWhoeverComesWithinThreeOfTheirWay) {
    const auto queen = std::ranges::find_if(battle().BossUnit, [](const Ref<Object>& kind) {
        return kind->get<AllyBoss>()->bossSpell == BossSpell::SPIDERWEB;
    });
    ASSERT_NE(queen, battle().BossUnit.end());
    // The two distances lie on either side of the web's reach of 3.
    for (const auto& [aside, caught] : {std::pair{4.f, false}, {2.5f, true}}) {
        const Ref<AllyBoss> caster = boss(static_cast<int>(queen - battle().BossUnit.begin()), 11);
        // Beside the way of the outermost web, away from the others.
        const Quat facing = caster->transform().rotation();
        const Vec3 way = facing * fromYaw(90) * kForward, outward = facing * fromYaw(180) * kForward;
        // Six along the web's path and then sideways, away from the other webs, so no other web
        // can account for a catch.
        const Ref<Patient> foe = patientAt(caster->position() + way * 6.f + outward * aside, kEnemyLayer);
        player.click("BossSkill1");
        player.waitUntil([&] { return !caster->Skilling; }, 10s, "the end of the cast");
        EXPECT_EQ(!foe->slows.empty(), caught) << aside << " beside its way";
        // Runs zero times for the foe that was missed; the line above covers that case.
        for (const auto& [factor, seconds] : foe->slows) EXPECT_EQ(factor, 0.125f) << "a web slows to an eighth";
        battle().WaveDestroy();
        destroy(foe->object());
    }
}

TEST_F(Allies, AnArenaSoldierStrikesATowerFromAQuarterFurtherThanAUnit) {
    hub().CurrentContent = Content::PVP;
    const Vec3 camp{125, 0, 23}, post{112, 0, 23};
    const auto stopsAt = [&](const Ref<Object>& target, const std::function<bool()>& isHurt) {
        const Ref<AllyWave> rival =
            instantiate(battle().EnemyUnits[kSwordsman].Units[0], camp, kNoRotation)->get<AllyWave>();
        rival->PvP_Setting(battle().castleUnit, 50, true);
        rival->OriHP = rival->xPStat.HP = kDummyHp;
        player.waitUntil(isHurt, 20s, "the rival's first blow");
        // Measured on the ground plane, so a difference in height between tower and unit does not
        // enter the ratio.
        const float away = distance(flattened(rival->position()), flattened(target->position()));
        rival->DestroyObject();
        return away;
    };
    const Ref<DefenceUnit> soldier = dummyAt(post);
    // A dummy is normally a foe of the player's side. The ally layer and the entry in the hub's
    // list make it prey for the rival.
    soldier->object().setLayer(kAllyLayer);
    hub().AllyAdd(soldier->object());
    const float fromUnit = stopsAt(soldier->object(), [&] { return damageTo(soldier) > 0; });
    soldier->DestroyObject();
    // Empties the list so that the second rival has the tower alone to go for.
    hub().Ally.clear();

    const Ref<D_TowerShoot> tower =
        instantiate(loadTemplate("templates/towers/arrow_tower:0"), post, kNoRotation)->get<D_TowerShoot>();
    tower->AllyDefenceInit(50);
    const int full = tower->HP;
    // The tower's health is read directly against its starting value.
    const float fromTower = stopsAt(tower->object(), [&] { return tower->HP < full; });
    // The bounds leave room around the expected 1.25, since a walking rival does not stop at
    // exactly its range.
    EXPECT_GT(fromTower / fromUnit, 1.15f) << fromTower << " and " << fromUnit;
    EXPECT_LT(fromTower / fromUnit, 1.4f) << fromTower << " and " << fromUnit;
}

}  // namespace
}  // namespace hw
