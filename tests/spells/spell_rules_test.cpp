/*
 * Casts spells and automatic attacks on the shared range and checks who is struck, how often and
 * how hard, and how long effects last. Most tests start a hero, set out dummies, bind a spell with
 * make, cast it with SkillAction, let time run and then read the dummies' counters or the hero's
 * stats. The hero outlives a single cast, so loops over several spells clear away the spell and
 * its huddle before the next case. Several tests set CriticalRate or AreaRate to zero so that
 * chance does not blur the numbers.
 */
#include "arena/simul_arena.hpp"
#include "core/fps_display.hpp"
#include "heroes/blessed_shield.hpp"
#include "heroes/magic_auto.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/visuals/camera_effects.hpp"
#include "spell_range.hpp"
#include "spells/archer_spell.hpp"
#include "spells/general_spell.hpp"
#include "towers/d_tower_shoot.hpp"

namespace hw {
namespace {

using Spells = SpellRange;

/// What one cast does to a huddle of twelve: the hits on all of them, and what befalls the first.
struct Outcome {
    std::string spell;
    // Metres along x from the stand; a negative value puts the huddle behind the hero.
    float ahead = 2;
    int hits = 0;
    // Zero is a claim too: expectOutcome compares these four in every case, so a spell listed
    // without a push must not push.
    float push = 0, stun = 0, slow = 0, slowTime = 0;
    float share = 0;  ///< what the spell adds to the hero's damage, at the level that the account has; 0 where its
                      ///< particles strike
};

// The hits are the sum over the huddle, but the effects are read from the first dummy alone, so it
// has to be among those struck.
void expectOutcome(const Outcome& expected, const Dummy& first, int hits) {
    SCOPED_TRACE(expected.spell);
    EXPECT_EQ(hits, expected.hits);
    EXPECT_FLOAT_EQ(first.push, expected.push);
    EXPECT_FLOAT_EQ(first.stun, expected.stun);
    EXPECT_NEAR(first.slow, expected.slow, 1e-4f);
    EXPECT_FLOAT_EQ(first.slowTime, expected.slowTime);
}

TEST_F(Spells, TheHerosStrikeAsManyAndAsOftenAsTheirQualityAllows) {
    startAs(Job::Warrior);
    hero().playerDetail.CriticalRate = 0;  // every hit is then the whole of the hero's damage and its spell's share
    hero().playerDetail.Proficiency = 1;
    const auto base = static_cast<float>(hero().playerDetail.Damage);
    // Hits are written as foes times strikes where a spell strikes repeatedly: 3 * 10 is three
    // foes, ten times each. The two far BlazingCharge cases bracket its reach. The blast sits at
    // 12 and a dummy's centre is 1.1 up, so the dummy at 15 is about 3.2 away, within 2.5 plus its
    // own radius of 1, while the one at 15.5 is about 3.67 away and escapes.
    const List<Outcome> outcomes{
        {.spell = "warrior:Earthshaker?quality=2", .hits = 7, .push = 2.5f, .share = 2.8f},
        {.spell = "warrior:FrostCleave",
         .hits = 3 * 2,
         .slow = 0.55f,
         .slowTime = 2,
         .share = 1.4f},  // in two of the spheres
        {.spell = "warrior:BloodDance", .hits = 3 * 10, .share = 0.08f},
        {.spell = "warrior:BoneWake", .hits = 12, .stun = 2.5f, .share = 1.3f},
        {.spell = "warrior:BlazingCharge", .ahead = 12, .hits = 3, .share = 2.45f},
        {.spell = "warrior:BlazingCharge", .ahead = 15, .hits = 3},  // a dash of 12 and a blast of 2.5 at the feet
        {.spell = "warrior:BlazingCharge", .ahead = 15.5f},
        {.spell = "warrior:GraspingChains", .ahead = 8, .hits = 4 * 2, .share = 0.525f},
        {.spell = "archer:GaleShot", .hits = 12, .slow = 0.6f, .slowTime = 2, .share = 1.7f},
        {.spell = "archer:GaleShot", .ahead = -2},
        {.spell = "archer:SnareShot", .hits = 12 * 2, .stun = 2.5f, .share = 0.4f},
        {.spell = "archer:Wildfire", .ahead = 7, .hits = 12 * 10, .share = 0.08f},
        {.spell = "archer:ThunderShot", .ahead = 1, .hits = 3, .push = 1.5f, .share = 1.3f},
        {.spell = "archer:PowderKeg", .hits = 4, .share = 3},
        {.spell = "gunner:DragonShell?quality=2", .hits = 5 * 2, .push = 3, .share = 1.25f},
        {.spell = "gunner:FrostRay", .ahead = 5, .hits = 3 * 3, .slow = 0.54f, .slowTime = 2, .share = 0.75f},
        {.spell = "gunner:DeathSpiral", .hits = 12 * 4, .share = 0.45f},
        {.spell = "wizard:Meteor", .hits = 5, .share = 2.9f},
        {.spell = "wizard:GlacialSpikes",
         .hits = 4,
         .slow = 0.5f,
         .slowTime = 4,
         .share = 1.65f},  // 2 s and half a second a target
        {.spell = "wizard:DragonBreath", .hits = 5 * 6, .share = 0.23f},
        {.spell = "wizard:DragonBreath?quality=2", .hits = 5 * 10},  // two seconds longer
        {.spell = "wizard:ShadowBurst?quality=1", .hits = 6, .push = 6, .share = 2.85f},
        {.spell = "combos:ArcaneMissiles", .ahead = 9, .hits = 4},
    };
    for (const Outcome& outcome : outcomes) {
        // Needed in each round, because a spell such as BlazingCharge carries the hero away from
        // the stand.
        takeStand();
        const Dummies dummies = placeDummies(12, outcome.ahead);
        const Ref<AbstractSpell> spell = make(outcome.spell, hero().object());
        spell->SkillAction(hero().object());
        // One wait serves all cases and has to outlast the slowest of them, or late strikes would
        // be missing from the count.
        runSeconds(7);
        expectOutcome(outcome, *dummies[0], hitsOn(dummies));
        if (outcome.share > 0) {
            // The share is added to the hero's own buff rather than multiplied with it. Without a
            // buff, a base of 1000 and a share of 2.8 give 3800.
            EXPECT_NEAR(dummies[0]->damage, base * (1 + hero().DAMAGEBUFF + outcome.share), 0.01f) << outcome.spell;
        }
        spell->DestroySpell();
        remove(dummies);
    }
}

TEST_F(Spells, TheSimulatedOpponentsStrikeTheHerosSideByTheirOwnRules) {
    startAs(Job::Warrior);
    // Moves the real hero out of reach, so that the dummies alone stand for its side.
    hero().agent->warp(kStand + Vec3(30, 0, 0));
    // Left inactive, so that it does not fight by itself.
    const Ref<Object> opponent = buildObject(R"({"active": false, "position": [38, 0, 23], "rotation": [0, 90, 0]})");
    opponent->add<SimulArena>();
    // The numbers differ from the hero's on purpose: SnareShot strikes once and does not stun,
    // FrostRay reaches all twelve instead of three, and DeathSpiral three instead of twelve.
    const List<Outcome> outcomes{
        {.spell = "warrior:Earthshaker", .hits = 5, .push = 3},
        {.spell = "archer:SnareShot", .hits = 12},
        {.spell = "gunner:FrostRay", .ahead = 5, .hits = 12 * 3, .slow = 0.54f, .slowTime = 2},
        {.spell = "gunner:DeathSpiral", .hits = 3 * 4},
        {.spell = "wizard:Meteor", .ahead = 7, .hits = 12},
    };
    for (const Outcome& outcome : outcomes) {
        // For an enemy's spell the layers change sides: "Ally" holds its foes and the default
        // "Enemy" its friends. Both stand on the same spot, so a spell that picked the wrong layer
        // would surely touch the friend.
        const Dummies foes = placeDummies(12, outcome.ahead, "Ally"), friends = placeDummies(1, outcome.ahead);
        const Ref<AbstractSpell> spell = make(outcome.spell, opponent, true);
        spell->Others = friends[0]->get<AllUniOBJ>();  // rolls in place of an opponent without stats
        spell->SkillAction(opponent);
        runSeconds(3);
        expectOutcome(outcome, *foes[0], hitsOn(foes));
        EXPECT_EQ(hitsOn(friends), 0);
        spell->DestroySpell();
        remove(foes);
        remove(friends);
    }
}

TEST_F(Spells, TheBloodSlashDrainsTwoBlowsInFiveAndTheStormCloudStrikesAsOftenAsItsQualitySays) {
    startAs(Job::Warrior);
    Dummies dummies = placeDummies(12, 2);
    const Ref<AbstractSpell> slash = make("warrior:BloodDance", hero().object());
    slash->QualityValue = 9;  // all twelve, ten times over
    slash->SkillAction(hero().object());
    runSeconds(2.5f);
    EXPECT_EQ(hitsOn(dummies), 120);
    int drains = 0;
    for (const Ref<Dummy>& dummy : dummies) drains += dummy->drains;
    // Each drain is a roll of two in five. Of 120 blows 48 are expected, and anything from 36 to
    // 60 passes.
    EXPECT_NEAR(drains, 120 * 0.4f, 12);
    slash->DestroySpell();

    // QualityValue acts as a percentage here, and its two ends give exact counts without any
    // tolerance.
    for (const int chance : {0, 100}) {
        // The first round clears the twelve that the slash was cast at, the second the three of
        // the round before.
        remove(dummies);
        dummies = placeDummies(3, 2);
        const Ref<AbstractSpell> cloud = make("wizard:StormCloud", hero().object());
        cloud->QualityValue = chance;
        cloud->SkillAction(hero().object());
        runSeconds(7);
        if (chance == 0) {
            EXPECT_EQ(hitsOn(dummies), 0);
        } else {
            // Every bolt of every pass, a pass when half a second has gathered, and a tick for each strike.
            EXPECT_EQ(hitsOn(dummies), 4 * 6);
        }
        cloud->DestroySpell();
    }
}

TEST_F(Spells, TheOpponentsShadowBurstBlindsTheHeroForLessTheMoreItResists) {
    startAs(Job::Warrior);
    const Ref<Object> opponent = buildObject(R"({"active": false, "position": [38, 0, 23], "rotation": [0, 90, 0]})");
    opponent->add<SimulArena>();
    // Stands far off, since it merely supplies the rolls and is not meant to be struck.
    const Dummies friends = placeDummies(1, 30);
    const Ref<Blindness> blindness = hub().fPSDisplay->PostProcess;
    // Without resistance the blindness lasts 1 + 3 = 4 seconds; a resistance of 50 takes half of
    // that away and leaves 2.
    for (const auto& [resistance, seconds] : List<std::pair<float, float>>{{0, 1 + 3}, {50, 2}}) {
        takeStand();
        // The opponent itself stands on the stand, so the hero is moved two ahead of it, into the
        // burst.
        hero().agent->warp(kStand + Vec3(2, 0, 0));
        hero().playerDetail.Resistence = resistance;
        const Ref<AbstractSpell> burst = make("wizard:ShadowBurst?quality=1", opponent, true);
        burst->Others = friends[0]->get<AllUniOBJ>();
        burst->object().setParent(nullptr);  // it would wait for its idle owner
        burst->SkillAction(opponent);
        ASSERT_TRUE(runUntil([&] { return blindness->enabled(); }, 2)) << resistance;
        // Measured by the game's clock from the first frame that shows the blindness to the first
        // without it, which is why a small tolerance remains.
        const double from = Time::time();
        ASSERT_TRUE(runUntil([&] { return !blindness->enabled(); }, 10)) << resistance;
        EXPECT_NEAR(Time::time() - from, seconds, 0.05) << resistance;
        burst->DestroySpell();
    }
}

TEST_F(Spells, APartyMembersAndAPreviewsOnlyShow) {
    startAs(Job::Warrior);
    const Ref<Object> avatar = buildObject(R"({"position": [38, 0, 23], "rotation": [0, 90, 0]})");
    const Dummies dummies = placeDummies(2, 3);
    for (const std::string job : {"warrior", "archer", "gunner", "wizard"}) {
        const auto table = loadAsset<PlayerSpellDatabase>("tables/spells:" + job);
        for (const PlayerSpellInfo& row : table->spells) {
            if (row.Name == "Grasping Chains") continue;  // a chain strikes by itself, with the avatar's empty roll
            // Two ways to own a spell are tried side by side: this one is bound to its row with an
            // avatar that is not the hero, and the next is never bound but is marked as an ally's
            // by hand.
            const Ref<AbstractSpell> bound = instantiate(row.skillObject[3], avatar)->get<AbstractSpell>();
            bound->SettingSkill(row, 0, avatar, false);
            const Ref<AbstractSpell> unbound = instantiate(row.skillObject[0], avatar)->get<AbstractSpell>();
            unbound->Cstate = StateCharacter::ALLY;
            unbound->OthersTransform = avatar;
            for (const Ref<AbstractSpell>& spell : {bound, unbound}) spell->SkillAction(avatar);
            runSeconds(1.5f);
            for (const Ref<AbstractSpell>& spell : {bound, unbound}) spell->DestroySpell();
            ASSERT_EQ(hitsOn(dummies), 0) << row.Name;
        }
    }
    // Dashes are among the spells cast, and they must not move the avatar either.
    EXPECT_EQ(avatar->position(), kStand);
}

TEST_F(Spells, ChainsDragFoesToTheWarriorButNoTower) {
    startAs(Job::Warrior);
    const Dummies dummies = placeDummies(2, 8);
    // This component makes the second dummy a tower in the chain's eyes. Both start 8 away, so the
    // first must come within 2.5 while the second may shift by no more than about a tenth.
    dummies[1]->object().add<D_TowerShoot>();
    make("warrior:GraspingChains", hero().object())->SkillAction(hero().object());
    runSeconds(1.5f);
    EXPECT_LT(distance(dummies[0]->position(), kStand), 2.5f);
    EXPECT_GT(distance(dummies[1]->position(), kStand), 7.9f);
}

TEST_F(Spells, ABuffIsRenewedRatherThanStackedAndThenEnds) {
    startAs(Job::Archer);
    const int plain = hero().playerDetail.Damage;
    const Ref<AbstractSpell> fury = make("shared:BattleFury", hero().object());
    fury->SkillAction(hero().object());
    const int raised = hero().playerDetail.Damage;
    // Damage is a whole number, hence the tolerance of one.
    EXPECT_NEAR(raised, plain * (1 + fury->getSpell.DamageIncreasNum), 1);
    player.wait(8s);
    // The recast comes at 8 seconds and the damage is read at 16. A stacked buff would show more
    // than the first raise, and one that was not renewed would have to last on its own until then.
    fury->SkillAction(hero().object());
    player.wait(8s);
    EXPECT_EQ(hero().playerDetail.Damage, raised);
    player.waitUntil([&] { return hero().playerDetail.Damage == plain; }, 5s);
    // The buff switches its own object off once it has run out.
    EXPECT_FALSE(fury->object().activeSelf());

    hero().playerDetail.HPVALUE = 1;
    make("shared:Mending", hero().object())->SkillAction(hero().object());
    // No frame runs between the cast and this check, so the first piece has to be given within
    // SkillAction itself.
    EXPECT_GE(hero().playerDetail.HPVALUE, toInt(hero().OriginalHP * 0.01f));
}

TEST_F(Spells, MendingHealsAPieceAtEveryBeatAndOftenMoreAtABetterQuality) {
    startAs(Job::Wizard);
    // Makes one percent worth 1000 points, far above what the hero recovers by itself in a frame.
    hero().OriginalHP = 100'000;
    hero().playerDetail.HPVALUE = 1;  // and again after every heal, so that none is capped
    const Ref<AbstractSpell> mending = make("shared:Mending?quality=2", hero().object());
    mending->getSpell.DamageIncreasNum = 0.9f;  // as at a high level: a beat every tenth of a second, for a large count
    // Each step of quality adds three seconds, and this one has two.
    const float lasts = mending->getSpell.Duration + 3 * 2;
    mending->SkillAction(hero().object());
    int beats = 0, generous = 0;
    for (const double end = Time::time() + lasts + 1; Time::time() < end; runFrames()) {  // by the game's clock
        // Reads the health and puts it back to 1 in one step, so each frame's gain is measured
        // alone. A value of 1501 means that 1500 was gained.
        const int gained = std::exchange(hero().playerDetail.HPVALUE, 1) - 1;
        if (gained < 100) continue;  // the hero's own recovery
        ++beats;
        // One piece of 1 to 2 % of the most HP, or at a quality of 2 twice more, one time in two.
        if (gained > 2000) {
            ++generous;
            EXPECT_GE(gained, 3 * 1000);
            EXPECT_LE(gained, 3 * 2000);
        } else {
            EXPECT_GE(gained, 1000);
        }
    }
    // A beat every tenth of a second makes 60 of them in six seconds; one more or less may fall on
    // the edges.
    EXPECT_NEAR(beats, lasts / 0.1f, 1);
    EXPECT_NEAR(generous, beats * 0.5f, beats * 0.1f);
}

TEST_F(Spells, ATotemShieldsOnlyThoseNearItAndLeavesNoTrace) {
    startAs(Job::Wizard);
    const Ref<AbstractSpell> totem = make("shared:WardingTotem", hero().object());
    // The factor scales what the hero suffers, so a strength of 0.3 would leave 0.7. Away from the
    // totem it has to be exactly 1 again.
    const float shielded = 1 - totem->getSpell.DamageIncreasNum;
    const auto factorAfter = [&](float seconds) {
        runSeconds(seconds);
        return hero().ARMORBUFF;
    };
    totem->SkillAction(hero().object());
    EXPECT_EQ(factorAfter(1), shielded);
    hero().agent->warp(kStand + Vec3(15, 0, 0));
    EXPECT_EQ(factorAfter(1), 1);
    takeStand();
    // The totem still stands when the factor is changed from outside. Neither its nearness nor its
    // end may write a value of its own over that zero.
    hero().ARMORBUFF = 0;  // as after a revival
    EXPECT_EQ(factorAfter(20), 0);

    hero().ARMORBUFF = 1;
    totem->SkillAction(hero().object());
    EXPECT_EQ(factorAfter(1), shielded);
    // Destroyed in the middle of its effect, it has to give the factor back itself, as it will not
    // see the hero walk away.
    totem->DestroySpell();
    EXPECT_EQ(factorAfter(1), 1);
}

TEST_F(Spells, AWaterTotemsOrbStrikesThreeAndComesBackForMore) {
    startAs(Job::Wizard);
    // The order of the children matters: the Orb needs its blast as the third, which the test
    // reads back as child(2).
    const Ref<GeneralSpell> totem = buildObject(R"({"position": [38, 0, 23],
        "GeneralSpell": {"generalKind": "TOTEMWATER", "Direct": ["Orb"], "SecondAudioClip": "Mending"},
        "children": [{"name": "Orb", "active": false, "children": [{}, {}, {"name": "Blast", "active": false}]}]})")
                                        ->get<GeneralSpell>();
    // An empty row is enough, because the routine is started directly below and gets its number as
    // an argument.
    totem->SettingSkill({}, 0, hero().object(), false);
    const Dummies dummies = placeDummies(5, 6);
    totem->run(totem->TOTEMWATER(0.5f));
    runSeconds(0.35f);
    // Three of the five are struck in the first flight. The count of six further down is a second
    // flight of three, after which the totem switches itself off.
    EXPECT_EQ(hitsOn(dummies), 3);
    EXPECT_TRUE(totem->Direct[0]->child(2)->activeSelf());
    runSeconds(1);
    EXPECT_EQ(hitsOn(dummies), 6);
    EXPECT_FALSE(totem->object().activeSelf());
    // A water totem has no better quality to become, so asking for one throws instead of passing
    // silently.
    EXPECT_THROW(totem->SkillQualityUp(UIItemQuality::Epic), std::logic_error);
}

TEST_F(Spells, TheHealAndTheTotemStayInBoundsAtTheHighestLevel) {
    startAs(Job::Wizard);
    // Has to precede make, which is where the strength is worked out from the level.
    for (SpellSave& save : hub().uIManager->spellSaves) save.skillLevel = 100;
    for (const std::string name : {"Mending", "WardingTotem"}) {
        const float strength = make("shared:" + name + "?quality=6", hero().object())->getSpell.DamageIncreasNum;
        EXPECT_GT(strength, 0.7f);
        // The cap is 0.8, with a little room for float rounding. The lower bound shows that the
        // level did count.
        EXPECT_LE(strength, 0.8001f);
    }
}

TEST_F(Spells, ADestroyedSpellTakesItsChargesAndMissilesAlong) {
    startAs(Job::Archer);
    // Gives the missiles something to fly at, yet is too far off to set off the charges.
    placeDummies(1, 14);
    const Ref<ArcherSpell> kegs = make("archer:PowderKeg", hero().object())->get<ArcherSpell>();
    const Ref<MagicAuto> missiles = make("combos:ArcaneMissiles", hero().object())->get<MagicAuto>();
    for (int cast = 0; cast < 5; ++cast) kegs->SkillAction(hero().object());  // more than it has
    for (int cast = 0; cast < 2; ++cast, runFrames(3)) missiles->SkillAction(hero().object());
    const List<Ref<Object>> parts{kegs->Thunders[0], kegs->Thunders[2], missiles->Rocks[0]};
    // Flying parts have no parent, so destroying the spell's object would not take them along by
    // itself; DestroySpell has to see to them.
    for (const Ref<Object>& part : parts) EXPECT_TRUE(part->activeSelf() && !part->parent());
    kegs->DestroySpell();
    missiles->DestroySpell();
    runFrames();
    // A Ref turns false once its object is destroyed, which takes the frame run just above.
    for (const Ref<Object>& part : parts) EXPECT_FALSE(part);
}

TEST_F(Spells, TheTurretFiresItsTimeIsRecastAndGoesWithTheLoadout) {
    constexpr int kSentryGun = 6;
    startAs(Job::Gunner);
    hub().setTime(1);
    hero().PlayerInit({kSentryGun, -1, -1, -1});
    const Ref<D_TowerShoot> turret = hero().Spells[0]->get<D_TowerShoot>();
    // A copy of the list, since the turret that owns the original is gone by the time the bullets
    // are checked.
    const List<Ref<Object>> bullets = turret->Bullet;
    const Dummies dummies = placeDummies(1, 10);
    // A collider alone does not make it a target; the turret looks for foes that the hub knows of.
    hub().EnemyAdd({dummies[0]->transform(), "Dummy"});

    player.press("spell1");
    player.waitUntil([&] { return turret->object().activeSelf(); }, 2s, "the turret");
    // The turret strikes with seven tenths of the hero's damage besides the spell's own share.
    const float share = hero().Spells[0]->get<AbstractSpell>()->getSpell.DamageIncreasNum + 0.7f;
    // A share of 0.3 of the spell's own would make 1.0 with the turret's 0.7, so 1000 damage would
    // stay 1000. The result is cut to a whole number.
    EXPECT_EQ(turret->Damage, toInt(static_cast<float>(hero().playerDetail.Damage) * share));
    // The turret lives about ten seconds: it still stands after 9.5 and is gone after 10.5.
    runSeconds(9.5f);
    EXPECT_TRUE(turret->object().activeSelf());
    runSeconds(1);
    EXPECT_FALSE(turret->object().activeSelf());
    const int hits = hitsOn(dummies);
    EXPECT_GT(hits, 5);

    // Clears the cooldown so that the second press casts at once. The same turret object is used
    // again, so new hits prove that it recovered from its first end.
    hero().Skill_Cool[0] = 0;
    player.press("spell1");
    player.waitUntil([&] { return hitsOn(dummies) > hits; }, 3s, "its next hit");
    // An empty loadout must take the turret, its loose bullets and its entry among the summons
    // with it.
    hero().PlayerInit({-1, -1, -1, -1});
    runFrames();
    EXPECT_FALSE(turret);
    for (const Ref<Object>& bullet : bullets) EXPECT_FALSE(bullet);
    EXPECT_TRUE(hero().Sommons.entries.empty());
}

TEST_F(Spells, SevenPiecesOfItsSetStrengthenEachAutomaticAttack) {
    startAs(Job::Warrior);
    // With the hits that five huddled foes take from the attack alone and with the set's extra.
    const List<std::tuple<std::string, setSkill, int, int>> attacks{
        {"Whirlwind", setSkill::WarriorCombo, 4, 8},
        {"Volley", setSkill::ArcherCombo, 6, 18},
        {"HeavyVolley", setSkill::ArcherCombo, 12, 30},
        {"Scattershot", setSkill::GunnerCombo, 25, 35},
        {"ArcaneMissiles", setSkill::WizzardCombo, 4, 12}};  // a blast on three where each missile lands
    for (const auto& [name, set, plain, strengthened] : attacks) {
        List<int> hits;
        // The plain run comes first and the worn one second, which is the order of the pair
        // compared at the end.
        for (const bool worn : {false, true}) {
            takeStand();
            // A wider area by chance would reach more of the huddle and spoil the exact counts.
            hero().playerDetail.AreaRate = 0;
            const Dummies dummies = placeDummies(5, 4);
            const Ref<AbstractSpell> spell = make("combos:" + name, hero().object());
            // The set is applied before the attack is switched on and cast, so the whole cast runs
            // with it.
            spell->SetEquipEffect(set, worn);
            spell->object().setActive(true);
            spell->SkillAction(hero().object());
            runSeconds(0.25f);
            if (worn) player.shot("set-" + name);
            runSeconds(1.75f);
            hits.push_back(hitsOn(dummies));
            if (name == "Scattershot") {
                // The recoil throws the hero back by 4, from x 38 to 34, with or without the set.
                // This is also why each round starts from the stand.
                EXPECT_NEAR(hero().position().x, kStand.x - 4, 0.01f);
            }
            spell->DestroySpell();
            remove(dummies);
        }
        EXPECT_EQ(hits, (List<int>{plain, strengthened})) << name;
    }
}

TEST_F(Spells, AShieldStrikesExplodesAndLaunchesTheNext) {
    startAs(Job::Gunner);
    hero().playerDetail.AreaRate = 0;
    // A DoubleRate of 100 makes the first shield's second strike certain. The nested shield has no
    // such rate and stays inactive until the first one launches it.
    const Ref<BlessedShield> shield = buildObject(R"({"active": false,
        "BlessedShield": {"DoubleRate": 100, "ExpObj": "Blast", "Child": ["Next"]},
        "children": [{"name": "Blast"},
                     {"name": "Next", "active": false, "BlessedShield": {"ExpObj": "Blast"}, "children": [{"name": "Blast"}]}]})")
                                          ->get<BlessedShield>();
    const Ref<BlessedShield> next = shield->Child[0];
    const Dummies dummies = placeDummies(2, 10);
    shield->init(true, false, hero().object(), SpellProperty::LIGHT);
    shield->Shoot(kStand, nullptr);
    runSeconds(3);
    // Twice and two blasts; the second shield's single strike is only for units.
    EXPECT_EQ(dummies[0]->hits, 4);
    // Standing a centimetre beside the first, it is caught by the two blasts but by no direct
    // strike.
    EXPECT_EQ(dummies[1]->hits, 2);
    EXPECT_FALSE(shield->object().activeSelf() || next->object().activeSelf());
    // Called on the first shield alone, it has to take the launched one along as well.
    shield->DestryObject();
    runFrames();
    EXPECT_FALSE(shield || next);
}

