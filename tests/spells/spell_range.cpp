/*
 * Puts the hero on a fixed spot, binds spells to their table rows and sets out colliders that
 * count what strikes them. startAs comes first, since the other helpers rely on the game and the
 * hero that it prepares. A test then places dummies, casts what make returns, lets time run and
 * reads hitsOn; remove clears the huddle so that the next cast counts its own hits alone.
 */
#include "spell_range.hpp"

#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(Dummy);

void SpellRange::startAs(Job job) {
    player.startAs({.userName = "Ann", .job = static_cast<int>(job), .level = 45});
    hero().PlayMode();
    hero().PlayerInit({-1, -1, -1, -1});
    takeStand();
}

void SpellRange::takeStand() {
    hero().agent->warp(kStand);
    hero().transform().setYaw(90);
    // Targets left from an earlier cast would otherwise steer the next one.
    hero().CurrentTarget = hero().SpellTargetPos = nullptr;
}

Ref<AbstractSpell> SpellRange::make(const std::string& spellTemplate, Ref<Object> owner, bool isEnemy) {
    const Ref<Object> object = instantiate(loadTemplate("templates/spells/" + spellTemplate), owner);
    const Ref<AbstractSpell> spell = object->get<AbstractSpell>();
    for (const std::string job : {"warrior", "archer", "gunner", "wizard"}) {
        const auto table = loadAsset<PlayerSpellDatabase>("tables/spells:" + job);
        for (const PlayerSpellInfo& row : table->spells) {
            // A row matches when any of its qualities bears the object's name, so the first such
            // row in table order supplies the settings.
            if (!row.skillObject.first([&](const Ref<Object>& quality) { return quality->name == object->name; }))
                continue;
            spell->SettingSkill(row, 0, owner, isEnemy);
            return spell;
        }
    }
    throw PlayerIsStuck("no row uses " + spellTemplate);
}

Dummies SpellRange::placeDummies(int count, float ahead, const std::string& layer) {
    Dummies dummies;
    for (int i = 0; i < count; ++i) {
        const Ref<Object> dummy = buildObject(fmt::format(
            R"({{"layer": "{}", "SphereCollider": {{"radius": 1, "center": [0, 1.1, 0]}}, "Dummy": {{}}}})", layer));
        // A centimetre apart, twelve dummies span 11 cm. The first stands straight ahead and is
        // therefore the nearest.
        dummy->setPosition(kStand + Vec3(ahead, 0, 0.01f * static_cast<float>(i)));
        dummies.push_back(dummy->get<Dummy>());
    }
    return dummies;
}

int SpellRange::hitsOn(const Dummies& dummies) {
    int hits = 0;
    for (const Ref<Dummy>& dummy : dummies) hits += dummy->hits;
    return hits;
}

void SpellRange::remove(const Dummies& dummies) {
    for (const Ref<Dummy>& dummy : dummies) destroy(dummy->object());
    runFrames();
}

}  // namespace hw
