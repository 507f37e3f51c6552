/*
 * Pins down the numbers behind units, towers and heroes by comparing computed stats with fixed
 * expected values. The unit curves, the tower curve, the modifier stack and the experience rule
 * are called directly, without a scene. The battlefield test builds a small scene, because there
 * the choice of curve depends on the hub's current content and wave. The hero tests share one
 * pattern: change the fixture's hero or the loaded tables, call compute(), and compare the sheet
 * it returns.
 */
#include "core/character_stat_cal.hpp"
#include "core/costume_table.hpp"
#include "core/gamemanger.hpp"
#include "core/relic_table.hpp"
#include "core/stat_data.hpp"
#include "core/stat_tuning.hpp"
#include "defence/enemy_manager.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using enum SecondaryAbility;

TEST(UnitStats, FollowTheGrowthCurves) {
    using enum Battlefield;
    // The rows all use level 10, so they differ by battlefield, kind of unit and job. In the last
    // row job value 7 yields no health, damage or armor but still 240 experience, so experience
    // does not hang on the job.
    const UIJobType sword = UIJobType::Sword;
    const struct {
        XPStat stats;
        int hp, damage, experience;
        float armor;
    } cases[] = {
        {statData::enemyStats(10, sword, EarlyWaves), 495, 5, 240, 0.00021f},
        {statData::enemyStats(10, sword, LateWaves), 3510, 4, 240, 0.0001575f},
        {statData::enemyStats(10, sword, Elsewhere), 3510, 4, 240, 0.0001575f},
        {statData::allyStats(10, sword), 1641, 79, 0, 0.007f},
        {statData::eliteStats(10, sword, false, EarlyWaves), 2160, 16, 720, 0.00021f},
        {statData::eliteStats(10, sword, false, LateWaves), 18721, 16, 720, 0.00021f},
        {statData::eliteStats(10, sword, true, EarlyWaves), 9180, 40, 10800, 0.00045f},
        {statData::eliteStats(10, sword, true, Elsewhere), 13906, 40, 10800, 0.00045f},
        {statData::GetBossAllyXPStat(10, sword), 4475, 283, 0, 0.007f},
        {statData::enemyStats(10, static_cast<UIJobType>(7), EarlyWaves), 0, 0, 240, 0},
    };
    for (const auto& [stats, hp, damage, experience, armor] : cases) {
        // Whole numbers must match exactly, while armor gets float tolerance. The rows have no
        // name, so a failed armor check prints the expected health to point to its row.
        EXPECT_EQ(std::tuple(stats.HP, stats.Damage, stats.EXP), std::tuple(hp, damage, experience));
        EXPECT_FLOAT_EQ(stats.Armor, armor) << hp;
    }
}

TEST(UnitStats, TowersStopGrowingAtLevel500) {
    const TowerXP young = statData::GetTowerXPStat(10, TowerType::Speed_1);
    EXPECT_EQ(std::pair(young.HP, young.Damage), std::pair(1920, 200));
    EXPECT_FLOAT_EQ(young.MagicDamage, 1.503125f);
    // Level 600 lies beyond the limit of 500, so a curve that kept growing would overshoot both
    // expected values.
    const TowerXP old = statData::GetTowerXPStat(600, TowerType::Speed_1);
    EXPECT_FLOAT_EQ(old.Armor, 0.5f);
    EXPECT_FLOAT_EQ(old.CriticalDamage, 6);
}

using Battlefields = WorldTest;

TEST_F(Battlefields, TheWaveFieldTurnsLateAtWaveOneHundred) {
    const Ref<Object> managers =
        buildObject(R"({"active": false, "Gamemanger": {}, "EnemyManager": {}, "statData": {}})");
    // The hub pointer and its enemy manager are linked by hand here, and this has to come before
    // the first use of hub() below.
    Gamemanger::gamemanger = managers->get<Gamemanger>();
    hub().enemyManager = managers->get<EnemyManager>();
    const statData& stats = *managers->get<statData>();
    // A lambda, so that each call picks the field anew from the content and wave set at that
    // moment. By the table above, wave 99 should give 495 and wave 100 should give 3510.
    const auto hp = [&] { return stats.GetXPStat(10, UIJobType::Sword, true).HP; };
    const int early = statData::enemyStats(10, UIJobType::Sword, Battlefield::EarlyWaves).HP;
    const int late = statData::enemyStats(10, UIJobType::Sword, Battlefield::LateWaves).HP;
    hub().CurrentContent = Content::Wave;
    for (const auto& [wave, expected] : {std::pair{99, early}, {100, late}}) {
        hub().enemyManager->CurrentWave = wave;
        EXPECT_EQ(hp(), expected) << wave;
    }
    hub().CurrentContent = Content::Hunt;
    EXPECT_EQ(hp(), statData::enemyStats(10, UIJobType::Sword, Battlefield::Elsewhere).HP);
}

