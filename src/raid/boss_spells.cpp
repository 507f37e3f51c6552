// A boss spell's check, its telegraph and the choice of its effect.

#include "raid/boss_spells.hpp"

#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "units/defence_unit.hpp"

namespace hw {
namespace {

using enum BossSpellKind;

constexpr float kTelegraphStep = 0.02f;
constexpr float kBlinkSeconds = 0.25f;
const Vec3 kBlindStart{0, 0, 1.15f};
const Vec3 kRopeStart{0, 2, 5};

bool isOneOf(BossSpellKind kind, std::initializer_list<BossSpellKind> kinds) {
    return std::ranges::find(kinds, kind) != kinds.end();
}

bool marksTarget(BossSpellKind kind) {
    return isOneOf(kind, {PlazmaBall, RockDown, TargetAReanSplashTime});
}

/// The others stay on the boss and move with it.
bool isLeftInTheWorld(BossSpellKind kind) {
    // TargetAReanSplashTime marks the target with its telegraph and yet stays on the boss.
    return !isOneOf(kind, {RushAttack, Scream, MultiShoot, Breath, AreaSlowSplash, AReaaSlowhTime, SinkHoll,
                           TargetAReanSplashTime});
}

void collectHidden(Object& object, List<Ref<Object>>& hidden) {
    // activeSelf is the object's own switch, so a child that is only hidden through its parent is
    // not listed.
    if (!object.activeSelf()) hidden.push_back(object);
    for (Object* child : object.childList()) collectHidden(*child, hidden);
}

}  // namespace

HW_COMPONENT(BossSpells);

void BossSpells::describe(Fields& fields) {
    UnitSpellAbstract::describe(fields);
    HW_FIELDS(Display, Origin, Change, Kind, SkillActionWait, WaitSecond, warningSound, effectSound);
}

void BossSpells::InitSpell(Ref<DefenceUnit> SettingUnit) {
    // The offset and the hidden parts are taken once, before a cast moves the spell into the world
    // or switches its parts on.
    if (!Units) {
        bindWithRange(SettingUnit);
        LocalPos = transform().localPosition();
        LocalRot = transform().localEulerAngles();
        collectHidden(object(), hiddenAtRest_);
    }
    // ColorChange sets the display's world position on its own, so it must not ride along with the
    // boss.
    Display->setParent(nullptr);
}

SkillCommanResult BossSpells::SkillCheck(const UnitStateWithSpell& CurrentState) {
    Debug::Trace(fmt::format("{}", CurrentState.Distance));
    Reason = SkillCommanResult::Others;
    // A wrong state leaves a running action alone and Reason at Others; a target out of range
    // still ends the pending action.
    if (!MyState.contains(CurrentState.State)) return SkillCommanResult::MissMatchState;
    stop(Actionhandle);
    // A distance equal to SmartDistanc is still in reach.
    if (!CurrentState.Target || CurrentState.Distance > SmartDistanc) return Reason = SkillCommanResult::Distance;
    restart(Colorhandle, ColorChange(marksTarget(Kind) ? targetOrBoss() : Ref<Object>(Units->object())));
    return Reason = SkillCommanResult::Sucess;
}

void BossSpells::NetotworkChanage() {
    // Shows the telegraph on the boss without any of the checks in SkillCheck.
    restart(Colorhandle, ColorChange(Units->object()));
}

Ref<Object> BossSpells::targetOrBoss() const {
    return Units->CurrentTarget ? Units->CurrentTarget : Ref<Object>(Units->object());
}

Routine BossSpells::ColorChange(Ref<Transform> pos) {
    Display->setActive(true);
    if (warningSound) hub().getSpellFX(warningSound.name());
    bool showsOrigin = false;
    for (float Times = 0, Tick = 0; Times < WaitSecond; co_await seconds(kTelegraphStep)) {
        paintTelegraph(*Display, showsOrigin ? Origin : Change);
        // Thirteen steps of 0.02 are needed to pass 0.25, so a colour lasts about 0.26 seconds.
        if (Tick >= kBlinkSeconds) {
            Tick = 0;
            showsOrigin = !showsOrigin;
        }
        Tick += kTelegraphStep;
        Times += kTelegraphStep;
        // Read anew each step, so the display follows a moving target; without one it falls back
        // to the boss.
        Display->setPosition(pos ? pos->position() : Units->position());
        Display->setYaw(yawOf(Units->transform().forward()));
    }
    Display->setActive(false);
}

void BossSpells::SkillAction() {
    // Placed before the wait, so the spell stays where the boss stood when the action began.
    if (isLeftInTheWorld(Kind)) placeLoose(object(), Units->object(), LocalPos, LocalRot);
    restart(Actionhandle, SkillAct());
}

Routine BossSpells::SkillAct() {
    co_await seconds(SkillActionWait);
    if (effectSound) hub().getSpellFX(effectSound.name());
    perform();
}

void BossSpells::perform() {
    using K = BossSpellKind;
    // The kinds listed keep the spell's own object as it is; the others show it before their
    // effect starts.
    if (!isOneOf(Kind, {DirectHommingShoot, AreaStunAttack, PlazmaBall, K::RockDown, K::Blooding, K::SpiderWeb,
                        PoisonParabola})) {
        // These two are placed again after the wait, from fixed starts in place of the recorded
        // offset.
        if (Kind == Blind) placeLoose(object(), Units->object(), kBlindStart);
        if (Kind == RopeShoot) placeLoose(object(), Units->object(), kRopeStart);
        show();
    }
    switch (Kind) {
        case K::DirectHommingShoot:
        case K::WarmSkill: return;
        case K::AreaSplash: return strikeAll(areaCenter());
        case K::AReanSplashTime: return startEffect(AReanSplashTime(Units->object()));
        case K::RushAttack: return startEffect(RushAttack());
        case K::AreaStunAttack: return stunAll();
        case K::Blind:
        case K::RopeShoot: return startEffect(sweep());
        case K::Scream: return scareHeroes();
        case K::MultiShoot: return showNextShot();
        case K::PlazmaBall: return scatterBalls();
        // The target's place is read now, after the wait, not when the telegraph began.
        case K::RockDown: return startEffect(RockDown(targetOrBoss()->position()));
        case K::Blooding: return startEffect(Blooding());
        case K::Tornado: return startEffect(Tornaod());
        case K::AreaSlowSplash: return slowAll(position(), 0.5f);
        case K::AReaaSlowhTime: return startEffect(AreaSlowTime());
        case K::SpiderWeb: return startEffect(SpiderWeb());
        case K::PoisonParabola: return startEffect(PARABOLLA());
        case K::SinkHoll: return startEffect(SkinkHoll());
        case K::TargetAReanSplashTime: return startEffect(AReanSplashTime(Units->CurrentTarget));
        case K::Breath:
            for (const Ref<Object>& jet : object().children()) jet->setActive(true);
            return;
    }
}

void BossSpells::DestroySpell() {
    // The routines stop first, so that none can switch something on after the hiding below.
    for (const RoutineHandle handle : {Actionhandle, Colorhandle, SkillActiveHnadler}) stop(handle);
    // A stopped ColorChange never reaches the line that hides its display.
    if (Display) Display->setActive(false);
    // Puts back the state InitSpell found, so hidden parts that a cast switched on are off again.
    for (const Ref<Object>& part : hiddenAtRest_) part->setActive(false);
}

}  // namespace hw
