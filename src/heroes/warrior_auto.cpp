/*
 * Carries the hero or a simulated opponent forward in a short whirl that strikes around it on the
 * way. SkillAction starts the WHEELWIND routine and, with the set effect on, also drops swords on
 * nearby foes through setBurst. Where dealsHits is false, both just show their effects, and nobody
 * is moved or struck.
 */
#include "heroes/warrior_auto.hpp"

#include "arena/simul_arena.hpp"
#include "core/debug.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/warrior.hpp"
#include "platform/scene/fields.hpp"

namespace hw {
namespace {

constexpr int kSweepSteps = 20;
constexpr float kSweepStep = 0.05f, kStepSeconds = 0.02f;
constexpr int kFirstStrikeStep = 3, kSecondStrikeStep = 6;
constexpr int kOpponentDoublesFrom = 5;  // quality
constexpr float kShownSeconds = 0.2f;
constexpr int kSwords = 4;
constexpr float kBurstRadius = 5;

}  // namespace

HW_COMPONENT(WarriorAuto);

void WarriorAuto::describe(Fields& fields) {
    AutoAttack::describe(fields);
    HW_FIELDS(Cube, TwoAttackRate, AttackRange);
}

void WarriorAuto::SkillAction(Ref<Transform> Player) {
    object().setActive(true);
    handle = run(WHEELWIND());
    if (const Ref<SimulArena> opponent = simulatedOwner()) {
        opponent->SetItemEffect(ITEMSEST::ButcherSet, 1);
        opponent->SetItemEffect(ITEMSEST::ExtremeAttack, 0);
        opponent->SetItemEffect(ITEMSEST::ExtremeAttack, 1);
    }
    if (TwoSetEffect) setBurst();
    Target = Player;
}

void WarriorAuto::SetEquipEffect(setSkill skill, bool Effect) {
    // A call about another set also clears the flag.
    TwoSetEffect = skill == setSkill::WarriorCombo && Effect;
    if (TwoSetEffect) return Debug::Log("두손 7세트");
    for (const Ref<Transform>& sword : Cube) sword->setActive(false);
}

void WarriorAuto::DestroySpell() {
    // showSword detaches the swords, so they have to be destroyed one by one.
    for (const Ref<Transform>& sword : Cube) destroy(sword);
    AutoAttack::DestroySpell();
}

Routine WarriorAuto::WHEELWIND() {
    if (dealsHits()) {
        const Vec3 destination = caster().position() + caster().forward() * static_cast<float>(QualityValue * 2 + 10);
        float way = 0;
        for (int step = 1; step <= kSweepSteps; ++step, co_await seconds(kStepSeconds)) {
            // Each step covers this share of what is left, and at 1 the end is reached. Quality 3
            // gives 16 units, of which about 2.3 lie behind the caster at the first strike and 9
            // at the second.
            way += kSweepStep;
            if (step == kFirstStrikeStep || step == kSecondStrikeStep) {
                strikeAround();
                const bool mayDouble = player || QualityValue >= kOpponentDoublesFrom;
                // A rate of 25 is met by the draws 0 to 24, a rate of 0 by none.
                if (mayDouble && TwoAttackRate > static_cast<float>(dice().range(0, 100))) strikeAround();
            }
            caster().setPosition(lerp(caster().position(), destination, way));
        }
    } else {
        co_await seconds(kShownSeconds);
    }
    SpellDestroy();
    object().setActive(false);
}

void WarriorAuto::strikeAround() const {
    if (player) {
        // Quality 3 allows up to five victims.
        player->get<Warrior>()->ComboSkill(AttackRange, spellProperty, QualityValue + 2);
    } else {
        simulatedOwner()->WHEELWIND(AttackRange, spellProperty, QualityValue + 2);
    }
}

void WarriorAuto::setBurst() {
    if (!dealsHits()) {
        // A copy does not know the victims, so its swords fall in a ring.
        for (int i = 0; i < kSwords; ++i) {
            // The four swords stand at 0, 90, 180 and 270 degrees, 2.5 units from the caster.
            showSword(i, caster().position() +
                             fromYaw(360.f / kSwords * static_cast<float>(i)) * kForward * (kBurstRadius / 2));
        }
        return;
    }
    const Colliders found = impactOn(caster().position(), kBurstRadius);
    if (found.empty()) return;
    playForHero("SwordCombo");
    const float value = getSpell.DamageIncreasNum;
    for (int i = 0; i < kSwords; ++i) {
        // Drawn anew for each sword, so a lone foe takes all four. The draw needs a list that is
        // not empty, hence the early return.
        const Ref<Collider> foe = found[dice().range(0, found.count())];
        showSword(i, foe->position());
        // The hero's value is scaled, so 4 becomes 0.5, while the opponent's goes in as it is.
        const DamageInfo hit = player ? player->PgetDamage(spellProperty, DeathKind::Explosion, (value + 1) * 0.1f)
                                      : simulatedOwner()->getDamage(spellProperty, DeathKind::Explosion, value);
        if (const Ref<AllUniOBJ> victim = foe->get<AllUniOBJ>()) strikeWithProcs(*victim, hit);
    }
}

void WarriorAuto::showSword(int index, Vec3 spot) const {
    Cube[index]->setParent(nullptr);  // or the sweep would carry it off
    Cube[index]->setPosition(spot);
    replay(*Cube[index]);
}

}  // namespace hw
