// Casts, attacks, dashes and crowd control cut each other short in many orders; none may leave the hero stuck.

#include <random>

#include "heroes/hero_rules.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/ui/image.hpp"
#include "spell_range.hpp"

namespace hw {
namespace {

// The generator keeps its default seed and every case gets a fresh fixture, so each job draws the
// same fixed sequence on each run.
class ButtonMashing : public SpellRange, public testing::WithParamInterface<Job> {
protected:
    // Gives 0 to count - 1; count must be above zero, since it is the divisor.
    int draw(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

    // The deeds hold references to locals, so one is run before the list goes away. Spells and
    // attacks are listed twice, which gives each 2 chances in 14.
    void doSomething(const Ref<Object>& foe) {
        const DamageInfo blow{.Damage = 1, .Who = foe};
        const List<std::function<void()>> deeds{
            [&] { hero().ActiveSkill(draw(kComboSlot + 1)); },
            [&] { hero().ActiveSkill(draw(kComboSlot + 1)); },
            [&] { hero().GeneralAnims(); },
            [&] { hero().GeneralAnims(); },
            [&] { hero().MoveSkill(); },
            [&] { hero().PotionPlay(); },
            [&] { hero().StunAttack(blow, 0.3f); },
            [&] { hero().SlowAttaCk(blow, 0.5f, 0.3f); },
            [&] { hero().NuckBackMethod(4, foe->position()); },
            [&] { hero().Scream(foe, 0.3f); },
            [&] { hero().DontMove(foe, 0.3f); },
            [&] { hero().RopeAttack(foe); },
            [&] { hero().Blind(foe, 0.3f); },
            [&] { hero().AdjustAblitiy(); },
        };
        // Mana, potion and cooldowns are refilled before each deed, so that what earlier deeds
        // spent does not decide whether this one starts.
        hero().playerDetail.MPVALUE = hero().OriginalMP;
        hero().Potion_30 = hero().PotionCool;
        hub().MoveingCoolTime->setFill(1);
        std::ranges::fill(hero().Skill_Cool, 0);
        deeds[draw(deeds.count())]();
    }

private:
    std::mt19937 random_;
};

INSTANTIATE_TEST_SUITE_P(Jobs, ButtonMashing, testing::Values(Job::Warrior, Job::Archer, Job::Gunner, Job::Wizard));

TEST_P(ButtonMashing, NeverLeavesTheHeroStuck) {
    startAs(GetParam());
    const Ref<Object> foe = placeDummies(1, 6)[0]->object();
    for (int bout = 0; bout < 40; ++bout) {
        SCOPED_TRACE(bout);
        takeStand();
        // Rows 1 to 11 go into the first two slots and 1 to 6 into the others; row 0 is never
        // drawn.
        hero().PlayerInit({1 + draw(11), 1 + draw(11), 1 + draw(6), 1 + draw(6)});
        // Between 0 and 19 frames run after each deed, the fifth included, so the next one may
        // come at once or midway.
        for (int deed = 0; deed < 5; ++deed, runFrames(draw(20))) doSomething(foe);
        player.waitUntil([] { return !hero().SkillAction && !hero().AttackBool && hero().AbleMove(); }, 4s,
                         "the hero to be free");
        // Being free is not enough: a plain attack must start at once and also end, with turning
        // back on and the hero near the ground.
        hero().GeneralAnims();
        ASSERT_TRUE(hero().AttackBool);
        player.waitUntil([] { return !hero().AttackBool; }, 2s, "the attack's end");
        ASSERT_TRUE(hero().agent->updateRotation);
        ASSERT_NEAR(hero().position().y, 0, 0.3f);
    }
}

}  // namespace
}  // namespace hw
