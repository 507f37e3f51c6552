/*
 * Brings a hero into a state where the outcome of each hit can be reckoned by hand. The start
 * enters the game, swaps the spells for counting ones, moves the hero to open ground and sets the
 * plain stats last, because AdjustAblitiy, which the swap calls, recalculates them. Wearing a set
 * or choosing traits calls it too, so a test that wants round numbers afterwards must ask for the
 * plain stats again.
 */
#include "hero_test.hpp"

#include "lobby/ui_manager.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "units/hit_objects.hpp"

namespace hw {

const Vec3 kOpenGround{65, 0, 23};

HW_COMPONENT(TrainingDummy);
HW_COMPONENT(CountingSpell);

void TrainingDummy::onParticleHit(Object& emitter) {
    takeParticleHit(*this, object(), emitter);
}

// Follows the same convention as the hero: the damage goes back only when Vamp asks for it. The
// dummy keeps no health, so it can be struck any number of times.
float TrainingDummy::NormalHit(const DamageInfo& hit, bool Vamp) {
    hits.push_back(hit);
    return Vamp ? hit.Damage : 0;
}

void HeroTest::start(Job job) {
    player.startAs({.userName = "Ann", .job = toInt(job)});
    player.click("Actions/Mode");
    hub().setTime(1);
    hub().Shakeis = false;  // its freezes would blur the timings
    useCountingSpells(job);
    hero().agent->warp(kOpenGround);
    hero().transform().setYaw(0);
    player.wait(1s);
    player.waitUntilHidden("Covers/Fade");
    usePlainStats();
}

void HeroTest::useCountingSpells(Job job) {
    using enum HowAnimation;
    const auto row = [](std::string name, HowAnimation animation) {
        PlayerSpellInfo info;
        info.Name = std::move(name);
        info.Icon = "element_light";
        info.Cooldown = 5;
        info.MPCost = 100;
        const Ref<Object> original = buildObject(R"({"active": false, "CountingSpell": {"SkillActionTimes": 0.8}})");
        original->get<CountingSpell>()->howAnimation = animation;
        info.skillObject = {original};
        return info;
    };
    // Jobs are numbered from 1, hence the shift; the first one takes WHEELWIND.
    const HowAnimation combo = std::array{WHEELWIND, ARROW, BULLET, MAGICMISSILE}[toInt(job) - 1];
    hub().playerSpellDatabase = Asset(std::make_shared<PlayerSpellDatabase>());
    hub().playerSpellDatabase->spells = {row("Combo", combo), row("Blessing", BUFF)};
    hub().uIManager->spellSaves.assign(2, SpellSave());
    // The entries are rows of the database above: the first button gets row 1, Blessing, and -1
    // leaves the other three empty.
    hub().uIManager->getSelectSpell = {1, -1, -1, -1};
    hero().PlayerInit(hub().uIManager->getSelectSpell);
    hub().uIManager->SettingPlayerSkill();
    hero().AdjustAblitiy();
}

void HeroTest::usePlainStats() {
    stats() = {};
    stats().Damage = 100;
    stats().Proficiency = 1;
    stats().HPVALUE = 1000;
    hero().OriginalHP = 1000;
    stats().MPVALUE = hero().OriginalMP = 200;
    hero().IncreaseMana = 0;
}

void HeroTest::wear(ITEMSEST set, int pieces) {
    for (const Ref<SlotItem>& slot : hub().uIManager->Equip) {
        // Counts down slot by slot: the first ones get a piece, the rest are emptied, which takes
        // off whatever was worn before.
        slot->uIItemInfo = pieces-- > 0 ? std::make_shared<UIItemInfo>() : nullptr;
        if (slot->uIItemInfo) slot->uIItemInfo->iTEMSEST = set;
    }
    hero().AdjustAblitiy();
}

void HeroTest::chooseTraits(List<int> traits) {
    hub().uIManager->CharacteristicList = std::move(traits);
    hero().AdjustAblitiy();
}

Ref<TrainingDummy> HeroTest::dummyAt(Vec3 offset) {
    const Ref<Object> dummy = buildObject(R"({"layer": "Enemy", "Model": "orc", "TrainingDummy": {},
        "SphereCollider": {"radius": 0.7, "center": [0, 0.7, 0]}})");
    // The offset follows the axes of the world and does not turn with the hero.
    dummy->setPosition(hero().position() + offset);
    return dummy->get<TrainingDummy>();
}

}  // namespace hw
