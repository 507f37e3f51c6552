// Every spell in the hands of the two kinds of opponent, cast through their own animators at the real hero.

#include "arena/simul_arena.hpp"
#include "arena/simul_infos.hpp"
#include "heroes/hero_rules.hpp"
#include "platform/scene/fields.hpp"
#include "raid/network_boss.hpp"
#include "realtime/participants.hpp"
#include "realtime/pvp_enemy.hpp"
#include "spell_range.hpp"
#include "towers/d_tower_shoot.hpp"

namespace hw {
namespace {

// Rows 0 to 6 are read from each job's own table and must hurt the hero. Rows 7 to 11 are cast for
// the warrior alone, and the hero must come out of them unhurt. kMending is one of those later
// rows.
constexpr int kRows = 12, kLastOwnRow = 6, kMending = 10;
// Large enough that a blow barely dents it. Every hurt check compares with this exact value, so
// takeGuard has to restore it before each cast.
constexpr int kHealth = 1'000'000;

class Opponents : public SpellRange {
protected:
    // The maximum is raised along with the current health, so that the refilled hero does not
    // stand above its own limit. Avoidance goes to zero so that a dodge cannot pass for a spell
    // that missed.
    void SetUp() override {
        startAs(Job::Archer);
        hub().setTime(1);
        hero().OriginalHP = kHealth;
        hero().playerDetail.Avoidance = 0;
        takeGuard();
    }

    static void takeGuard() {
        takeStand();
        hero().playerDetail.HPVALUE = kHealth;
    }
    static bool isHeroHurt() { return hero().playerDetail.HPVALUE < kHealth; }

    // Jobs count from 1, so a job numbered 2 picks the entry at index 1, "Archer". The opponent
    // stands east of the hero and is turned west towards it: at a distance of 4 its x is 42,
    // against the hero's 38.
    static Ref<Object> facingHero(const std::string& kind, Job job, float distance) {
        const std::string name = std::array{"Warrior", "Archer", "Gunner", "Wizzard"}[toInt(job) - 1];
        return instantiate(loadTemplate(fmt::format("templates/{}:{}HumanMale", kind, name)),
                           kStand + kRight * distance, fromYaw(-90));
    }
    static CharacterAttriBute looksOf(Job job) {
        CharacterAttriBute looks;
        looks.Job = toInt(job);
        looks.Gender = looks.Tribe = 1;
        return looks;
    }

    /// It has the row in its first slot, and does nothing unless it is told to.
    static Ref<SimulArena> simulatedWith(Job job, int row, float distance) {
        SimulInfos snapshot{.Spell = {row, -1, -1, -1}, .CharacterAttriBute = looksOf(job)};
        snapshot.playerDetail = {.Damage = 1000, .HPVALUE = 1000, .MPVALUE = 200, .Proficiency = 1};
        const Ref<SimulArena> rival = facingHero("arena/opponents", job, distance)->get<SimulArena>();
        rival->object().setActive(true);
        // This is what keeps it idle, and it is set before init so that no turn of its own comes
        // first.
        rival->Stun = true;
        rival->init(snapshot);
        return rival;
    }

    static Ref<PVPEnemy> duellistWith(Job job, int row, float distance) {
        const Ref<PVPEnemy> avatar = facingHero("realtime/duellist", job, distance)->get<PVPEnemy>();
        // Spell holds one entry for each of the twelve rows, while SelectSpell names the row of
        // the first slot as text.
        avatar->init({.Peer = 2,
                      .Name = "Bob",
                      .AttriBute = looksOf(job),
                      .Spell = List<std::string>(kRows, "1:3"),
                      .SelectSpell = {std::to_string(row)}});
        return avatar;
    }

