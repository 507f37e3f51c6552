#pragma once

#include "platform/sound/sound.hpp"
#include "raid/boss_support.hpp"
#include "raid/unit_spell_abstract.hpp"

namespace hw {

HW_ENUM(BossSpellKind, DirectHommingShoot, AreaSplash, AReanSplashTime, RushAttack, AreaStunAttack, Blind, Scream,
        MultiShoot, PlazmaBall, RockDown, Blooding, Tornado, RopeShoot, Breath, AreaSlowSplash, AReaaSlowhTime,
        SpiderWeb, PoisonParabola, SinkHoll, TargetAReanSplashTime, WarmSkill);

/// A spell of a hunt's or the Infinity room's boss. Once its check has passed, a mark blinks on the ground; then
/// the boss plays its clip, whose blow sets off the effect. The spell's own object and its children show the effect.
class BossSpells : public UnitSpellAbstract {
public:
    Ref<Transform> Display;  ///< the telegraph: it and its children carry the decals
    Color Origin, Change;    ///< the telegraph's colours; it starts with `Change`
    BossSpellKind Kind = BossSpellKind::AreaSplash;
    float SkillActionWait = 0;  ///< from the blow to the effect
    float WaitSecond = 1;       ///< of the telegraph; also how long a burning area or a sink hole's pull lasts
    Sound warningSound, effectSound;

    void describe(Fields& fields) override;

    void InitSpell(Ref<DefenceUnit> SettingUnit) override;
    SkillCommanResult SkillCheck(const UnitStateWithSpell& CurrentState) override;
    void SkillAction() override;

    /// Starts the telegraph of a cast that the host has announced.
    void NetotworkChanage();
    /// Calls the spell off, and hides whatever it shows.
    void DestroySpell();

private:
    Routine ColorChange(Ref<Transform> pos);
    Routine SkillAct();
    void perform();
    void show() { object().setActive(true); }
    void startEffect(Routine effect) { restart(SkillActiveHnadler, std::move(effect)); }
    Ref<Object> targetOrBoss() const;

    // boss_spells_areas.cpp
    void strikeAll(Vec3 center);
    void stunAll();
    void slowAll(Vec3 center, float factor);
    void scareHeroes();
    Routine AReanSplashTime(Ref<Transform> Target);
    Routine AreaSlowTime();
    Routine RushAttack();
    Routine Blooding();
    Routine Tornaod();
    Routine SkinkHoll();

    // boss_spells_shots.cpp
    void showNextShot();
    void scatterBalls();
    /// Flies forward, and blinds or ropes the heroes that it passes.
    Routine sweep();
    Routine SpiderWeb();
    Routine PARABOLLA();
    Routine RockDown(Vec3 aim);

    Vec3 LocalPos{0}, LocalRot{0};
    int ShootCount = 0;
    List<Ref<Object>> hiddenAtRest_;
    RoutineHandle Colorhandle, Actionhandle, SkillActiveHnadler;
};

}  // namespace hw
