/*
 * Checks how animation states start, give way and send their events. Each test builds an object
 * from JSON with a controller and a Striker, sets triggers, flags or clips, and lets the world
 * run. Striker writes each event it gets into one string, so a single comparison covers number and
 * order. Triggers are only taken up when a frame runs, so every check comes after some frames.
 */
#include "platform/animation/animator.hpp"

#include "platform/animation/clip_animator.hpp"
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

/// Writes down the events that it receives.
class Striker : public Component {
public:
    // Makes the methods callable by name. The controllers refer to them as "Attacks" or "Mark(3)".
    void describe(Fields& fields) override { HW_OPERATIONS(Attacks, Mark, Vanish, Flinch); }

    // Marks add their number and blows an A, so "123AAA" means three marks in order and then three
    // blows.
    std::string heard;

private:
    void Attacks() { heard += 'A'; }
    void Mark(int number) { heard += std::to_string(number); }
    // Switches off its own object in the middle of sending events, to see that the sender copes.
    void Vanish() { object().setActive(false); }
    void Flinch() { get<ClipAnimator>()->crossFade(0); }
};
HW_COMPONENT(Striker);

class Animation : public WorldTest {
protected:
    // The controller is pasted in as raw JSON: a quoted name, a list of clips or an object with
    // states. Each call makes a new unit, so what was heard starts empty again.
    void build(std::string_view component, std::string_view controller) {
        unit = buildObject(
            fmt::format(R"({{"Striker": {{}}, "{}": {{"controller": {}}}, "children": [{{"name": "Lid"}}]}})",
                        component, controller));
        // A test uses only the handle that belongs to the component it asked for.
        animator = unit->get<Animator>();
        clips = unit->get<ClipAnimator>();
    }
    std::string heard() const { return unit->get<Striker>()->heard; }
    // The frame after the trigger lets the animator act on it, so the returned name is the state
    // it chose.
    std::string_view stateAfter(std::string_view trigger) const {
        animator->setTrigger(trigger);
        runFrames();
        return animator->stateName();
    }

    Ref<Object> unit;
    Ref<Animator> animator;
    Ref<ClipAnimator> clips;
};

TEST_F(Animation, BlowLandsHalfWayAndTheRestingStateReturns) {
    build("Animator", R"({"base": "fighter", "states": {"Attack": {"length": 1.2}}})");
    animator->setBool("Run", true);
    // A trigger that no state knows must be ignored without disturbing the next one.
    animator->setTrigger("NoSuchTrigger");
    animator->setTrigger("Attack");
    // The blow falls at half of 1.2 seconds, so it is still silent at 0.55 and heard by 0.65.
    runSeconds(0.55f);
    EXPECT_EQ(heard(), "");
    runSeconds(0.1f);
    EXPECT_EQ(heard(), "A");
    runSeconds(2);
    EXPECT_EQ(heard(), "A");
    EXPECT_EQ(animator->stateName(), "Run");
    animator->setBool("Run", false);
    runFrames();
    EXPECT_EQ(animator->stateName(), "Idle");
}

TEST_F(Animation, LongFrameCallsEachEventOnceInOrder) {
    // Events are timed in percent or seconds and written out of order on purpose: 0, 0.1 s and
    // 100% of 0.2 s must give 1, 2, 3. The raw string needs its own delimiter because "Mark(3)"
    // contains the characters that would end a plain one.
    build("Animator", R"json({"states": {"Idle": {},
        "Once": {"length": 0.2, "events": {"100%": "Mark(3)", "0": "Mark(1)", "0.1": "Mark(2)"}},
        "Loop": {"length": 0.3, "loop": true, "blow": "Attacks"}}})json");
    // One frame now covers about a second, so several events fall due in it. The loop of 0.3
    // seconds strikes at 0.15, 0.45 and 0.75.
    Time::setScale(60);
    stateAfter("Once");
    runFrames(2);
    EXPECT_EQ(heard(), "123");
    stateAfter("Loop");
    EXPECT_EQ(heard(), "123AAA");
}

TEST_F(Animation, TriggersWaitForAHigherStateAndForTheirOwnBlow) {
    build("Animator", R"("fighter")");
    stateAfter("Attack");
    // Hit ranks below Attack, so its trigger waits until the attack is over.
    EXPECT_EQ(stateAfter("Hit"), "Attack");
    EXPECT_TRUE(runUntil([&] { return animator->stateName() == "Hit"; }, 1.1f));
    // Attack is asked for on every frame, but starts over only after its blow has landed. If each
    // request restarted it, no further blow would come. The first attack gave one A, these frames
    // give two.
    for (int frame = 0; frame < 70; ++frame) stateAfter("Attack");
    EXPECT_EQ(heard(), "AAA");
}

