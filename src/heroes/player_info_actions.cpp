// What all jobs share of the general attack and the move skill.

#include "core/gamemanger.hpp"
#include "heroes/hero_rules.hpp"
#include "heroes/player_info.hpp"
#include "lobby/refusals.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {
namespace {

constexpr float kMoveSkillSeconds = 1;
constexpr float kMoveCooldown = 15;
constexpr float kMoveCooldownStep = 0.1f;

}  // namespace

// AttackBool is the latch that keeps steps from overlapping. It stays set until the clip event, a
// finished cast or the move skill clears it.
void PlayerInfo::GeneralAnims() {
    if (isDeath || AttackBool || !SkillAble()) return;
    AttackBool = true;
    animator->setLayerWeight(kAttackLayer, kAttackLayerWeight);
    restart(NetworkGeneral, Generals());
}

Routine PlayerInfo::announceStep() {
    if (!isOnline()) co_return;
    // The step travels as an offset from the combo skill's own cue, and Combo starts at 1, so the
    // two never share a number. Combo must still hold the step being announced here.
    Realtime->PlayerSendRotation(transform().eulerAngles(), HeroCue::kComboSkill + Combo);
    co_await seconds(Realtime->RatencyValue);
}

void PlayerInfo::playStep() {
    AniMatorManager(std::to_string(Combo));
    ComboTimes = 0;
}

void PlayerInfo::advanceCombo() {
    // Runs from 1 to kAttackSteps and wraps: with three steps, 1 gives 2, 2 gives 3 and 3 gives 1.
    Combo = Combo % kAttackSteps + 1;
}

void PlayerInfo::GeneralEnd() {
    // The latch has to fall first, or GeneralAnims would turn the resumed attack away.
    cutAttack();
    resumeHeldAttack();
}

void PlayerInfo::cutAttack() {
    AttackBool = false;
    animator->setLayerWeight(kAttackLayer, 0);
}

void PlayerInfo::resumeHeldAttack() {
    if (Attacks_General) GeneralAnims();
}

void PlayerInfo::ComboStackPlus() {
    ComboStack = std::min(ComboStack + 1, ComboStackMax);
    GM->CameraShake();
    if (ComboStack == ComboStackMax) GM->uIManager->BUTTON_COMSKILL->setActive(true);
    playerDetail.MPVALUE = std::min(playerDetail.MPVALUE + IncreaseMana_Attack, OriginalMP);
    for (int i = 0; i < std::min(ComboStack, GM->ComboStackImage.count()); ++i)
        GM->ComboStackImage[i]->object().setActive(true);
    SetItemEffect(ITEMSEST::ButcherSet, 1);
}

// The move skill

std::string PlayerInfo::whyNoMoveSkill() const {
    // The fill of the cool-down image is itself the state of the recharge; no separate timer is
    // consulted. An empty text means that the move is allowed.
    return GM->MoveingCoolTime->fill() >= 1 && AbleMove() ? std::string() : term("COOL_DONTMOVE");
}

bool PlayerInfo::mayUseMoveSkill() {
    if (isDeath) return false;
    return !refuses(whyNoMoveSkill());
}

void PlayerInfo::tumble() {
    GM->getGeneral("DUMBLE" + std::to_string(GM->attriBute.Gender));
    sendCue(HeroCue::kTumble);
    AniMatorManager("MOVESKILL");
}

void PlayerInfo::startMoveCooldown() {
    // Must precede showCastable, which reads this fill through whyNoMoveSkill.
    GM->MoveingCoolTime->setFill(0);
    showCastable();  // greyed from this frame on, not from the next tick
    AttackBool = false;
    restart(MovingHandler, MovingSkill(kMoveSkillSeconds));
}

Routine PlayerInfo::MovingSkill(float Delay) {
    co_await seconds(Delay);
    endMoveSkill();
    // The first second has already passed, so the first round shows 1.1 of 15 seconds, a fill of
    // about 0.07. The loop ends only once elapsed has reached 15, which leaves the fill at 1 or
    // more, as whyNoMoveSkill demands.
    for (float elapsed = Delay; elapsed < kMoveCooldown; co_await seconds(kMoveCooldownStep)) {
        elapsed += kMoveCooldownStep;
        GM->MoveingCoolText->setText(formatFixed(kMoveCooldown - elapsed, 0));
        GM->MoveingCoolTime->setFill(elapsed / kMoveCooldown);
    }
    GM->MoveingCoolText->setText("");
    showCastable();
}

}  // namespace hw
