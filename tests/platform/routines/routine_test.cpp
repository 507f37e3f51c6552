/*
 * Checks coroutines owned by components: how long their waits take, how they nest, and what ends
 * them. Step counters show how far a routine got, and counting frames until its handle stops
 * running shows how long it took. Starting a routine runs it at once up to its first wait, and
 * many of the expected counts rest on that. A second is 60 frames. Calls delayed by name are
 * tested alongside.
 */
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

struct Worker : Component {
    int steps = 0;
    RoutineHandle handle;

    // Makes step known by name, which invokeLater("step") depends on.
    void describe(Fields& fields) override { HW_OPERATIONS(step); }
    void step() { ++steps; }

    Routine count(int times, float pause) {
        for (int i = 0; i < times; ++i) {
            // The step comes before the wait, so the first is taken as soon as the routine starts.
            step();
            co_await seconds(pause);
        }
    }
    Routine lateThenLong() {
        co_await count(10, 0.001f);
        co_await seconds(0.1f);
    }
    Routine countTwice() {
        co_await count(0, 0);
        co_await count(2, 0.1f);
        // The large amount marks that both inner routines came to their end before the caller went
        // on.
        steps += 100;
    }
    Routine afterAFrame(std::function<void()> action) {
        co_await nextFrame();
        action();
        step();
        co_await nextFrame();
        step();
    }
};

/// Starts what it is given from inside a frame, once.
struct Starter : Component {
    std::function<void()> onFirstUpdate;
    void update() override {
        // The function is emptied before it is called, so later updates find nothing to run.
        if (onFirstUpdate) std::exchange(onFirstUpdate, {})();
    }
};
HW_COMPONENT(Starter);

// The counter is held by reference and must outlive the routine.
Routine countInto(int& steps, int times, Wait wait) {
    for (int i = 0; i < times; ++i) {
        ++steps;
        co_await wait;
    }
}

struct Routines : WorldTest {
    Ref<Object> object = Object::create("worker");
    Ref<Worker> worker = object->add<Worker>();

    int framesToFinish(Routine routine) {
        const RoutineHandle handle = worker->run(std::move(routine));
        int frames = 0;
        // A routine that ends without waiting gives 0, as the handle is tested before a frame is
        // run.
        for (; Component::isRunning(handle); ++frames) runFrames();
        return frames;
    }
};

TEST_F(Routines, WaitsAddUpWithoutDriftAndTakeAtLeastAFrame) {
    // 50 waits of 0.02 s make 1 s, or 60 frames. Rounding each wait of 1.2 frames up to 2 would
    // give 100.
    EXPECT_EQ(framesToFinish(worker->count(50, 0.02f)), 60);
    EXPECT_EQ(framesToFinish(worker->count(10, 0)), 10);
    EXPECT_EQ(framesToFinish(worker->count(10, 0.01f)), 10);
    // Ten short waits leave it a frame late, and no more than a frame is taken off the long wait.
    EXPECT_EQ(framesToFinish(worker->lateThenLong()), 15);
    Time::setScale(0.5f);
    // At half speed 0.1 s takes 0.2 s of real time, which is 12 frames.
    EXPECT_EQ(framesToFinish(worker->count(1, 0.1f)), 12);
}

TEST_F(Routines, InnerRoutineRunsAsPartOfItsCaller) {
    EXPECT_EQ(framesToFinish(worker->countTwice()), 12);
    EXPECT_EQ(worker->steps, 102);
    // Before it is stopped the routine has passed the empty count and taken the first step of the
    // second, hence 103. Stopping the caller must also stop the inner routine it waits for.
    Component::stop(worker->run(worker->countTwice()));
    runSeconds(1);
    EXPECT_EQ(worker->steps, 103);
}

TEST_F(Routines, OneThatStopsItselfGoesOnToItsNextWait) {
    // The handle is stored before the action runs, since the action comes only after the first
    // wait. The step right after the stop still counts; the one after the next wait does not.
    worker->handle = worker->run(worker->afterAFrame([this] { Component::stop(worker->handle); }));
    runFrames(3);
    EXPECT_EQ(worker->steps, 1);
}

TEST_F(Routines, NoneResumesAfterItsOwnerIsDestroyed) {
    bool resumed = false;
    worker->run(worker->afterAFrame([this] { destroy(object); }));
    runFrames();
    EXPECT_FALSE(worker);
    const Ref<Worker> other = Object::create("other")->add<Worker>();
    other->run(other->afterAFrame([&] { resumed = true; }));
    // The routine is already waiting for its next frame when it is stopped, so its action must
    // never run.
    other->stopAllRoutines();
    runFrames(3);
    EXPECT_FALSE(resumed);
}