TEST_F(Spells, EachBuffRaisesItsOwnStatByItsStrengthForItsTimeAndASecondMoreForEachQuality) {
    startAs(Job::Archer);
    // Buffs run on the game's clock, so the wait follows that clock and overshoots by one frame at
    // most.
    const auto waitGameSeconds = [](double seconds) {
        for (const double end = Time::time() + seconds; Time::time() < end;) runFrames();
    };
    const struct {
        const char* spell;
        std::function<float()> stat;
        // Tells how the strength applies. At 0.2 a critical rate of 0.1 becomes 0.3, whereas a
        // damage of 1000 becomes 1200.
        bool adds;
    } cases[] = {
        {"shared:KeenEye?quality=2", [] { return hero().playerDetail.CriticalRate; }, true},
        {"shared:BattleFury?quality=2", [] { return static_cast<float>(hero().playerDetail.Damage); }, false},
        {"shared:Swiftness?quality=2", [] { return hero().agent->speed; }, false},
    };
    for (const auto& [name, stat, adds] : cases) {
        SCOPED_TRACE(name);
        const float plain = stat();
        const Ref<AbstractSpell> buff = make(name, hero().object());
        // The 2 stands for the quality of 2, at one second for each step.
        const float strength = buff->getSpell.DamageIncreasNum, lasts = buff->getSpell.Duration + 2;
        buff->SkillAction(hero().object());
        const float raised = stat();
        EXPECT_NEAR(raised, adds ? plain + strength : plain * (1 + strength), adds ? 1e-5f : 1);
        // Looks 0.3 seconds before the end, when the raise must still be whole, and then 0.3
        // seconds after it, when the plain value must be back exactly.
        waitGameSeconds(lasts - 0.3);
        EXPECT_EQ(stat(), raised);
        waitGameSeconds(0.6);
        EXPECT_EQ(stat(), plain);
        destroy(buff->object());
    }

    // One point short of full, so that any piece of the heal would overshoot if it were not
    // capped.
    hero().playerDetail.HPVALUE = toInt(hero().OriginalHP) - 1;
    make("shared:Mending", hero().object())->SkillAction(hero().object());
    waitGameSeconds(2);
    EXPECT_EQ(hero().playerDetail.HPVALUE, toInt(hero().OriginalHP)) << "a heal stops at full health";
}

