// The hero's death, the countdown and its revival.

#include "arena/infinity_room.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/fps_display.hpp"
#include "core/gamemanger.hpp"
#include "core/show_damage.hpp"
#include "heroes/player_info.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"
#include "realtime/realtime_pvp.hpp"

namespace hw {
namespace {

constexpr float kCorpseSeconds = 2;
constexpr int kCountdownTicks = 5;
// Waves keep the hero away longer: five ticks of 2 seconds make 10, against 5 elsewhere, each
// after the 2 seconds of the corpse.
constexpr float kWaveTickSeconds = 2;
constexpr float kTickSeconds = 1;
constexpr float kSafeSeconds = 3;

}  // namespace

// Entry point of death, reached from loseHealth. In raids and story mode the hero only stops: fall
// is skipped, so isDeath stays false and no countdown starts here.
void PlayerInfo::ResetObject() {
    if (isDeath) return;
    damage->Request_Blood(raised(position(), 1));
    if (GM->CurrentContent != Content::Raid && GM->CurrentContent != Content::StoryMode) fall();
    // Runs after fall has started the countdown. DeathHandler is therefore left out of the list in
    // stopLiving; adding it would cancel the revival.
    stopLiving();
}

void PlayerInfo::fall() {
    const Content content = GM->CurrentContent;
    if (content == Content::Hunt || content == Content::PVP) sendCue(HeroCue::kDeath);
    if (RealtimePVP::isInArena()) Realtime->Pvp_controll->noteDeath(RealtimePVP::Side::Hero);
    AniMatorManager("DEATH");
    isDeath = true;
    // Tested before a life is taken. With 2 lives left, a death leaves 1 and the hero returns; the
    // next leaves 0, and its countdown ends the hunt. A death at 0 starts no countdown.
    if (isLastHuntLife()) return;
    if (content == Content::Hunt) --RemaindLift;
    restart(DeathHandler, DeathCorutien(content == Content::Wave ? kWaveTickSeconds : kTickSeconds));
}

bool PlayerInfo::isLastHuntLife() const {
    return GM->CurrentContent == Content::Hunt && RemaindLift < 1;
}

void PlayerInfo::stopLiving() {
    standStill();
    BarHP->setFill(0);
    BarHPBackGround->setFill(0);
    for (const RoutineHandle handle :
         {AreaHandler, RecoverHandler, Character_Handler, CoolTimeHandler, MovingHandler, movementHandle,
          LevelupHandler, SpellHandler, MezzHandler, SlowHandler, BloodingHandler, BlindHandler, SeteffectTimer,
          PotionHandle, NetworkGeneral, Movings, NuckBack})
        stop(handle);
    // Dropped without their closing effects; AdjustAblitiy resets the buffs that they would have
    // ended.
    setTimers.clear();

    // What those routines would have undone at their ends.
    cutAttack();
    dotDamage.clear();
    // SLOWICE and BLOODING clear these flags at their ends, and a slow left on would block every
    // later one.
    MezzValue[MEZZ::SLOW] = MezzValue[MEZZ::BLOOD] = false;
    GM->fPSDisplay->OffBlind();
    showLevelUp(false);
    agent->updateRotation = true;
}

Routine PlayerInfo::DeathCorutien(float retention) {
    // A run that the player enters during the countdown is not lost by this death.
    const Content diedIn = GM->CurrentContent;
    co_await seconds(kCorpseSeconds);
    // The routine goes on after the hero is switched off, since it has to switch it on again
    // below.
    object().setActive(false);
    if (GM->CurrentContent == diedIn) announceDefeat();
    for (int tick = 0; tick < kCountdownTicks; ++tick) {
        // Lights one counter per tick, so TimeCount needs at least kCountdownTicks entries.
        GM->fPSDisplay->TimeCount[tick]->setActive(true);
        co_await seconds(retention);
    }

    object().setActive(true);
    CharacterInit();
    AniMatorManager("Idle");
    sendCue(HeroCue::kIdle);
    if (GM->CurrentContent == diedIn) endRunAfterDeath();
    // Zero damage from hits and ticks for three seconds. AdjustAblitiy sets the same factor back
    // to 1, so running it in this time would end the protection early.
    ARMORBUFF = 0;
    co_await seconds(kSafeSeconds);
    ARMORBUFF = 1;
}

void PlayerInfo::announceDefeat() {
    if (isLastHuntLife()) {
        // The five seconds in this text are kCountdownTicks times kTickSeconds; change them
        // together.
        GM->toast("5초 후에 디펜스 화면으로 넘어갑니다.");
    } else if (GM->CurrentContent == Content::Infinity) {
        const std::string defeat = ChageAndLocaliz::getLangage("InfinityDefeat1");
        GM->InfinityMisson.Number->setText(defeat);
        GM->ARAM(defeat);
    }
}

void PlayerInfo::revive() {
    SkillStop();
    agent->setEnabled(true);
    AdjustAblitiy();
    startStandingRoutines();
    SkillAction = AttackBool = false;
    AreaAble = true;
    ARMORBUFF = 1;
    // Clears every control flag at once, including those of hard controls whose routines were
    // stopped by the death and never reached endControl.
    MezzValue = {};
    for (const Ref<Image>& bar : {BarHP, BarMP, BarHPBackGround, BarMPBackGround, GM->MoveingCoolTime}) bar->setFill(1);
    GM->MoveingCoolText->setText("");
    endMoveSkill();
    // Death may have cut a cast that had darkened its button but not yet begun to cool.
    for (int slot = 0; slot < Skill_Cool.count(); ++slot) {
        if (Spells[slot] && Skill_Cool[slot] <= 0) makeReady(slot);
    }
    if (GM->CurrentContent == Content::Wave && GM->AutoMode) {
        DefenceMode();
    } else {
        PlayMode();
    }
}

void PlayerInfo::endRunAfterDeath() {
    if (GM->CurrentContent == Content::Infinity) {
        if (GM->infinityRoom) GM->infinityRoom->LosePlayer();
    } else if (GM->CurrentContent == Content::PVP) {
        // In the defence arena the hero fights on.
        if (GM->PVPNAME == "AUTO") GM->PvPsaveComplete(true);
        // Second half of what fall began: noteDeath is called as the hero drops, creditDeath only
        // after the countdown.
        if (RealtimePVP::isInArena()) Realtime->Pvp_controll->creditDeath(RealtimePVP::Side::Hero);
    } else if (isLastHuntLife()) {
        GM->HuntFallComplete();
    }
}

}  // namespace hw
