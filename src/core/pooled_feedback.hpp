#pragma once

#include "platform/scene/component.hpp"

// The members of the battle canvas's pools, which free themselves by going inactive.
namespace hw {

class Text;

/// A floating number. Its animation ends by calling `Bye`.
class TextDamageItem : public Component {
public:
    Ref<Text> Me;

    void describe(Fields& fields) override;

    void MainDamage(Vec3 point, int damage);
    void CriMainDamage(Vec3 point, int damage);
    void Mainheal(Vec3 point, int amount);
    void MissDamage(Vec3 point);
    void Bye() { object().setActive(false); }

private:
    void show(Vec3 point, std::string text);
};

/// A death effect whose animation ends by calling `DisableObj`.
class AnimsDeath : public Component {
public:
    void describe(Fields& fields) override;
    void DisableObj() { object().setActive(false); }
};

/// Makes a drop's effect fly to the hero, through every reuse.
class DropItemFollow : public Component {
public:
    Ref<Object> Target;
    Vec3 Speed{0};

    void start() override { TargetFollw(0); }
    void TargetFollw(int gold);

private:
    Routine follow();

    RoutineHandle following_;
};

}  // namespace hw
