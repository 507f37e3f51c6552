/*
 * Binds an owner and scales the value of its hits by level, without any cast of its own.
 */
#include "spells/effect_shoot.hpp"

#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

HW_COMPONENT(EFFECT_SHOOT);

void EFFECT_SHOOT::SettingSkill(const PlayerSpellInfo& Spell, int /*number*/, Ref<Transform> Me, bool /*Im_Enemy*/) {
    player = Me->get<PlayerInfo>();
    if (!player) {
        Others = Me->get<AllUniOBJ>();
        OthersTransform = Me;
    }
    getSpell = {Spell.RetentionTime, Spell.Name};
    // savedLevel() needs the name set just above. An increase of 0.5 at level 3 gives 1.5.
    getSpell.DamageIncreasNum = DamageIncres * static_cast<float>(savedLevel());
}

void EFFECT_SHOOT::SkillLevelUp(int Level) {
    Levels = Level;
    getSpell.DamageIncreasNum = static_cast<float>(Level) * DamageIncres;
}

}  // namespace hw