TEST_F(Spells, AChargeGoesOffOnlyForAFoeWithinThree) {
    startAs(Job::Archer);
    // Even its near side, one metre closer than its centre, is 3.5 away and so outside the three.
    const Dummies far = placeDummies(1, 4.5f);
    const Ref<AbstractSpell> kegs = make("archer:PowderKeg", hero().object());
    kegs->SkillAction(hero().object());
    player.wait(2s);
    EXPECT_EQ(far[0]->hits, 0);
    // Brought into reach only after two seconds of waiting, which shows that the charge stays
    // armed and goes off once.
    far[0]->object().setPosition(kStand + Vec3(2.5f, 0, 0));
    player.wait(1s);
    EXPECT_EQ(far[0]->hits, 1);
}

TEST_F(Spells, TheWaterTotemsOrbsLookTenAround) {
    startAs(Job::Wizard);
    // On either side of the ten: 9 is inside, and at 12 even the dummy's near side is still 11
    // away.
    for (const auto& [ahead, found] : {std::pair{9.f, true}, {12.f, false}}) {
        const Ref<GeneralSpell> totem = buildObject(R"({"position": [38, 0, 23],
            "GeneralSpell": {"generalKind": "TOTEMWATER", "Direct": ["Orb"], "SecondAudioClip": "Mending"},
            "children": [{"name": "Orb", "active": false, "children": [{}, {}, {"name": "Blast", "active": false}]}]})")
                                            ->get<GeneralSpell>();
        totem->SettingSkill({}, 0, hero().object(), false);
        const Dummies dummies = placeDummies(1, ahead);
        totem->run(totem->TOTEMWATER(1));
        runSeconds(1.2f);
        EXPECT_EQ(hitsOn(dummies) > 0, found) << ahead;
        remove(dummies);
        destroy(totem->object());
    }
}

