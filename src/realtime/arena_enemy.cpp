/*
 * Turns the avatar into an ally on the field that can cast, aim and speak. `Setting` dresses it
 * and lists it with the hub, and `leaveField` undoes both and takes its bubble away. An aimed cast
 * holds the avatar through `AbleTrans` until the cast's time is over.
 */
#include "realtime/arena_enemy.hpp"

#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"

namespace hw {

namespace {

constexpr int kBubbleSteps = 750;
constexpr float kBubbleStepSeconds = 0.01f;

}  // namespace

HW_COMPONENT(ArenaEnemy);

void ArenaEnemy::describe(Fields& fields) {
    Avatar::describe(fields);
    HW_FIELDS(_ArenaEnemy);
}

void ArenaEnemy::Setting(const ArenaCha& hero) {
    dress(hero, _ArenaEnemy);
    hub().AllyAdd(transform());
}

void ArenaEnemy::leaveField() {
    if (Gamemanger::gamemanger) hub().RemoveAlly(transform());
    dropBubble();
    Avatar::leaveField();
}

void ArenaEnemy::AnimationPlay(int Anims) {
    Avatar::AnimationPlay(Anims);
    if (const std::optional<float> duration = beginCast(Anims)) run(SpellRaturncy(*duration));
    // The base class leaves attack steps without a heading alone, so they are played here.
    // `GENERAL` stays set until the code to stop attacking clears it.
    if (ReadySetting && isAttackStep(Anims)) {
        playStep(Anims);
        _animator->setBool("GENERAL", true);
    }
}

void ArenaEnemy::AnimationPlay(int Anims, Vec3 vector3) {
    if (turnsWith(Anims)) return Avatar::AnimationPlay(Anims, vector3);
    if (const std::optional<float> duration = beginCast(Anims)) {
        AbleTrans = false;
        SpellPos = vector3;
        run(SpellRaturncy(*duration));
    }
}

Routine ArenaEnemy::SpellRaturncy(float duration) {
    co_await seconds(duration);
    AbleTrans = true;
}

void ArenaEnemy::MessageSend(Ref<Object> Message) {
    // Ends the previous bubble and its routine first, so that only one is carried at a time.
    dropBubble();
    PreMessage = Message;
    Message->setActive(true);
    MessageHandler = run(carryBubble(Message));
}

Routine ArenaEnemy::carryBubble(Ref<Object> bubble) {
    // 750 steps of 0.01 s keep it up for at least 7.5 seconds, unless it is switched off or
    // destroyed earlier.
    for (int step = 0; step < kBubbleSteps && bubble && bubble->activeSelf(); ++step) {
        bubble->setPosition(raised(position(), kHeadHeight));
        co_await seconds(kBubbleStepSeconds);
    }
    dropBubble();
}

void ArenaEnemy::dropBubble() {
    stop(MessageHandler);
    // It is forgotten, since the pool may lend it to another avatar next.
    if (const Ref<Object> bubble = std::exchange(PreMessage, {})) bubble->setActive(false);
}

}  // namespace hw
