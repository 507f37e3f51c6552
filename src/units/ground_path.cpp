/*
 * Moves walkers along a random route to one of three end points, where they close in on the first
 * active defender and join that group's queue. Defenders work through the queue from the front,
 * and both sides trade damage through their Attack() operations. A killed walker is not destroyed
 * but sent back to the spawn point with new HP, speed and route. Setting() has to run first,
 * because it supplies the routes and references the rest relies on.
 */
#include "units/ground_path.hpp"

#include "platform/animation/clip_animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"
#include "units/unit_clips.hpp"

namespace hw {

HW_COMPONENT(Paths);
HW_COMPONENT(Unit_Ground);
HW_COMPONENT(Ground_Ally);
HW_COMPONENT(Ground_System);

void Paths::describe(Fields& fields) {
    HW_FIELDS(y_rotation, HP, Attack_Ranage);
    HW_OPERATIONS(Attack);
}

void Paths::Setting(Route way1, Route way2, Route way3, Route way4, Ref<hw::Ground_System> ground_System,
                    Ref<ShowDamage> showDamage, Route Allypos, Route Enemypos) {
    animator = get<ClipAnimator>();
    routes_ = {std::move(way1), std::move(way2), std::move(way3), std::move(way4)};
    Ground_System = ground_System;
    textManager = showDamage;
    Ally_defence = std::move(Allypos);
    Enemy_pos = std::move(Enemypos);
    init_Enemy();
}

// Also starts every later life, called from Destroy_Enemy().
void Paths::init_Enemy() {
    Speed = dice().range(0.1f, 0.5f);
    HP = static_cast<float>(dice().range(5000, 10000));
    animator->crossFade(UnitClip::kRun);
    handle = run(RunPath(routes_[dice().range(0, routes_.count())]));
}

Routine Paths::RunPath(Route Waypoints) {
    constexpr float kSquaredArrival = 0.5f;
    // `Speed` is a distance per step, so 0.5 every 0.04 s makes 12.5 units a second. The route
    // needs at least one waypoint, since the first is read before the count is checked.
    for (int Paths_Count = 0;; co_await seconds(0.04f)) {
        const Vec3 waypoint = Waypoints[Paths_Count]->position();
        if (squaredDistance(position(), waypoint) > kSquaredArrival) {
            transform().setPosition(moveTowards(position(), waypoint, Speed));
            continue;
        }
        if (++Paths_Count == Waypoints.count()) break;
        const Vec3 next = Waypoints[Paths_Count]->position();
        transform().lookAt(next);
        // Replaces the yaw that lookAt() has just set.
        if (y_rotation) transform().setYaw(yawOf(next - position()) + 180);
    }
    Done_Paths();
}

void Paths::Done_Paths() {
    random_value = dice().range(0, 3);
    transform().setParent(Enemy_pos[random_value]);
    transform().setLocalPosition(Vec3(0));
    transform().setYaw(y_rotation ? 270 : 90);
    object().setActive(false);
    object().setActive(true);
    if (!Ally_defence[random_value]) return;
    engageFirstDefender();
    // Queued only with a defender found, so an empty group gets no walkers.
    if (Target) Ally_defence[random_value]->get<Unit_Ground>()->Enemy_add(this);
}

void Paths::engageFirstDefender() {
    Target = {};
    for (const Object* member : Ally_defence[random_value]->childList()) {
        // The `!Target` test keeps the first match while the loop runs on.
        if (!Target && member->activeSelf()) Target = member->get<Ground_Ally>();
    }
    if (Target) restart(handle, Attack_Enum());
}

Routine Paths::Attack_Enum() {
    const float goalX = Target->position().x;
    // The range is compared squared: 6 means about 2.45 units. Movement is along x alone, so the
    // walker keeps its height and depth.
    while (Target && squaredDistance(position(), Target->position()) > Attack_Ranage) {
        transform().setPosition(moveTowards(position(), {goalX, position().y, position().z}, Speed));
        co_await seconds(0.05f);
    }
    animator->crossFade(UnitClip::kIdle);
}

void Paths::Attack() {
    if (Target && Target->object().activeSelf()) {
        Target->Damage(10);
    } else {
        // The call that finds the target gone only looks for another and deals no damage.
        engageFirstDefender();
    }
}

void Paths::Damage(float damage) {
    HP -= damage;
    if (HP > 0) return;
    // init_Enemy() overwrites `handle`, so the old routine must be stopped first or it would keep
    // moving the recycled walker.
    stop(handle);
    Ground_System->Destroy_Enemy(object());
}

void Ground_Ally::describe(Fields& fields) {
    HW_FIELDS(Mine_Cart, Enemy_area, _Ground, HP, Attack_Damage);
    HW_OPERATIONS(Attack);
}

// Each call does one thing: picks the front walker, hits it, or drops it. The parent is compared
// because a killed walker is active again at once, but under the spawn point. At the default 3500
// a hit deals 3500 to 5250, so a walker with 5000 to 10000 HP lasts one to three hits.
void Ground_Ally::Attack() {
    if (_Ground->Enemy_Queq.empty()) return;
    if (!Target) {
        Target = _Ground->Enemy_Queq.front();
    } else if (Target->object().activeSelf() && Target->object().parent() == Enemy_area) {
        Target->Damage(dice().range(Attack_Damage, Attack_Damage * 1.5f));
    } else {
        Target = {};
        _Ground->Enemy_Queq.pop_front();
    }
}

void Ground_Ally::Damage(float damage) {
    HP -= damage;
    if (HP > 0) return;
    object().setActive(false);
    if (Mine_Cart) Mine_Cart->setActive(false);
}

// The walker stays inactive while it is moved and given its new life.
void Ground_System::Destroy_Enemy(Object& Enemy_gameObject) {
    Enemy_gameObject.setActive(false);
    Enemy_gameObject.setParent(object());
    Enemy_gameObject.setLocalPosition({2.8f, -1.707f, 1.17f});
    Enemy_gameObject.setLocalEulerAngles({0, 90, 0});
    Enemy_gameObject.get<Paths>()->init_Enemy();
    Enemy_gameObject.setActive(true);
}

}  // namespace hw
