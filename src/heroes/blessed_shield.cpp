/*
 * Flies shields that hand over to one another where they arrive. init binds the chain to its owner
 * and must run before Shoot, which reads the owner's facing. Shoot starts either a homing flight
 * or a free one that turns into homing. Each arrival strikes, may set off a blast, and shoots one
 * idle child from the same spot.
 */
#include "heroes/blessed_shield.hpp"

#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "units/combat.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

constexpr float kFreeStep = 0.5f;  // units a frame
constexpr float kLaunchWait = 0.1f, kBlindSeconds = 0.05f, kFreeSeconds = 0.75f;
constexpr float kSight = 6;
constexpr float kHomingSpeed = 20, kAimHeight = 1.5f, kSquaredArrival = 4;
constexpr float kBlastRadius = 3;

}  // namespace

HW_COMPONENT(BlessedShield);

void BlessedShield::describe(Fields& fields) {
    HW_FIELDS(Child, DoubleRate, ExpObj);
}

void BlessedShield::init(bool Exp_bool, bool Im_enemy, Ref<Transform> Who, SpellProperty spellProperty) {
    owner_ = Who;
    player = Im_enemy ? nullptr : Who->get<PlayerInfo>();
    Im_Enemy = Im_enemy;
    Exp = Exp_bool;
    Property = spellProperty;
    object().setParent(nullptr);
    // The recursion ends at shields with an empty Child list, so a chain must not loop back on
    // itself.
    for (const Ref<BlessedShield>& next : Child) next->init(Exp_bool, Im_enemy, Who, spellProperty);
    if (Exp) ExpObj->setParent(nullptr);
}

void BlessedShield::SetAdjust(bool Set) {
    // Reuses the stored owner, side and property, so init must have bound the chain before.
    init(Set, Im_Enemy, owner_, Property);
    if (!Exp) ExpObj->setActive(false);
}

void BlessedShield::Shoot(Vec3 Pos, Ref<Transform> Target) {
    // An arrival leaves the blast active; hiding it here lets the next one show it anew.
    ExpObj->setActive(false);
    object().setPosition(Pos);
    Vec3 heading = owner_->forward();
    heading.z *= dice().range(0.8f, 1.f);
    object().setActive(true);
    GOSHOOT = run(Target ? TargetTO(Target) : Front(heading * kFreeStep));
}

void BlessedShield::DestryObject() {
    for (const Ref<BlessedShield>& next : Child) {
        if (next) next->DestryObject();
    }
    destroy(ExpObj);
    stop(GOSHOOT);
    destroy(object());
}

Routine BlessedShield::Front(Vec3 step) {
    co_await seconds(kLaunchWait);
    Ref<Transform> target;
    // The step is per frame but the limit is in seconds, so the reach depends on the frame rate:
    // at 60 frames a second, 0.75 s is about 45 steps of 0.5, or 22 units.
    for (float time = 0; time < kFreeSeconds && !target; co_await nextFrame()) {
        time += Time::deltaTime();
        object().setPosition(position() + step);
        if (time <= kBlindSeconds) continue;
        const Colliders found = Physics::overlapSphere(position(), kSight, foeMask());
        if (!found.empty()) target = found[0]->object();
    }
    co_await TargetTO(target);
}

Routine BlessedShield::TargetTO(Ref<Transform> Target) {
    for (bool flying = true; flying && isOnField(Target); co_await nextFrame()) {
        // Measured to the target's own position, though the shield steers 1.5 above it. That point
        // is 2.25 away when squared, below the limit of 4, so reaching it counts as an arrival.
        flying = squaredDistance(position(), Target->position()) >= kSquaredArrival;
        if (flying) {
            object().setPosition(
                moveTowards(position(), raised(Target->position(), kAimHeight), kHomingSpeed * Time::deltaTime()));
        } else {
            arrive(*Target);
        }
    }
    object().setActive(false);
}

void BlessedShield::arrive(const Transform& target) {
    if (const Ref<AllUniOBJ> victim = target.get<AllUniOBJ>()) {
        if (dice().percent(DoubleRate)) {
            strike(*victim, 2);
        } else if (!player || target.has<DefenceUnit>()) {
            strike(*victim, 1);
        }
    }
    if (Exp) {
        ExpObj->setPosition(position());
        ExpObj->setActive(true);
        const Colliders found = Physics::overlapSphere(position(), kBlastRadius, foeMask());
        forFirst(found, found.count(), [this](AllUniOBJ& victim) { strike(victim, 1); });
    }
    const auto next =
        std::ranges::find_if(Child, [](const Ref<BlessedShield>& shield) { return !shield->object().activeSelf(); });
    // The next shield gets no target and has to find its own. If all children are still flying,
    // the chain pauses here.
    if (next != Child.end()) (*next)->Shoot(position(), nullptr);
}

/// All of the strikes share one roll. An enemy avatar's are empty: its own player deals the damage.
void BlessedShield::strike(AllUniOBJ& victim, int times) const {
    if (!player) {
        // Without a player, only an enemy's shield enters this loop; a party member's hits nobody.
        for (int i = 0; Im_Enemy && i < times; ++i) victim.NormalHit({}, false);
        return;
    }
    const DamageInfo hit = player->PgetDamage(Property, DeathKind::Normal, 0);
    const bool steals = dice().value() < player->playerDetail.VampireRate;
    for (int i = 0; i < times; ++i) {
        const float dealt = victim.NormalHit(hit, steals);
        if (steals) player->Vamp_(dealt);
    }
    // Once per call, so a double strike makes two hits but one splash.
    player->AreaAttack(player->transform());
}

}  // namespace hw
