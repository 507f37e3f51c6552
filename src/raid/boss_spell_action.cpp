/*
 * Runs one boss skill from its warning to the start of the boss's clip. Setting() shows the
 * telegraph and starts a routine that blinks it between two colours; at the end the displays are
 * hidden and the clip begins. AREABALL with MultiShoot differs: its routine switches on the shots
 * itself and starts no clip. One of the two init() calls must come first, since the casting boss
 * is used without further checks.
 */
#include "raid/boss_spell_action.hpp"

#include "defence/ally_boss.hpp"
#include "platform/scene/fields.hpp"
#include "raid/boss_unit.hpp"

namespace hw {

HW_COMPONENT(BossSpellAction);

void BossSpellAction::describe(Fields& fields) {
    HW_FIELDS(AnimName, Display, Displays, Origin, Change, Shoot, MultiShoot, bossSpell, Range, IncValue, WaitingTime,
              CoolTime, effectSound);
}

void BossSpellAction::init(BossUnit& bossUnit) {
    boss = bossUnit;
}

void BossSpellAction::init(AllyBoss& bossUnit) {
    Allyboss = bossUnit;
}

void BossSpellAction::Setting() {
    if (bossSpell == BossSpell::SHOOT) return startClip();
    if (MultiShoot && bossSpell == BossSpell::AREABALL) return restart(handle, MulitShootColorChange());
    if (!MultiShoot) Display->setActive(true);
    const Vec3 center = boss ? boss->position() : Allyboss->position();
    for (int k = 0; MultiShoot && k < Displays.count(); ++k) {
        // Off the boss, the markers stay where they are put when he moves.
        Displays[k]->setParent(nullptr);
        Displays[k]->setPosition(withY(ringPlace(center, k), Displays[k]->position().y));
        Displays[k]->setActive(true);
    }
    restart(handle, ColorChange());
}

void BossSpellAction::Stun() {
    // The clip is started at the end of ColorChange, so stopping that routine also cancels the
    // clip.
    stop(handle);
    hideDisplays();
}

Routine BossSpellAction::ColorChange() {
    constexpr float kBlink = 0.5f;
    bool showsOrigin = false;
    // With a WaitingTime of 2 it paints at 0, 0.5 and 1, and the clip starts at 1.5, half a second
    // early.
    for (float t = 0; t < WaitingTime - kBlink; t += kBlink) {
        paint(std::exchange(showsOrigin, !showsOrigin) ? Origin : Change);
        co_await seconds(kBlink);
    }
    hideDisplays();
    if (boss && !MultiShoot && bossSpell == BossSpell::BLOODING) boss->Blooding();
    startClip();
}

Routine BossSpellAction::MulitShootColorChange() {
    constexpr float kBlink = 0.25f;
    constexpr int kBlinksPerShot = 4;
    constexpr int kMostShots = 6;
    Displays[0]->setActive(true);
    // With a WaitingTime of 6 there are 24 blinks; each fourth one fires, at 0.75, 1.75 and so on
    // up to 5.75 seconds.
    for (int blinks = 0, shots = 0; static_cast<float>(blinks) * kBlink < WaitingTime; co_await seconds(kBlink)) {
        if (++blinks % kBlinksPerShot == 0) {
            Shoot[shots]->setActive(true);
            Displays[shots]->setActive(false);
            if (++shots != kMostShots) Displays[shots]->setActive(true);
        }
        paint(blinks % 2 == 1 ? Origin : Change);
    }
    hideDisplays();
}

void BossSpellAction::paint(Color color) {
    if (Display) paintTelegraph(*Display, color);
    for (const Ref<Transform>& display : Displays) paintTelegraph(*display, color);
}

void BossSpellAction::hideDisplays() {
    if (Display) Display->setActive(false);
    for (const Ref<Transform>& display : Displays) display->setActive(false);
}

void BossSpellAction::startClip() {
    boss ? boss->SkillAnimStart(AnimName) : Allyboss->SkillAnimStart(AnimName);
}

}  // namespace hw
