#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

std::string trace;

struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};

/// Writes its callbacks into the trace.
struct Witness : Component, Named {
    std::function<void()> eachUpdate;
    int fixedSteps = 0;

    std::string label() const override { return object().name; }
    void note(std::string_view what) const { trace += fmt::format("{}.{} ", label(), what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("on"); }
    void start() override { note("start"); }
    void onDisable() override { note("off"); }
    void onDestroy() override { note("gone"); }
    void fixedUpdate() override { ++fixedSteps; }
    void update() override {
        if (eachUpdate) eachUpdate();
    }
};
HW_COMPONENT(Witness);

struct Objects : WorldTest {
    Objects() { trace.clear(); }
    static std::string taken() { return std::exchange(trace, {}); }
};

TEST_F(Objects, WakeAtFirstActivationAndDieAtTheEndOfTheFrame) {
    const Ref<Object> parent = buildObject(R"({"active": false, "children": [{"name": "a", "Witness": {}}]})");
    const Ref<Named> named = parent->getInChildren<Named>();
    EXPECT_EQ(named->label(), "a");
    EXPECT_EQ(taken(), "");

    parent->setActive(true);
    EXPECT_EQ(taken(), "a.awake a.on ");
    runFrames();
    parent->setActive(false);
    parent->setActive(true);
    runFrames();
    EXPECT_EQ(taken(), "a.start a.off a.on ");

    destroy(parent);
    destroy(parent);
    EXPECT_TRUE(named);
    runFrames();
    EXPECT_EQ(taken(), "a.off a.gone ");
    Object::create("takes the freed place")->add<Witness>();
    EXPECT_FALSE(named);
    EXPECT_FALSE(parent);
}

TEST_F(Objects, FaultInACallbackIsLoggedAndTheFrameGoesOn) {
    int later = 0;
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
    EXPECT_LT(distance(hand->position(), Vec3(12, 0, 0)), 1e-5f);
    hand->setParent(nullptr);
    EXPECT_FALSE(hand->parent());
    EXPECT_LT(distance(hand->localPosition(), Vec3(12, 0, 0)), 1e-5f);
    EXPECT_NEAR(hand->eulerAngles().y, 90, 1e-3f);
    hand->setParent(arm, false);
    EXPECT_LT(distance(hand->position(), Vec3(10, 0, -24)), 1e-4f);
    EXPECT_THROW(arm->setParent(hand), std::logic_error);
}

TEST_F(Objects, FixedStepsCountScaledTime) {
    const Ref<Witness> witness = Object::create("a")->add<Witness>();
    Time::setFixedStep(0.3f);
    Time::setScale(0.85f);
    runSeconds(10);
    EXPECT_EQ(witness->fixedSteps, 28);
}

TEST_F(Objects, SceneWakesByPriorityBeforeAnyStartAndWaitsForPermission) {
    DataFiles::provide("scenes/Two",
                       R"({"children": [{"name": "b", "Witness": {}}, {"name": "a", "priority": -1, "Witness": {}}]})");
    const Ref<Object> old = Object::create("old"), kept = Object::create("kept");
    scenes().keepAcrossScenes(*kept);
    const auto load = scenes().load("Two");
    load->allowActivation = false;
    runFrames(5);
    EXPECT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(old);

    load->allowActivation = true;
    runFrames();
    EXPECT_EQ(taken(), "a.awake a.on b.awake b.on a.start b.start ");
    EXPECT_FALSE(old);
    EXPECT_EQ(scenes().find("kept"), kept);
}

TEST_F(Objects, SceneUnloadsFromItsOwnCallbackWithWhatWasDetachedFromIt) {
    DataFiles::provide("scenes/Side",
                       R"({"children": [{"name": "a", "Witness": {}, "children": [{"name": "shot"}]}]})");
    scenes().load("Side", LoadMode::Additive);
    scenes().load("Side", LoadMode::Additive)->cancelled = true;
    runFrames(2);
    EXPECT_EQ(scenes().loadedNames(), List<std::string>{"Side"});

    const Ref<Object> shot = scenes().find("a/shot"), outside = Object::create("outside");
    shot->setParent(nullptr);
    scenes().findComponent<Witness>()->eachUpdate = [] { scenes().unload("Side"); };
    runFrames();
    EXPECT_FALSE(scenes().isLoaded("Side"));
    EXPECT_FALSE(shot);
    EXPECT_TRUE(outside);
}

}  // namespace
}  // namespace hw
