#pragma once

#include "platform/scene/component.hpp"
#include "units/damage.hpp"

namespace hw {

class Animator;
class Image;
class NavAgent;

/// The hero's live stats.
struct PlayerDetailInfo {
    int Damage = 0;
    float Armor = 0, CriticalRate = 0, CriticalDamage = 0;
    int HPVALUE = 0;
    float MPVALUE = 0;
    float Resistence = 0, Avoidance = 0, DamageSpeed = 0, MoveSpeed = 0, VampireRate = 0, Vampire = 0;
    float AreaRate = 0, AReaATK = 0, Proficiency = 0, flexibility = 0;
    float RelicsDamage = 0, RelicsArmor = 0, RelicsHp = 0, RelicsMp = 0;
};

/// The local hero; each job derives from it.
class PlayerInfo : public Component {
public:
    void CharacterInit();
    void MoveStop();
    void PlayMode();
    void DefenceMode();
    void ButtonTarget();
    void ClickTarget(Ref<Object> Targets);
    void SumEXP(int Exp);
    void PotionPlay();
    DamageInfo PgetDamage(SpellProperty spellProperty, DeathKind kind, float Value);
    void ComboStackPlus();
    void AreaAttack(Ref<Transform> pos);
    void Vamp(float Damage);

    PlayerDetailInfo playerDetail;
    int Level = 1;
    int PowerSum = 0;
    int PrePowerSum = 0;
    int OriginDamage = 0;
    float OriginalHP = 0;
    float OriginalMP = 0;
    float PotionCool = 30;
    int RemaindLift = 2;
    float ContentTime = 0;
    Ref<NavAgent> agent;
    Ref<Animator> animator;
    Ref<Image> BarHP;
};

}  // namespace hw
