#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

struct Worker : Component {
    int steps = 0;
    RoutineHandle handle;

    void describe(Fields& fields) override { HW_OPERATIONS(step); }
    void step() { ++steps; }

    Routine count(int times, float pause) {
        for (int i = 0; i < times; ++i) {
            step();
            co_await seconds(pause);
        }
    }
    Routine countTwice() {
        co_await count(0, 0);
        co_await count(2, 0.1f);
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

struct Routines : WorldTest {
    Ref<Object> object = Object::create("worker");
    Ref<Worker> worker = object->add<Worker>();

    int framesToFinish(Routine routine) {
        const RoutineHandle handle = worker->run(std::move(routine));
        int frames = 0;
        for (; Component::isRunning(handle); ++frames) runFrames();
        return frames;
    }
};

TEST_F(Routines, WaitsAddUpWithoutDriftAndTakeAtLeastAFrame) {
    EXPECT_EQ(framesToFinish(worker->count(50, 0.02f)), 60);
    EXPECT_EQ(framesToFinish(worker->count(10, 0)), 10);
    EXPECT_EQ(framesToFinish(worker->count(10, 0.01f)), 10);
    Time::setScale(0.5f);
    EXPECT_EQ(framesToFinish(worker->count(1, 0.1f)), 12);
}

TEST_F(Routines, InnerRoutineRunsAsPartOfItsCaller) {
    EXPECT_EQ(framesToFinish(worker->countTwice()), 12);
    EXPECT_EQ(worker->steps, 102);
    Component::stop(worker->run(worker->countTwice()));
    runSeconds(1);
    EXPECT_EQ(worker->steps, 103);
}

TEST_F(Routines, OneThatStopsItselfGoesOnToItsNextWait) {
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
    other->stopAllRoutines();
    runFrames(3);
    EXPECT_FALSE(resumed);
}

TEST_F(Routines, OnlyBoundOnesEndWithDeactivation) {
    const RoutineHandle free = worker->run(worker->count(9, 1)), bound = worker->runBound(worker->count(9, 1));
    object->setActive(false);
    object->setActive(true);
    runFrames();
    EXPECT_TRUE(Component::isRunning(free));
    EXPECT_FALSE(Component::isRunning(bound));
}

TEST_F(Routines, FaultEndsOnlyThatRoutine) {
    EXPECT_EQ(framesToFinish(worker->afterAFrame([] { Ref<Worker>()->step(); })), 1);
    EXPECT_NE(errors.take(), "");
    EXPECT_EQ(worker->steps, 0);
}

TEST_F(Routines, DelayedCallsSurviveDeactivationAndCanBeCancelled) {
    worker->invokeLater("step", 0.5f);
    worker->cancelInvoke("step");
    worker->invokeLater("step", 1);
    object->setActive(false);
    runFrames(59);
    EXPECT_EQ(worker->steps, 0);
    runFrames(1);
    EXPECT_EQ(worker->steps, 1);
    EXPECT_FALSE(worker->isInvoking("step"));
}

}  // namespace
}  // namespace hw