TEST_F(Animation, DeathInterruptsTheBlowAndHoldsUntilReleased) {
    build("Animator", R"("fighter")");
    stateAfter("Attack");
    stateAfter("Idle");  // waits for the attack, and must not raise the dead
    EXPECT_EQ(stateAfter("Dead"), "Death");
    // A trigger given to the dead must not be kept. Had it been, the attack would strike in the
    // second after the release.
    stateAfter("Attack");
    runSeconds(3);
    EXPECT_EQ(animator->stateName(), "Death");
    EXPECT_EQ(stateAfter("Idle"), "Idle");
    runSeconds(1);

    stateAfter("Attack");
    stateAfter("Idle");
    // The flag holds Death as long as it is set. The Idle trigger given just before cannot end it;
    // only clearing the flag does.
    animator->setBool("Death", true);
    runSeconds(3);
    EXPECT_EQ(animator->stateName(), "Death");
    animator->setBool("Death", false);
    runFrames();
    EXPECT_EQ(animator->stateName(), "Idle");
    // Both attacks were cut short before their blow.
    EXPECT_EQ(heard(), "");
}

TEST_F(Animation, DisablingHoldsAndReactivationResets) {
    build("Animator", R"("fighter")");
    animator->setBool("Run", true);
    stateAfter("Attack");
    animator->setEnabled(false);
    runSeconds(2);
    EXPECT_EQ(animator->stateName(), "Attack");
    // Reactivation drops the running attack, the Dead trigger set while inactive and the Run flag,
    // so the state is Idle and not Run.
    unit->setActive(false);
    animator->setEnabled(true);
    animator->setTrigger("Dead");
    unit->setActive(true);
    runSeconds(1);
    EXPECT_EQ(animator->stateName(), "Idle");
    EXPECT_EQ(heard(), "");
}

TEST_F(Animation, EventThatEndsTheClipSilencesTheRest) {
    // Makes both events fall due in the same frame, so the second is next in line when the first
    // ends the clip.
    Time::setScale(60);
    build("Animator", R"({"states": {"Idle": {}, "Go": {"events": {"10%": "Vanish", "20%": "Attacks"}}}})");
    stateAfter("Go");
    EXPECT_FALSE(unit->activeSelf());
    EXPECT_EQ(heard(), "");

    build("ClipAnimator", R"(["idle", {"events": {"10%": "Flinch", "20%": "Attacks"}}])");
    // Flinch changes back to clip 0, and the Attacks still due belongs to the clip just left.
    clips->crossFade(1);
    runFrames(3);
    EXPECT_EQ(clips->currentClip(), 0);
    EXPECT_EQ(heard(), "");
}

TEST_F(Animation, SecondLayerStrikesOnlyWhileItHasWeight) {
    build(
        "Animator",
        R"({"base": "walker", "states": {"2": {"blow": "Attacks"}}, "layer": {"1": {"blow": "Attacks"}, "2": {"blow": "Attacks"}}})");
    animator->setBool("Run", true);
    animator->setLayerWeight(1, 0.4f);
    // State "1" exists for the second layer here, so the first layer goes on running.
    EXPECT_EQ(stateAfter("1"), "Run");
    runSeconds(1.2f);
    EXPECT_EQ(heard(), "A");

    stateAfter("1");
    // Weight zero ends the layer's attack at once, and giving the weight back must not revive it.
    animator->setLayerWeight(1, 0);
    animator->setLayerWeight(1, 0.4f);
    runSeconds(1.2f);
    EXPECT_EQ(heard(), "A") << "a cut attack must not land later";

    // State "2" strikes in both layers, but the two blows count as one.
    stateAfter("2");
    runSeconds(1.2f);
    EXPECT_EQ(heard(), "AA") << "a state of both layers strikes once";
}

TEST_F(Animation, StatesMoveTheRootAndDriveObjects) {
    // The child's keys run from start to end: hidden until half way, and raised by 2 over the
    // whole length.
    build("Animator", R"({"states": {"Idle": {}, "Roll": {"length": 0.51, "move": [0, 0, 4],
        "objects": {"Lid": {"active": {"0": false, "50%": true}, "position": {"0": 0, "100%": [0, 2, 0]}}}}}})");
    unit->setYaw(90);
    stateAfter("Roll");
    EXPECT_FALSE(unit->find("Lid")->activeSelf());
    // Runs well past the 0.51 seconds, so the move has to stop at exactly 4 units and the child
    // has to keep its last values.
    runSeconds(1);
    EXPECT_TRUE(unit->find("Lid")->activeSelf());
    EXPECT_EQ(unit->find("Lid")->localPosition(), Vec3(0, 2, 0));
    // The move is given in the unit's own axes. Turned by 90 degrees, 4 forward becomes 4 along x.
    EXPECT_LT(distance(unit->position(), Vec3(4, 0, 0)), 1e-3f);
}

