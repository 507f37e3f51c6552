/*
 * Handles what a shooting tower deals and takes, and how it ends. Hits lower HP until Death, which
 * stops the watch and the projectiles but keeps the object, so that ResetObject can bring it back.
 * DestroyObject is final: it takes the tower off its owner's list and destroys the projectiles
 * with it.
 */
#include "towers/d_tower_shoot.hpp"

#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "realtime/pvp_enemy.hpp"
#include "towers/tower_bullet_info.hpp"
#include "units/hit_objects.hpp"

namespace hw {
namespace {

constexpr float kLowestRoll = 0.6f;
constexpr float kFeedbackHeight = 3;
constexpr ParticleRules kParticleRules{.doubleChance = 35, .feedsCombo = false, .feedsLifesteal = false};

}  // namespace

HW_COMPONENT(D_TowerShoot);

void D_TowerShoot::describe(Fields& fields) {
    HW_FIELDS(Towernum, Tower, Bullet, ShootParticle, NoRotation, AUDIO, Critical_Class, CriticalAttack_Class,
              Damage_Class, SpeedClass);
}

// Fired projectiles lie outside its tree, and would outlast a parent that takes the tower with it.
void D_TowerShoot::onDestroy() {
    destroyProjectiles();
}

DamageInfo D_TowerShoot::getDamage(SpellProperty, DeathKind, float Value) {
    // Before the first set-up there is no row, and a default one stands in.
    const TowerSinfo row = towerSinfo.value_or(TowerSinfo());
    return rollHit(kLowestRoll, row.Property, row.kind, Value);
}

void D_TowerShoot::onParticleHit(Object& emitter) {
    takeParticleHit(*this, object(), emitter, kParticleRules);
}

float D_TowerShoot::NormalHit(const DamageInfo& hit, bool) {
    if (isDeath || !towerSinfo) return 0;
    // A hit of the tower's own element does extra damage: 100 at a PropertyRate of 0.2 makes 120,
    // and an Armor of 0.25 leaves 90. The floor of 0 keeps a negative sum from healing.
    const float elemental = hit.property == towerSinfo->Property ? hit.Damage * hit.PropertyRate : 0;
    const int taken = toInt((1 - Armor) * std::max(hit.Damage + elemental, 0.f));
    HP = saturatedDifference(HP, taken);
    const Vec3 above = raised(position(), kFeedbackHeight);
    hit.Cri ? hub().DamageCanvas->request_CriDamage(above, taken) : hub().DamageCanvas->request_Damage(above, taken);
    if (HP < 1) Death();
    return 0;
}

void D_TowerShoot::Death() {
    // The flag is set in the same step as it is tested, so a further call does nothing.
    if (std::exchange(isDeath, true)) return;
    hub().DamageCanvas->Request_TowerBoom(raised(position(), kFeedbackHeight));
    stop(handle);
    pauseProjectiles();
    object().setActive(false);
}

void D_TowerShoot::pauseProjectiles() {
    // Expects live entries that carry a TowerBulletInfo, unlike destroyProjectiles, which skips
    // empty ones.
    for (const Ref<Object>& bullet : Bullet) bullet->get<TowerBulletInfo>()->Pause();
}

void D_TowerShoot::ResetObject() {
    object().setActive(true);
    isDeath = false;
    // The row is kept from before, so this refills HP from OriHP and starts a new watch without
    // working out the stats again.
    AllyDefenceInit(Level);
}

void D_TowerShoot::DestroyObject() {
    if (Owner) {
        Owner->SubSommon(object());
    } else if (PVPOwner) {
        PVPOwner->SubSommon(object());
    }
    stop(handle);
    destroyProjectiles();
    destroy(object());
}

void D_TowerShoot::destroyProjectiles() {
    // The list is emptied before the loop, so the later call from onDestroy finds nothing left to
    // destroy.
    for (const Ref<Object>& bullet : std::exchange(Bullet, {})) {
        if (const Ref<TowerBulletInfo> projectile = bullet ? bullet->get<TowerBulletInfo>() : nullptr)
            projectile->Destroy();
    }
}

}  // namespace hw
