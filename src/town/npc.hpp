#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Animator;
class StoryScene;

HW_ENUM(KindNPC, Mercha, Smith, Guard, Citizen, SpellMercha);

/// A townsperson, who talks to the hero nearby and may offer a shop or the smithy.
class NPC : public Component {
public:
    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override { stop(Handler); }

    /// The heading from one point to the other, in degrees.
    static float GetAngle(Vec3 vStart, Vec3 vEnd) { return yawOf(vEnd - vStart); }

    KindNPC kind = KindNPC::Citizen;
    List<std::string> Nothing;  ///< the terms of its idle lines
    float FixedY = 0;           ///< the height of its bubble
    bool function = false;      ///< it opens a window

private:
    Routine talk();
    /// Gives how long the line stays, in seconds.
    float sayLine(Object& bubble);

    RoutineHandle Handler;
    Ref<StoryScene> story;
    Ref<Animator> _Anims;
};

}  // namespace hw