TEST_F(Spells, APowerShotStrikesOnlyWithinSixtyDegreesOfTheFacing) {
    for (const Job job : {Job::Archer, Job::Gunner}) {
        startAs(job);
        Dummies dummies;
        // Both stand 5 away, at about (3.5, 3.5) and (1.7, 4.7) from the hero, who faces along x.
        // With a radius of 1 the second one's edge reaches in to about 58 degrees, so the angle
        // has to be taken to its centre.
        for (const float degrees : {45.f, 70.f}) {
            const float radians = glm::radians(degrees);
            const Ref<Object> dummy = buildObject(R"({"layer": "Enemy", "SphereCollider": {"radius": 1,
                "center": [0, 1.1, 0]}, "Dummy": {}})");
            dummy->setPosition(kStand + 5.f * Vec3(std::cos(radians), 0, std::sin(radians)));
            dummies.push_back(dummy->get<Dummy>());
        }
        const Ref<AbstractSpell> shot =
            make(job == Job::Archer ? "archer:GaleShot" : "gunner:DragonShell", hero().object());
        shot->SkillAction(hero().object());
        runSeconds(2);
        EXPECT_GT(dummies[0]->hits, 0) << "at 45 degrees";
        EXPECT_EQ(dummies[1]->hits, 0) << "at 70 degrees";
        shot->DestroySpell();
        remove(dummies);
    }
}

