/*
 * Runs a townsperson as a routine that starts when the object is enabled and wakes every kTick
 * seconds. Near the hero it borrows a speech bubble from StoryScene, says a random line and turns
 * to face the hero. If it has a function, it also reports on each tick whether the hero is close
 * enough to trade.
 */
#include "town/npc.hpp"

#include "core/gamemanger.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "town/story_scene.hpp"

namespace hw {
namespace {

constexpr float kTick = 0.02f;
constexpr float kSecondsPerLetter = 0.15f;
// Compared with squared lengths, which spares a root: 50 is a distance of about 7.1, and 30 about
// 5.5.
constexpr float kSquaredTalkRange = 50;
constexpr float kSquaredTradeRange = 30;

}  // namespace

HW_COMPONENT(NPC);

void NPC::describe(Fields& fields) {
    HW_FIELDS(kind, Nothing, FixedY, function);
}

void NPC::onEnable() {
    if (!story) story = StoryScene::stroty;
    if (!_Anims) _Anims = get<Animator>();
    // The name stands at its feet, where a hero who comes to talk stands too.
    if (const Ref<Object> title = object().find("Title")) title->get<WorldAnchor>()->keepsClearOf = hub().Player;
    Handler = run(talk());
}

Routine NPC::talk() {
    Ref<Object> bubble;
    float Times = 0;
    for (float Tics = kTick;; Tics += kTick) {
        const Vec3 hero = hub().Player->position();
        const float squaredDistance = squaredLength(hero - position());
        // True on the first pass, as 0.02 > 0. Without a bubble neither timer is reset, so the
        // next tick tries again.
        if (Tics > Times) {
            // Hiding the bubble gives it back to the pool, so getMessage can lend it out again at
            // once.
            if (bubble) bubble->setActive(false);
            bubble = squaredDistance < kSquaredTalkRange ? story->getMessage() : nullptr;
            if (bubble) {
                bubble->get<WorldAnchor>()->keepsClearOf = hub().Player;  // the hero may stand behind
                Times = sayLine(*bubble);
                Tics = 0;
            }
        }
        if (bubble) {
            bubble->setPosition(position() + kUp * FixedY);
            transform().setYaw(GetAngle(position(), hero));
        }
        if (function) squaredDistance < kSquaredTradeRange ? story->onNPCChat(kind) : story->offNPCChat(kind);
        co_await seconds(kTick);
    }
}

float NPC::sayLine(Object& bubble) {
    const std::string line = term(Nothing[dice().range(0, Nothing.count())]);
    _Anims->setTrigger(fmt::format("Talk{}", dice().range(1, 4)));
    bubble.setActive(true);
    bubble.child(0)->get<Text>()->setText(line);
    // Timed by the translated text: 20 UTF-16 units stay for 3 seconds.
    return static_cast<float>(utf16Length(line)) * kSecondsPerLetter;
}

}  // namespace hw