    // A duellist has to leave the field before its object is destroyed; get yields null for the
    // simulated kind, which skips that step. The frames let the removal finish before the next
    // opponent appears.
    static void dismiss(Object& opponent) {
        if (const Ref<PVPEnemy> avatar = opponent.get<PVPEnemy>()) avatar->leaveField();
        destroy(opponent);
        runFrames();
    }
};

class EveryOpponent : public Opponents, public testing::WithParamInterface<Job> {};

INSTANTIATE_TEST_SUITE_P(Jobs, EveryOpponent, testing::Values(Job::Warrior, Job::Archer, Job::Gunner, Job::Wizard));

TEST_P(EveryOpponent, TheSimulatedOneHurtsTheHeroFromWhereItCasts) {
    const Job job = GetParam();
    const auto table = loadAsset<PlayerSpellDatabase>(
        std::string("tables/spells:") + std::array{"warrior", "archer", "gunner", "wizard"}[toInt(job) - 1]);
    for (int row = 0; row < (job == Job::Warrior ? kRows : kLastOwnRow + 1); ++row) {
        const PlayerSpellInfo& spell = table->spells[row];
        SCOPED_TRACE(spell.Name);
        takeGuard();
        // It casts from the distance that its own row gives, so a reach shorter than
        // DistanceAction would fail here.
        const Ref<SimulArena> rival = simulatedWith(job, row, spell.DistanceAction);
        // A tenth of its 1000, which leaves room for the heal to show.
        rival->playerDetail.HPVALUE = 100;
        // Row 0 is the automatic attack and has its own entry point; any other row goes through
        // the first slot. The cast to void gives both branches one type.
        row == 0 ? rival->ComboSkillPlay() : void(rival->ActiveSkill(0));
        runSeconds(0.9f);
        player.shot(fmt::format("opponent-{}-{:02}", toInt(job), row));
        runSeconds(2.5f);
        // A simulated wizard has no missiles.
        EXPECT_EQ(isHeroHurt(), row <= kLastOwnRow && !(job == Job::Wizard && row == 0));
        if (row == kMending) {
            EXPECT_GT(rival->playerDetail.HPVALUE, 100);
        }
        dismiss(rival->object());
    }
}

TEST_P(EveryOpponent, ADuellistsSpellsOnlyShow) {
    // The same rows as for the simulated opponent, but here not one of them may take health from
    // the hero, not even the attacks that do so there.
    for (int row = 0; row < (GetParam() == Job::Warrior ? kRows : kLastOwnRow + 1); ++row) {
        takeGuard();
        const Ref<PVPEnemy> avatar = duellistWith(GetParam(), row, 4);
        if (row == 0) {
            avatar->AnimationPlay(HeroCue::kComboSkill, {0, -90, 0});
        } else {
            avatar->SpellAniamtion(0, hero().object());
        }
        runSeconds(0.9f);
        player.shot(fmt::format("duellist-{}-{:02}", toInt(GetParam()), row));
        runSeconds(1.5f);
        EXPECT_FALSE(isHeroHurt()) << row;
        dismiss(avatar->object());
    }
}

TEST_F(Opponents, ADuellistsChainsDragAndItsTurretAimsAsAnnounced) {
    Ref<PVPEnemy> avatar = duellistWith(Job::Warrior, kLastOwnRow, 14);  // too far to find the hero by itself
    // The target has to be announced before the animation, since the cast then drags whoever was
    // named.
    avatar->SpellTargets({hero().object()});
    avatar->AnimationPlay(0);
    runSeconds(2);
    EXPECT_LT(distance(hero().position(), avatar->position()), 2.5f);
    dismiss(avatar->object());

    takeGuard();
    avatar = duellistWith(Job::Gunner, kLastOwnRow, 10);
    avatar->AnimationPlay(0);
    // By now the turret is set up and listed as summon 0, yet it must hold its fire until
    // getSommonTarget names a target.
    runSeconds(2);
    const Ref<D_TowerShoot> turret = avatar->Sommons.withNumber(0)->get<D_TowerShoot>();
    const auto isFiring = [&] { return std::ranges::any_of(turret->Bullet, &Object::activeSelf); };
    EXPECT_FALSE(isFiring());
    avatar->getSommonTarget(0, hero().object());
    player.waitUntil(isFiring, 2s, "the turret");
    runSeconds(0.5f);
    // The hero is due west of the turret's owner, so a well aimed barrel points along negative x.
    // A limit of -0.9 allows about 25 degrees of error.
    EXPECT_LT(turret->Tower->forward().x, -0.9f);
    EXPECT_FALSE(isHeroHurt());
}

TEST_F(Opponents, ChainsStrikeAHuntBossButLeaveItWhereItStands) {
    const Ref<NetworkBoss> boss =
        instantiate(loadTemplate("templates/raid/hunt_boss:Forest0"), kStand + kRight * 9.f, kNoRotation)
            ->get<NetworkBoss>();
    boss->init(60, 0);
    player.waitUntil([&] { return boss->object().activeSelf(); });
    // With its routines stopped the boss cannot walk by itself, so any change of place would come
    // from the chains.
    boss->stopAllRoutines();
    const Vec3 place = boss->position();
    make("warrior:GraspingChains", hero().object())->SkillAction(hero().object());
    runSeconds(1.5f);
    EXPECT_LT(boss->getHP(), 1);
    EXPECT_LT(distance(boss->position(), place), 0.1f);
}

}  // namespace
}  // namespace hw
