/*
 * Checks how objects live through frames: when callbacks run, how poses survive a change of
 * parent, how time is cut into steps, and how scenes come and go. Witness components append
 * "name.callback " to one shared trace, and the tests run frames and compare the text taken from
 * it. Since taking the trace also empties it, each comparison covers just what happened since the
 * one before.
 */
#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

// Shared by the witnesses of a test and alive between tests, so the fixture clears it first.
std::string trace;

// Not a component itself, so a search for Named shows that components are also found by an
// interface they implement.
struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};

/// Writes its callbacks into the trace.
struct Witness : Component, Named {
    std::function<void()> eachUpdate;
    std::function<void()> eachFixedStep;
    bool tracesUpdates = false;
    int fixedSteps = 0;

    std::string label() const override { return object().name; }
    void note(std::string_view what) const { trace += fmt::format("{}.{} ", label(), what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("on"); }
    void start() override { note("start"); }
    void onDisable() override { note("off"); }
    void onDestroy() override { note("gone"); }
    void fixedUpdate() override {
        ++fixedSteps;
        if (eachFixedStep) eachFixedStep();
    }
    void update() override {
        // Updates are traced on request, as they would otherwise fill the trace in each frame.
        if (tracesUpdates) note("update");
        if (eachUpdate) eachUpdate();
    }
};
HW_COMPONENT(Witness);

struct Objects : WorldTest {
    Objects() { trace.clear(); }
    // Returns the trace and leaves it empty for the next comparison.
    static std::string taken() { return std::exchange(trace, {}); }
};

TEST_F(Objects, WakeAtFirstActivationAndDieAtTheEndOfTheFrame) {
    const Ref<Object> parent = buildObject(R"({"active": false, "children": [{"name": "a", "Witness": {}}]})");
    // The search reaches a child that is inactive and has not been woken yet.
    const Ref<Named> named = parent->getInChildren<Named>();
    EXPECT_EQ(named->label(), "a");
    EXPECT_EQ(taken(), "");

    parent->setActive(true);
    // Awake and enable run inside setActive itself, while start waits for the next frame.
    EXPECT_EQ(taken(), "a.awake a.on ");
    runFrames();
    parent->setActive(false);
    parent->setActive(true);
    runFrames();
    // Switching off and on again repeats neither awake nor start.
    EXPECT_EQ(taken(), "a.start a.off a.on ");

    destroy(parent);
    // A second destroy in the same frame has no further effect: "off" and "gone" are traced once
    // each. The references stay good until the frame ends.
    destroy(parent);
    EXPECT_TRUE(named);
    runFrames();
    EXPECT_EQ(taken(), "a.off a.gone ");
    // A new object may take over the place of a dead one, and old references must still read as
    // empty instead of finding the newcomer.
    Object::create("takes the freed place")->add<Witness>();
    EXPECT_FALSE(named);
    EXPECT_FALSE(parent);
}

TEST_F(Objects, FaultInACallbackIsLoggedAndTheFrameGoesOn) {
    int later = 0;
    // The first callback goes through an empty reference and the second reads index 2 of a list of
    // two. Both faults end just their own callback, so the third still counts its one update.
    Object::create("a")->add<Witness>()->eachUpdate = [] { Ref<Object>()->setActive(true); };
    Object::create("b")->add<Witness>()->eachUpdate = [] { List<int>(2)[2] = 1; };
    Object::create("c")->add<Witness>()->eachUpdate = [&] { ++later; };
    runFrames();
    const std::string logged = errors.take();
    EXPECT_NE(logged.find("\"a\", in update: an empty Ref<Object>"), std::string::npos) << logged;
    EXPECT_NE(logged.find("index 2"), std::string::npos);
    EXPECT_EQ(later, 1);
}

TEST_F(Objects, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    const Ref<Object> arm = buildObject(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    const Ref<Object> hand = buildObject(R"({"position": [0, 0, 1]})", arm);
    // The hand's local (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees about y to (2, 0,
    // 0) and moved by the arm to (12, 0, 0).
    EXPECT_LT(distance(hand->position(), Vec3(12, 0, 0)), 1e-5f);
    hand->setParent(nullptr);
    EXPECT_FALSE(hand->parent());
    EXPECT_LT(distance(hand->localPosition(), Vec3(12, 0, 0)), 1e-5f);
    EXPECT_NEAR(hand->eulerAngles().y, 90, 1e-3f);
    // With false the local pose is kept instead: (12, 0, 0) doubles to (24, 0, 0), turns to (0, 0,
    // -24) and ends at (10, 0, -24).
    hand->setParent(arm, false);
    EXPECT_LT(distance(hand->position(), Vec3(10, 0, -24)), 1e-4f);
    // The hand is now a child of the arm, so this would close a loop.
    EXPECT_THROW(arm->setParent(hand), std::logic_error);
}

TEST_F(Objects, ReparentingUnderATurnedAndScaledParentKeepsThePoseAndFollowsIt) {
    const Ref<Object> arm = buildObject(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    const Ref<Object> hand = buildObject(R"({"position": [1, 2, 3], "rotation": [0, 30, 0], "scale": 3})");
    hand->setParent(arm);
    EXPECT_LT(distance(hand->position(), Vec3(1, 2, 3)), 1e-5f);
    EXPECT_NEAR(hand->eulerAngles().y, 30, 1e-3f);
    EXPECT_LT(distance(hand->worldScale(), Vec3(3)), 1e-5f);
    // A world scale of 3 under a parent scaled by 2 leaves 3 / 2 = 1.5 as the local scale.
    EXPECT_LT(distance(hand->localScale(), Vec3(1.5f)), 1e-5f);
    // A child moves with its parent, however deep.
    const Ref<Object> finger = buildObject(R"({"position": [0, 0, 1]})", hand);
    const Vec3 fingerBefore = finger->position();
    // The arm rises from y 0 to 5, so the hand goes from 2 to 7 and the finger, two levels down,
    // rises by 5 as well.
    arm->setPosition(Vec3(10, 5, 0));
    EXPECT_LT(distance(hand->position(), Vec3(1, 7, 3)), 1e-4f);
    EXPECT_LT(distance(finger->position(), fingerBefore + Vec3(0, 5, 0)), 1e-4f);
    // Under a parent that is flattened to nothing the flat axis reads 0, never NaN.
    const Ref<Object> flat = buildObject(R"({"scale": [0, 1, 1]})");
    hand->setParent(flat);
    EXPECT_EQ(hand->localPosition().x, 0);
    EXPECT_EQ(hand->localScale().x, 0);
}

TEST_F(Objects, SiblingIndexIsClampedToTheEnds) {
    const Ref<Object> parent = Object::create("parent");
    for (const char* name : {"a", "b", "c"}) Object::create(name, parent);
    const Ref<Object> first = parent->child(0);
    first->setSiblingIndex(99);
    // With three children the highest index is 2, so 99 ends there, and -5 ends at 0.
    EXPECT_EQ(first->siblingIndex(), 2);
    first->setSiblingIndex(-5);
    EXPECT_EQ(first->siblingIndex(), 0);
}

TEST_F(Objects, StartPrecedesTheFirstUpdateAndWaitsWhileSwitchedOff) {
    const Ref<Object> late = buildObject(R"({"name": "late", "active": false, "Witness": {}})");
    const Ref<Witness> first = Object::create("a")->add<Witness>();
    // The reference is captured by value because the callback runs in later frames. Once late is
    // active, repeating the call traces nothing more.
    first->eachFixedStep = [late] { late->setActive(true); };
    const Ref<Object> off = Object::create("off");
    off->add<Witness>();
    off->setActive(false);
    for (const Ref<Witness>& witness : {first, late->get<Witness>(), off->get<Witness>()})
        witness->tracesUpdates = true;
    // Drops the awake, on and off entries of the setup, so that the comparisons begin with the
    // first frame.
    taken();
    // The first fixed step falls in the second frame.
    runFrames();
    EXPECT_EQ(taken(), "a.start a.update ");
    runFrames();
    // Woken by the fixed step in mid-frame, late is neither started nor updated before the next
    // frame.
    EXPECT_EQ(taken(), "late.awake late.on a.update ");
    runFrames();
    // Pending starts run ahead of the updates, so late starts before even a is updated.
    EXPECT_EQ(taken(), "late.start a.update late.update ");
    off->setActive(true);
    runFrames();
    // Switched on between frames, off gets its enable at once and both start and first update in
    // the coming frame. It was awake already.
    EXPECT_EQ(taken(), "off.on off.start a.update late.update off.update ");
}

TEST_F(Objects, FixedStepsCountScaledTime) {
    const Ref<Witness> witness = Object::create("a")->add<Witness>();
    Time::setFixedStep(0.3f);
    Time::setScale(0.85f);
    runSeconds(10);
    // Ten seconds at scale 0.85 give 8.5 scaled seconds, which hold 28 whole steps of 0.3 (8.4)
    // and not a 29th (8.7).
    EXPECT_EQ(witness->fixedSteps, 28);
}

TEST_F(Objects, AFixedStepAsLongAsTheFrameIsTakenInEveryFrame) {
    const Ref<Witness> witness = Object::create("a")->add<Witness>();
    Time::setFrameRate(4);
    // A quarter is exact in binary, so step and frame are equal without rounding and the first
    // frame already takes a step.
    Time::setFixedStep(0.25f);
    for (int frame = 1; frame <= 3; ++frame) {
        runFrames();
        EXPECT_EQ(witness->fixedSteps, frame);
    }
}

TEST_F(Objects, FramesLastTheirScaledLength) {
    Time::setScale(0.5f);
    runFrames();
    // At scale 0.5 a frame of 1/60 second lasts 1/120. At 30 frames per second it lasts 1/30 * 0.5
    // = 1/60.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1 / 120.f);
    Time::setFrameRate(30);
    runFrames();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1 / 60.f);
    Time::setScale(-1);
    // A negative scale is raised to 0, so time can stand still but not run backwards.
    EXPECT_EQ(Time::scale(), 0);
    const std::int64_t first = Time::nowTicks();
    // Two readings in a row differ although no frame has passed between them.
    EXPECT_GT(Time::nowTicks(), first);
}

TEST_F(Objects, SceneWakesByPriorityBeforeAnyStartAndWaitsForPermission) {
    DataFiles::provide("scenes/Two",
                       R"({"children": [{"name": "b", "Witness": {}}, {"name": "a", "priority": -1, "Witness": {}}]})");
    const Ref<Object> old = Object::create("old"), kept = Object::create("kept");
    scenes().keepAcrossScenes(*kept);
    const auto load = scenes().load("Two");
    // Must be set before a frame runs, or the scene could activate. Until permission comes,
    // progress rests at 0.9 and the old objects live on.
    load->allowActivation = false;
    runFrames(5);
    EXPECT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(old);

    load->allowActivation = true;
    runFrames();
    // Priority -1 puts a ahead of b although it is listed second, and both are awake and enabled
    // before either starts.
    EXPECT_EQ(taken(), "a.awake a.on b.awake b.on a.start b.start ");
    EXPECT_FALSE(old);
    EXPECT_EQ(scenes().find("kept"), kept);
}

TEST_F(Objects, SceneUnloadsFromItsOwnCallbackWithWhatWasDetachedFromIt) {
    DataFiles::provide("scenes/Side",
                       R"({"children": [{"name": "a", "Witness": {}, "children": [{"name": "shot"}]}]})");
    scenes().load("Side", LoadMode::Additive);
    // Cancelled before it has loaded, the second request leaves one Side in the list and not two.
    scenes().load("Side", LoadMode::Additive)->cancelled = true;
    runFrames(2);
    EXPECT_EQ(scenes().loadedNames(), List<std::string>{"Side"});
    scenes().load("Side", LoadMode::Additive);
    // Unloading covers both the Side that is there and the load that is still pending, so none
    // turns up afterwards.
    scenes().unload("Side");
    runFrames(2);
    EXPECT_EQ(scenes().loadedNames(), List<std::string>{});
    scenes().load("Side", LoadMode::Additive);
    runFrames(2);

    const Ref<Object> shot = scenes().find("a/shot"), outside = Object::create("outside");
    // Detached from its parent, shot still belongs to Side and goes with it, while outside, which
    // was made separately, stays.
    shot->setParent(nullptr);
    // The scene is unloaded from within an update of one of its own objects, so it has to survive
    // until that callback returns.
    scenes().findComponent<Witness>()->eachUpdate = [] { scenes().unload("Side"); };
    runFrames();
    EXPECT_FALSE(scenes().isLoaded("Side"));
    EXPECT_FALSE(shot);
    EXPECT_TRUE(outside);
}

}  // namespace
}  // namespace hw