class HeroStats : public WorldTest {
protected:
    // Works the whole sheet out again from hero, so a test may edit hero or a table between two
    // calls and compare the results.
    OtherPlayerinfo compute() { return rules->getohterPlayerInfo(hero); }

    Ref<CharacterStatCal> rules =
        buildObject(
            R"({"CharacterStatCal": {"costumeDatabase": "tables/costumes", "relicsDatabase": "tables/relics"}})")
            ->get<CharacterStatCal>();
    // GoogleTest builds a new fixture for each test, so changes to hero do not reach the next one.
    OtherUserAllInfo hero{.Level = 1, .Job = 1};
};

TEST_F(HeroStats, ANewWarriorHasTheJobsBaseAndTheHealthOfUnbuiltParts) {
    const OtherPlayerinfo stats = compute();
    EXPECT_EQ(std::tuple(stats.Damage, stats.HPVALUE, stats.MPVALUE), std::tuple(11, 596, 150.f));
    EXPECT_NEAR(stats.Armor, 0.000432f, 1e-6f);
}

TEST_F(HeroStats, ItemsAddAbilitiesAndTallyTheirSets) {
    const UIItemInfo sword{.Main = {MainAbility::DAMAGE, 100, 1},
                           .SECOND = {{RESISTANCE, 10, 0.5f}, {CRITICALRATE, 5, 1}, {ELEATK, 75, 1}},
                           .iTEMSEST = ITEMSEST::StormWind,
                           .Reinforce = 10};
    const UIItemInfo charm{.SECOND = {{POISONARMOR, 150, 1}, {FIREARMOR, 75, 1}}, .iTEMSEST = ITEMSEST::StormWind};
    // The empty third item must add nothing, not even a set of its own: one set is expected below,
    // with two pieces.
    hero.uIItemInfos = {sword, charm, {}};
    // The first result is dropped on purpose. Computing twice must not pile up, or the set would
    // count four pieces instead of two.
    compute();
    OtherPlayerinfo stats = compute();
    // The base of 11 plus 200: the main 100 counts double at Reinforce 10. Resistance likewise
    // multiplies its pair, 10 * 0.5 = 5.
    EXPECT_EQ(stats.Damage, 211);
    EXPECT_FLOAT_EQ(stats.Resistence, 5);
    EXPECT_FLOAT_EQ(stats.CriticalRate, 0.12f);
    EXPECT_FLOAT_EQ(stats.attribute(SpellProperty::ELE).Damage, 0.01f);
    EXPECT_FLOAT_EQ(stats.attribute(SpellProperty::POISON).Armor, 0.02f);
    EXPECT_FLOAT_EQ(stats.attribute(SpellProperty::FIRE).Armor, 0.03f);
    ASSERT_EQ(stats.equipSetEffect.count(), 1);
    EXPECT_EQ(stats.equipSetEffect[0].Number, 2);
}

TEST_F(HeroStats, EachSecondaryAbilityCountsOnItsOwnScale) {
    // The sheet without items is subtracted from each result, so the job's own base values drop
    // out and the gain of the 30 points remains.
    const OtherPlayerinfo bare = compute();
    const struct {
        SecondaryAbility ability;
        float OtherPlayerinfo::*stat;
        float gain;  // of 30 points
    } cases[] = {
        {ATTACKSPEED, &OtherPlayerinfo::DamageSpeed, 0.3f},
        {MOVESPEED, &OtherPlayerinfo::MoveSpeed, 3},
        {PROFICIENCY, &OtherPlayerinfo::Proficiency, 0.3f},
        {FLEXIBILITY, &OtherPlayerinfo::flexibility, 0.3f},
        {AVOIDANCE, &OtherPlayerinfo::Avoidance, 0.3f},
        {CRITICALRATE, &OtherPlayerinfo::CriticalRate, 0.3f},
        {CRITICALDAMAGE, &OtherPlayerinfo::CriticalDamage, 0.3f},
        {VAMPIRERATE, &OtherPlayerinfo::VampireRate, 0.3f},
        {VAMPIREVOLUME, &OtherPlayerinfo::Vampire, 0.3f},
        {AREARATE, &OtherPlayerinfo::AreaRate, 0.3f},
        {AREAATK, &OtherPlayerinfo::AReaATK, 0.3f},
        {RESISTANCE, &OtherPlayerinfo::Resistence, 30},
    };
    for (const auto& [ability, stat, gain] : cases) {
        // Assigning the list replaces the previous item, so gains do not add up from row to row.
        // Most rates count a hundredth per point, move speed a tenth and resistance a whole one.
        hero.uIItemInfos = {UIItemInfo{.SECOND = {{ability, 30, 1}}}};
        EXPECT_NEAR(compute().*stat - bare.*stat, gain, 1e-5f) << enumName(ability);
    }
}