TEST_F(Routines, OnlyBoundOnesEndWithDeactivation) {
    const RoutineHandle free = worker->run(worker->count(9, 1)), bound = worker->runBound(worker->count(9, 1));
    object->setActive(false);
    // Switching the object back on must not revive the bound routine.
    object->setActive(true);
    runFrames();
    EXPECT_TRUE(Component::isRunning(free));
    EXPECT_FALSE(Component::isRunning(bound));
}

TEST_F(Routines, FaultEndsOnlyThatRoutine) {
    // Using an empty Ref raises the fault. The step after the action is not reached, and the
    // routine counts as finished in that one frame.
    EXPECT_EQ(framesToFinish(worker->afterAFrame([] { Ref<Worker>()->step(); })), 1);
    EXPECT_NE(errors.take(), "");
    EXPECT_EQ(worker->steps, 0);
}

TEST_F(Routines, DelayedCallsSurviveDeactivationAndCanBeCancelled) {
    worker->invokeLater("step", 0.5f);
    worker->cancelInvoke("step");
    // Only this call is left, so the step must come at frame 60 and not at 30, even with the
    // object off.
    worker->invokeLater("step", 1);
    object->setActive(false);
    runFrames(59);
    EXPECT_EQ(worker->steps, 0);
    runFrames(1);
    EXPECT_EQ(worker->steps, 1);
    EXPECT_FALSE(worker->isInvoking("step"));
}

TEST_F(Routines, OneStartedInsideAFrameTakesItsNextStepInTheNextFrame) {
    int steps[2] = {};
    const Wait waits[2] = {nextFrame(), seconds(0)};
    for (int i = 0; i < 2; ++i) {
        object->add<Starter>()->onFirstUpdate = [&, i] { worker->run(countInto(steps[i], 5, waits[i])); };
        runFrames();
        // One step is taken on starting. Even a wait of zero must not let a second follow in the
        // same frame.
        EXPECT_EQ(steps[i], 1);
        runFrames();
        EXPECT_EQ(steps[i], 2);
    }
    int calls = worker->steps;
    object->add<Starter>()->onFirstUpdate = [&] { worker->invokeLater("step", 0); };
    runFrames();
    EXPECT_EQ(worker->steps, calls);
    runFrames();
    EXPECT_EQ(worker->steps, calls + 1);
}

TEST_F(Routines, NoneResumesOnceItsOwnerIsGone) {
    int steps = 0;
    worker->run(countInto(steps, 9, nextFrame()));
    destroy(object);
    runFrames();
    // Counted after the frame in which the owner goes, so a last step within that frame is
    // allowed.
    const int before = steps;
    runFrames(3);
    EXPECT_EQ(steps, before);
}

TEST_F(Routines, AFinishedHandleNamesNoOtherRoutine) {
    const RoutineHandle done = worker->run(worker->count(1, 0));
    const RoutineHandle later = worker->run(worker->count(9, 1));
    runFrames();
    EXPECT_FALSE(Component::isRunning(done));
    // Stopping a finished routine must do nothing, and above all not end the one started after it.
    Component::stop(done);
    EXPECT_TRUE(Component::isRunning(later));
}

TEST_F(Routines, ScaledAndRealWaitsCountTheirOwnClocks) {
    // Slowed first, so that the two clocks no longer agree.
    Time::setScale(0.5f);
    runSeconds(1);
    int real = 0;
    worker->run(countInto(real, 2, realSeconds(0.5f)));
    worker->invokeLater("step", 0.5f);
    // The real wait of 0.5 s ends at frame 30. The delayed call counts scaled time, so at half
    // speed it comes at frame 60, after 29 + 1 + 29 + 1 frames.
    runFrames(29);
    EXPECT_EQ(real, 1);
    runFrames(1);
    EXPECT_EQ(real, 2);
    runFrames(29);
    EXPECT_EQ(worker->steps, 0);
    runFrames(1);
    EXPECT_EQ(worker->steps, 1);
}

TEST_F(Routines, CancellingWithoutANameCancelsEveryCall) {
    worker->invokeLater("step", 0.1f);
    worker->invokeLater("step", 0.2f);
    worker->cancelInvoke();
    EXPECT_FALSE(worker->isInvoking("step"));
    // Runs well past both delays, so a call that was merely hidden from isInvoking would still
    // show.
    runSeconds(1);
    EXPECT_EQ(worker->steps, 0);
}

}  // namespace
}  // namespace hw