TEST_F(Spells, TheSimulatedOpponentsTurretStrikesWithAThirdOfItsDamage) {
    startAs(Job::Warrior);
    hero().agent->warp(kStand + Vec3(30, 0, 0));
    const Ref<Object> opponent = buildObject(R"({"active": false, "position": [38, 0, 23], "rotation": [0, 90, 0]})");
    opponent->add<SimulArena>()->playerDetail.Damage = 1000;
    const Ref<AbstractSpell> sentry = make("gunner:SentryGun", opponent, true);
    sentry->SkillAction(opponent);
    // Out of 1000, where the hero's turret would strike with seven tenths and the spell's own
    // share on top.
    EXPECT_EQ(sentry->get<D_TowerShoot>()->Damage, 350);
    sentry->DestroySpell();
}

/// A ranged hero's third spell in a row, and a warrior's, which its own traits count instead.
class EveryThirdSpell : public SpellRange, public testing::WithParamInterface<std::tuple<Job, const char*, float>> {};

// The last value is the part of the hero's damage that a third spell adds; the warrior's zero
// means no bonus and an untouched count.
INSTANTIATE_TEST_SUITE_P(Jobs, EveryThirdSpell,
                         testing::Values(std::tuple{Job::Wizard, "wizard:Meteor", 0.3f},
                                         std::tuple{Job::Warrior, "warrior:BloodDance", 0.f}));