TEST_F(Animation, ClipAnimatorReplaysOnlyAFinishedClip) {
    build("ClipAnimator", R"("swarm")");
    EXPECT_EQ(clips->length(3), 1);
    // Asking again while the clip plays changes nothing; once it has finished, it starts anew.
    // That gives two blows in 100 frames.
    for (int frame = 0; frame < 100; ++frame) {
        clips->crossFade(2);
        runFrames();
    }
    EXPECT_EQ(heard(), "AA");

    // Lets the running clip end first, so that the next crossFade really starts one, which is then
    // paused before its blow.
    runSeconds(2);
    clips->crossFade(2);
    clips->pause();
    runSeconds(2);
    EXPECT_EQ(heard(), "AA");
    // Asking for the paused clip sets it going again, and it strikes once.
    clips->crossFade(2);
    runSeconds(2);
    EXPECT_EQ(heard(), "AAA");

    unit->setActive(false);
    // Unlike an animator's trigger, a clip chosen while inactive is kept.
    clips->crossFade(1);
    unit->setActive(true);
    EXPECT_EQ(clips->currentClip(), 1);
}

TEST_F(Animation, ATriggerIsALatchAndDiesWithAReset) {
    build("Animator", R"json({"states": {"Idle": {},
        "Once": {"length": 0.2, "events": {"0": "Mark(1)"}},
        "Loop": {"length": 0.3, "loop": true, "blow": "Attacks"}}})json");
    animator->setTrigger("Once");
    animator->setTrigger("Once");
    runSeconds(1);
    EXPECT_EQ(heard(), "1") << "set twice, it plays once";

    // Asking for the loop that plays does not start it again, or its blow would never come.
    stateAfter("Loop");
    for (int frame = 0; frame < 12; ++frame) stateAfter("Loop");
    EXPECT_EQ(heard(), "1A");

    // No frame runs between the trigger and the switch, so the trigger is still waiting when the
    // reset drops it.
    animator->setTrigger("Once");
    unit->setActive(false);
    unit->setActive(true);
    runSeconds(1);
    EXPECT_EQ(animator->stateName(), "Idle");
    EXPECT_EQ(heard(), "1A");
}

TEST_F(Animation, ASecondLayerWithoutWeightAndABackwardSpeedStrikeNothing) {
    build("Animator", R"({"base": "walker", "layer": {"1": {"blow": "Attacks"}}})");
    // The second layer was given no weight, so its state strikes nothing.
    stateAfter("1");
    runSeconds(1.2f);
    EXPECT_EQ(heard(), "");

    build("Animator", R"("fighter")");
    // Time cannot run back past the start: the phase stays at 0, and the attack neither strikes
    // nor ends.
    animator->speed = -1;
    stateAfter("Attack");
    runSeconds(2);
    EXPECT_EQ(animator->stateName(), "Attack");
    EXPECT_EQ(animator->phase(), 0);
    EXPECT_EQ(heard(), "");
}

TEST_F(Animation, ReactivationEndsAClipAnimatorsPause) {
    build("ClipAnimator", R"([{"length": 1, "blow": "Attacks"}])");
    clips->pause();
    runSeconds(2);
    EXPECT_EQ(heard(), "");
    unit->setActive(false);
    unit->setActive(true);
    // No crossFade is needed. The first clip plays by itself after reactivation and strikes at
    // half a second.
    runSeconds(1);
    EXPECT_EQ(heard(), "A");
}

TEST_F(Animation, CopySendsEventsToItsOwnReceiver) {
    // The receiver is given as a path to the parent, which has to lead to the copy's own parent
    // once the object is copied.
    const auto original = buildObject(
        R"({"Striker": {}, "children": [{"ClipAnimator": {"controller": "swarm", "eventReceiver": ".."}}]})");
    unit = instantiate(original);
    unit->getInChildren<ClipAnimator>()->crossFade(2);
    runSeconds(1);
    EXPECT_EQ(heard(), "A");
    EXPECT_EQ(original->get<Striker>()->heard, "");
}

TEST_F(Animation, WrongControllersAreRejectedWhenLoaded) {
    // Each controller is paired with a word that the error has to contain, so that its writer can
    // find the mistake. A time in seconds, for example, needs a length, while one in percent does
    // not.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"blow": "Atacks"}])", "Atacks"},
        {R"([{"lenght": 1}])", "lenght"},
        {R"([{"length": 1, "events": {"1.5": "Attacks"}}])", "outside"},
        {R"([{"events": {"0.5": "Attacks"}}])", "length"},
        {R"([{"next": "Nowhere"}])", "unknown state"},
        {R"([{"objects": {"Door": {"active": {"0": true}}}}])", "Door"},
        {R"("nobody")", "nobody"},
    };
    for (const auto& [controller, mention] : cases) {
        try {
            build("Animator", controller);
            // Reached only if the faulty controller was accepted.
            ADD_FAILURE() << controller;
        } catch (const DataError& error) {
            EXPECT_TRUE(std::string_view(error.what()).find(mention) != std::string_view::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace hw
