#pragma once

#include "platform/scene/component.hpp"
#include "platform/sound/sound.hpp"
#include "raid/boss_spell.hpp"

namespace hw {

class AllyBoss;
class BossUnit;

/// One skill of a raid boss. It shows the telegraph and then starts the boss's clip; its own object is the effect.
class BossSpellAction : public Component {
public:
    std::string AnimName;  ///< the trigger of the skill's clip
    Ref<Transform> Display;
    List<Ref<Transform>> Displays;  ///< with `MultiShoot`, in place of `Display`
    Color Origin, Change;
    List<Ref<Object>> Shoot;
    bool MultiShoot = false;
    BossSpell bossSpell = BossSpell::WIDEAREA;
    float Range = 0;
    float IncValue = 0;     ///< how long the effect lasts
    float WaitingTime = 0;  ///< of the telegraph
    int CoolTime = 0;
    Sound effectSound;

    void describe(Fields& fields) override;

    void init(BossUnit& bossUnit);
    void init(AllyBoss& bossUnit);
    /// Casts the skill.
    void Setting();
    /// Cuts the telegraph short.
    void Stun();

private:
    Routine ColorChange();
    Routine MulitShootColorChange();
    void paint(Color color);
    void hideDisplays();
    void startClip();

    Ref<BossUnit> boss;
    Ref<AllyBoss> Allyboss;
    RoutineHandle handle;
};

}  // namespace hw