TEST_P(EveryThirdSpell, OfARangedHeroStrikesHarderAndStartsTheCountAgain) {
    const auto [job, spellTemplate, bonus] = GetParam();
    startAs(job);
    OtherPlayerinfo& stats = hero().playerDetail;
    // A round damage, no critical hits and no buff make two calls of FixedATK comparable to the
    // point.
    stats.Damage = 1000;
    stats.Proficiency = 1;
    stats.CriticalRate = 0;
    hero().DAMAGEBUFF = 0;
    const Ref<AbstractSpell> spell = make(spellTemplate, hero().object());
    // The count is set by hand and FixedATK is asked directly, so no cast has to run.
    hero().CharacterCombo = 2;
    const float plain = spell->FixedATK().Damage;
    hero().CharacterCombo = 3;
    // For the wizard 1000 * 0.3 adds 300 and the count falls back to 0; for the warrior nothing is
    // added and it stays at 3.
    EXPECT_FLOAT_EQ(spell->FixedATK().Damage, plain + 1000 * bonus);
    EXPECT_EQ(hero().CharacterCombo, bonus > 0 ? 0 : 3);
    spell->DestroySpell();
}

TEST_F(Spells, TheGunnersSetBlastPushesFiveOfACrowd) {
    startAs(Job::Gunner);
    hero().playerDetail.AreaRate = 0;
    // Two more than the blast may push, so the limit shows. A dummy that is not pushed keeps its
    // initial 0, which makes the exact comparison with 5 enough.
    const Dummies dummies = placeDummies(7, 4);
    const Ref<AbstractSpell> spell = make("combos:Scattershot", hero().object());
    spell->SetEquipEffect(setSkill::GunnerCombo, true);
    spell->object().setActive(true);
    spell->SkillAction(hero().object());
    runSeconds(2);
    EXPECT_EQ(std::ranges::count_if(dummies, [](const Ref<Dummy>& dummy) { return dummy->push == 5; }), 5);
    spell->DestroySpell();
    remove(dummies);
}

}  // namespace
}  // namespace hw
