/*
 * Scales an automatic attack's damage bonus with its level and deals its hits for the owner. A hit
 * goes through the player if there is one, otherwise through the simulated opponent, which must
 * then exist. Either way one splash roll follows each hit.
 */
#include "heroes/auto_attack.hpp"

#include <fmt/format.h>

#include "arena/simul_arena.hpp"
#include "core/debug.hpp"
#include "heroes/player_info.hpp"

namespace hw {

void AutoAttack::SettingSkill(const PlayerSpellInfo& Spell, int number, Ref<Transform> Me, bool Im_Enemy) {
    bindRow(Spell, number, Me, Im_Enemy);
    Cooldown = Spell.Cooldown;
    howAnimation = Spell.HowAnimation;
    getSpell.DamageIncreasNum = DamageIncres * static_cast<float>(savedLevel());
}

void AutoAttack::SkillLevelUp(int Level) {
    Levels = Level;
    getSpell.DamageIncreasNum = static_cast<float>(Level) * DamageIncres;
    if (logsLevelUps()) Debug::Log(fmt::format("{} !!! {}", Level, getSpell.DamageIncreasNum));
}

void AutoAttack::strikeWithProcs(AllUniOBJ& victim, const DamageInfo& hit) const {
    if (player) {
        player->strikeWithLifesteal(victim, hit);
    } else {
        const Ref<SimulArena> opponent = simulatedOwner();
        // Rolled before the hit because NormalHit takes the outcome, while Vamp_ needs the amount
        // that NormalHit returns.
        const bool steals = dice().value() < opponent->playerDetail.VampireRate;
        const float dealt = victim.NormalHit(hit, steals);
        if (steals) opponent->Vamp_(dealt);
    }
    rollSplash();
}

void AutoAttack::rollSplash() const {
    if (player) {
        player->AreaAttack(caster());
    } else {
        simulatedOwner()->AreaAttack(caster());
    }
}

}  // namespace hw
