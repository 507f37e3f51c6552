/*
 * Runs one charge as a routine: it looks for foes every 0.2 s, hits those it finds, shows the
 * blast and then switches its object off. The three INIT methods differ only in the Fuse they
 * pass, and they restart the same routine handle.
 */
#include "spells/boom.hpp"

#include "core/gamemanger.hpp"
#include "platform/models/model.hpp"
#include "platform/scene/fields.hpp"
#include "units/combat.hpp"

namespace hw {
namespace {

constexpr float kRadius = 3;
constexpr int kLooks = 100;  // 20 s of fuse
constexpr float kLookSeconds = 0.2f;
constexpr float kBlastSeconds = 0.35f;

}  // namespace

HW_COMPONENT(BOOM);

void BOOM::describe(Fields& fields) {
    HW_FIELDS(meshRenderer, Spark, EXP, AudioName);
}

void BOOM::INIT_BOOM(const DamageInfo& damageInfo, int Num) {
    restart(fuseHandle, SpellBOOM({.hit = damageInfo, .mostVictims = Num, .heard = true}));
}

void BOOM::INIT_ARENABOOM(const DamageInfo& damageInfo, int Num) {
    restart(fuseHandle, SpellBOOM({.hit = damageInfo, .mostVictims = Num, .foes = Mask::kHeroSide, .seen = false}));
}

void BOOM::INIT_AllYBOOM() {
    // The default fuse allows 0 victims: a foe still sets the charge off but takes no hit from it.
    restart(fuseHandle, SpellBOOM({}));
}

Routine BOOM::SpellBOOM(Fuse fuse) {
    // An earlier blast left this on and the body hidden, so both are reset before the object is
    // shown again.
    EXP->setActive(false);
    showBody(fuse.seen);
    object().setActive(true);

    Colliders found;
    for (int look = 0; look < kLooks && found.empty(); ++look) {
        found = Physics::overlapSphere(position(), kRadius, fuse.foes);
        forFirst(found, fuse.mostVictims, [&](AllUniOBJ& victim) { victim.NormalHit(fuse.hit, false); });
        // This wait also follows a find, so the hits land about 0.2 s before the blast shows; the
        // charge is free again 0.35 s after that.
        co_await seconds(kLookSeconds);
    }

    if (fuse.heard) hub().getSpellFX(AudioName);
    showBody(false);
    EXP->setActive(true);
    co_await seconds(kBlastSeconds);
    object().setActive(false);
}

void BOOM::showBody(bool shown) const {
    meshRenderer->setEnabled(shown);
    Spark->setActive(shown);
}

}  // namespace hw
