// The hero's start-up, and the routine that keeps its HP and MP and their bars.

#include "heroes/player_info.hpp"

#include "backend/network_manager.hpp"
#include "core/gamemanger.hpp"
#include "heroes/hero_rules.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/image.hpp"
#include "realtime/realtime_arena.hpp"

namespace hw {
namespace {

constexpr float kRecoverStep = 0.04f;
constexpr int kRecoverStepsPerSecond = 25;
constexpr float kComboMemory = 2;  // seconds
constexpr float kLowHealth = 0.2f;

/// The bar behind a gauge, which follows a loss ever faster.
struct TrailingBar {
    // Sets how soon the trail lands: at 0.025 a call the pace reaches 1 after about 40 calls, some
    // 1.6 seconds of Recover's steps.
    float acceleration;
    float pace = 0;

    // With the trail at 1, the bar at 0.5 and an acceleration of 0.025, the first call moves the
    // trail to 0.9875 and the second, at pace 0.05, to about 0.963. A further loss on the way
    // keeps the pace already reached; it drops to 0 once the trail has caught up.
    void follow(Image& trail, const Image& bar) {
        if (trail.fill() > bar.fill()) {
            pace += acceleration;
            trail.setFill(pace < 1 ? lerp(trail.fill(), bar.fill(), pace) : bar.fill());
        } else {
            pace = 0;
            trail.setFill(bar.fill());
        }
    }
};

}  // namespace

void PlayerInfo::describe(Fields& fields) {
    HW_FIELDS(ComboStackMax, Range, IncreaseMana_Attack, IncreaseMana, LevelupParticle, agent);
    HW_OPERATIONS(GeneralAttack, GeneralEnd, SkillPlay, AutoSkillMethod, MoveSkill);
}

void PlayerInfo::awake() {
    world().system<Scenes>().keepAcrossScenes(object());
    animator = get<Animator>();
    Origin_IncMana = IncreaseMana;
    Origin_IncManaAttack = IncreaseMana_Attack;
}

void PlayerInfo::CharacterInit() {
    isDeath = false;
    // The link to the damage canvas doubles as the sign of an earlier start: takeLinks sets it, so
    // a later call goes to revive instead.
    if (damage) return revive();

    object().setActive(true);
    takeLinks();
    MAX_EXP = experienceForLevel(Level);
    AdjustAblitiy();
    agent->setEnabled(true);
    // Hides the frames of surplus lights, those from index 6 up for a maximum of 6. ComboStackPlus
    // stops at ComboStackMax, so it never lights them.
    for (int i = ComboStackMax; i < GM->ComboStackImage.count(); ++i)
        GM->ComboStackImage[i]->object().parent()->setActive(false);
    startStandingRoutines();
    showExperience();
}

void PlayerInfo::takeLinks() {
    GM = Gamemanger::gamemanger;
    Realtime = gateway().realtimeArena;
    damage = GM->DamageCanvas;
    BarHP = GM->PlayerHP;
    BarMP = GM->PlayerMP;
    BarHPBackGround = GM->PlayerBackgroundHP;
    BarMPBackGround = GM->PlayerBackgroundMP;
}

void PlayerInfo::startStandingRoutines() {
    restart(RecoverHandler, Recover());
    restart(CoolTimeHandler, SkillCoolTime());
    restart(SeteffectTimer, SettConfrim());
}

void PlayerInfo::AniMatorManager(std::string_view Anims) {
    animator->setTrigger(Anims);
}

bool PlayerInfo::isOnline() const {
    return Realtime && Realtime->Connect;
}

void PlayerInfo::sendCue(int cue) {
    if (isOnline()) Realtime->SendSpellAnimation(cue);
}

Routine PlayerInfo::Recover() {
    TrailingBar healthTrail{0.025f}, manaTrail{0.02f};
    for (int step = 1;; ++step) {
        ComboTimes += kRecoverStep;
        ContentTime += kRecoverStep;  // by hand or automatic alike
        // Twenty-five steps of 0.04 seconds make one second. The count goes back to 0 because the
        // loop then raises it to 1.
        if (step == kRecoverStepsPerSecond) {
            step = 0;
            regenerate();
        }
        // playStep zeroes ComboTimes, so a pause of more than two seconds starts the combo afresh,
        // unless the button is held.
        if (ComboTimes > kComboMemory && !Attacks_General) Combo = 1;

        BarHP->setFill(getHP());
        // A maximum of 0 shows a full bar instead of dividing by zero.
        BarMP->setFill(OriginalMP > 0 ? playerDetail.MPVALUE / OriginalMP : 1);
        GM->BatteryImage->setFill(device().batteryLevel());
        // The trails read the fills set just above, so they must follow the bars.
        healthTrail.follow(*BarHPBackGround, *BarHP);
        manaTrail.follow(*BarMPBackGround, *BarMP);
        if (BarHP->fill() < kLowHealth && RecoverHP) SetItemEffect(ITEMSEST::ButcherSet, 0);
        co_await seconds(kRecoverStep);
    }
}

void PlayerInfo::regenerate() {
    playerDetail.MPVALUE = std::min(playerDetail.MPVALUE + IncreaseMana, OriginalMP);
    gainHealth(SecondHealth);
    if (isOnline()) Realtime->sendMyHP(BarHP->fill());
}

}  // namespace hw
