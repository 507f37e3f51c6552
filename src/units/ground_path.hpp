#pragma once

#include <deque>

#include "platform/scene/component.hpp"

// A self-contained prototype of a lane defence, which no scene of the game uses: walkers follow a route,
// queue up before a group of defenders, and are sent round again when killed.
namespace hw {

class ClipAnimator;
class Ground_Ally;
class Ground_System;
class ShowDamage;

/// A walker.
class Paths : public Component {
public:
    using Route = List<Ref<Transform>>;

    bool y_rotation = false;  ///< the model faces backwards
    float HP = 450;
    float Attack_Ranage = 6;  ///< squared
    Ref<Ground_Ally> Target;

    void describe(Fields& fields) override;

    /// `Allypos` are the three groups of defenders, and `Enemypos` the end point before each.
    void Setting(Route way1, Route way2, Route way3, Route way4, Ref<hw::Ground_System> ground_System,
                 Ref<ShowDamage> showDamage, Route Allypos, Route Enemypos);
    void init_Enemy();
    void Attack();
    void Damage(float damage);

private:
    Routine RunPath(Route Waypoints);
    void Done_Paths();
    void engageFirstDefender();
    Routine Attack_Enum();

    List<Route> routes_;
    Ref<hw::Ground_System> Ground_System;
    Ref<ShowDamage> textManager;
    Route Ally_defence;
    Route Enemy_pos;
    Ref<ClipAnimator> animator;
    RoutineHandle handle;
    int random_value = 0;  ///< its end point
    float Speed = 0;
};

/// The walkers waiting before one group of defenders.
class Unit_Ground : public Component {
public:
    std::deque<Ref<Paths>> Enemy_Queq;

    void Enemy_add(Ref<Paths> Enemy) { Enemy_Queq.push_back(Enemy); }
};

/// A defender, who takes the walkers of its group's queue in turn.
class Ground_Ally : public Component {
public:
    Ref<Object> Mine_Cart;  ///< hidden with it
    Ref<Transform> Enemy_area;
    Ref<Unit_Ground> _Ground;
    float HP = 10000;
    float Attack_Damage = 3500;
    Ref<Paths> Target;

    void describe(Fields& fields) override;
    void Attack();
    void Damage(float damage);
};

/// The spawn point.
class Ground_System : public Component {
public:
    void Destroy_Enemy(Object& Enemy_gameObject);
};

}  // namespace hw
