#pragma once

#include "realtime/avatar.hpp"

namespace hw {

/// The avatar of another player in a hunt or the town: an ally that monsters may attack, to no effect.
class ArenaEnemy : public Avatar {
public:
    void describe(Fields& fields) override;

    /// Dresses it, and lists it among the hub's allies.
    void Setting(const ArenaCha& hero);
    using Avatar::AnimationPlay;
    void AnimationPlay(int Anims) override;
    /// For a spell slot the vector is the point aimed at.
    void AnimationPlay(int Anims, Vec3 vector3) override;
    bool turnsWith(int Anims) const override { return !isSpellSlot(Anims); }
    /// Shows a speech bubble over it for a while.
    void MessageSend(Ref<Object> Message);
    void SpellTargets(List<Ref<Transform>> transforms) { SpellTarget = std::move(transforms); }
    void leaveField() override;

    float getHP() override { return 0; }
    std::string getName() override { return "Hero"; }

    bool _ArenaEnemy = false;          ///< its spells are set up as an enemy's
    List<Ref<Transform>> SpellTarget;  ///< whom its last chains caught
    Vec3 SpellPos{0};                  ///< where its last aimed spell lands

private:
    Routine SpellRaturncy(float duration);
    Routine carryBubble(Ref<Object> bubble);
    void dropBubble();

    Ref<Object> PreMessage;
    RoutineHandle MessageHandler;
};

}  // namespace hw