TEST_F(HeroStats, RelicsMultiplyWhatThePartsHaveAdded) {
    hero.PartLevel = {10, 0, 0, 0, 1, 0, 0, 0, 1, 3};
    hero.Relics = {100, 0, 0, 0, 0};
    rules->relicsDatabase->Relics[RelicRow::kDamage].AblityValue = 0.005f;
    const OtherPlayerinfo stats = compute();
    // A relic at level 100 with 0.005 per level adds half. It multiplies the whole sum, base
    // included: 214 * 1.5 = 321.
    EXPECT_EQ(stats.Damage, (11 + 180 + 10 + 13) * 3 / 2);
    EXPECT_FLOAT_EQ(stats.MPVALUE, 150.75f);

    // The elements' relic raises every element's damage by its share.
    hero.uIItemInfos = {{.SECOND = {{FIREATK, 750, 1}}}};
    // Replacing the array also takes the damage relic away. Fire's 750 points make 0.1, and ten
    // levels of 0.02 raise that by a fifth to 0.12.
    hero.Relics = {0, 0, 0, 0, 10};
    rules->relicsDatabase->Relics[RelicRow::kElements].AblityValue = 0.02f;
    EXPECT_FLOAT_EQ(compute().attribute(SpellProperty::FIRE).Damage, 0.1f * 1.2f);

    OtherPlayerinfo copy;
    // The damage of 321 already contains the relic's share, so the copy keeps it and has its
    // separate relic field at zero.
    copy.init(stats);
    EXPECT_EQ(std::pair(copy.Damage, copy.RelicsDamage), std::pair(stats.Damage, 0.f));
}

TEST_F(HeroStats, ACostumeBonusNeedsEnoughOwnedParts) {
    CostumeInfo& costume = rules->costumeDatabase->costume[0];
    costume.SetEffect = {{2, RESISTANCE, 10}, {3, RESISTANCE, 100}};
    hero.Costume = costume.Name;
    // Two of the three flags are set, which meets the two-part bonus of 10 but not the three-part
    // bonus of 100.
    hero.CostumesBool = {true, false, true};
    EXPECT_EQ(compute().Resistence, 10);
    // A name that the table lacks must simply give no bonus, not fail.
    hero.Costume = "from a newer version";
    EXPECT_EQ(compute().Resistence, 0);
}

TEST(StatTuning, ModifiersApplyInOrderAndLeaveWithTheirSource) {
    // Its address identifies the source; the value 0 plays no part.
    const int ring = 0;
    CharacterStat stat(10);
    stat.AddModifier({0.5f, statModType::PercentMulti, &ring});
    stat.AddModifier({0.1f, statModType::PercentAdd});
    stat.AddModifier({5, statModType::Flat});
    stat.AddModifier({0.2f, statModType::PercentAdd});
    // Added out of order, yet applied as flat, summed percentages, then multiplier: (10 + 5) * (1
    // + 0.1 + 0.2) * 1.5 = 29.25.
    EXPECT_EQ(stat.Value(), 29.25f);
    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(&ring));
    EXPECT_EQ(stat.Value(), 19.5f);
    // A freshly made modifier finds the stored one by its content. What remains is 1.3 times the
    // base, and the direct write to BaseValue must show at once: 20 * 1.3 = 26.
    EXPECT_TRUE(stat.RemoveModifier({5, statModType::Flat}));
    stat.BaseValue = 20;
    EXPECT_EQ(stat.Value(), 26);
}

TEST(StatTuning, ExperienceFollowsTheLevelDifference) {
    // The pairs sit on both sides of each edge: experience ends beyond 30 levels either way, and
    // the step from 110 to 104 lies at -2/-3 below but at 4/5 above.
    const std::pair<int, int> cases[] = {{-31, 0}, {-30, 10}, {-3, 104}, {-2, 110},
                                         {4, 110}, {5, 104},  {30, 30},  {31, 0}};
    for (const auto& [difference, earned] : cases) EXPECT_EQ(ExperenceAndItem::GET_EXP(difference, 100), earned);
}

}  // namespace
}  // namespace hw
