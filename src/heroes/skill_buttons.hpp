#pragma once

#include "platform/scene/component.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace hw {

class Image;
class PlayerInfo;

/// On a spell button: releasing it tries the cast, and its colour shows the outcome.
class SkillClick : public Component, public PressHandler {
public:
    /// Binds the button to a slot of the local hero; until then it does nothing.
    void InitSkill(int num);
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    bool isLit() const;

    Ref<PlayerInfo> playerinfo;
    int SkillNumber = 0;
};

/// On the attack button: the hero chains general attacks while it is held.
class SkillPressAndHold : public Component, public PressHandler {
public:
    /// Binds the button to the local hero; until then it does nothing.
    void InitSkill();
    void onDisable() override { hold(false); }
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent&) override { hold(false); }

private:
    void hold(bool held);

    Ref<PlayerInfo> player;
    Ref<Image> ButtonImage;
};

}  // namespace hw
