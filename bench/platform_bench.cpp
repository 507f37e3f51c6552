// What the platform costs in a crowded battle, without a display.
#include <fmt/core.h>

#include <chrono>

#include "platform/animation/animator.hpp"
#include "platform/base/data_files.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace hw {
namespace {

constexpr int kUnits = 500, kAgents = 130, kQueriesPerFrame = 100, kEffects = 300;
constexpr int kWarmUpFrames = 120, kFrames = 1200;

constexpr const char* kMap = R"({"NavSurface": {}, "children": [
    {"layer": "ground", "position": [0, -0.5, 0], "BoxCollider": {"size": [120, 1, 80]}},
    {"repeat": 24, "layer": "environment", "position": ["=$i%6*18-45", 1, "=$i//6*18-27"], "rotation": [0, "=$i*20", 0],
     "BoxCollider": {"size": [4, 4, 3]}}]})";
constexpr const char* kUnit = R"({"layer": "Enemy", "SphereCollider": {"radius": 0.7, "center": [0, 1, 0]},
    "Animator": "fighter", "BenchFighter": {}, "variants": {"Agent": {"NavAgent": {"speed": 5}}}})";

Vec3 anywhere() {
    return {dice().range(-58.0f, 58.0f), 0, dice().range(-38.0f, 38.0f)};
}

/// Behaves as a unit does: one routine thinks five times a second, another runs every frame.
class BenchFighter : public Component {
public:
    void describe(Fields& fields) override { HW_OPERATIONS(Attacks); }
    void start() override {
        agent_ = get<NavAgent>();
        animator_ = get<Animator>();
        animator_->setBool("Run", true);
        goal_ = anywhere();
        run(think());
        run(walk());
    }
    void Attacks() { ++blows; }

    int blows = 0;

private:
    Routine think() {
        co_await seconds(dice().range(0.0f, 0.2f));
        for (;;) {
            if (squaredDistance(position(), goal_) < 25) goal_ = anywhere();
            if (agent_) agent_->setDestination(goal_ + flattened(dice().insideUnitSphere()));  // A target that moves.
            if (dice().percent(10)) animator_->setTrigger("Attack");
            co_await seconds(0.2f);
        }
    }
    Routine walk() {
        for (;;) {
            if (!agent_) transform().setPosition(moveTowards(position(), goal_, 5 * Time::deltaTime()));
            co_await nextFrame();
        }
    }

    Ref<NavAgent> agent_;
    Ref<Animator> animator_;
    Vec3 goal_{0};
};

HW_COMPONENT(BenchFighter);

template <class Work>
double millisecondsEach(int times, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) work(i);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / times;
}

void report(std::string_view name, double value, std::string_view unit) {
    fmt::print("{} {:.3f} {}\n", name, value, unit);
}

void benchBattle() {
    World stage;
    instantiate(loadTemplate("bench/map"));
    report("platform.navigation_bake", millisecondsEach(1, [&](int) { stage.step(); }), "ms");

    List<Ref<Object>> units;
    for (int i = 0; i < kUnits; ++i) {
        units.push_back(
            instantiate(loadTemplate(i < kAgents ? "bench/unit:Agent" : "bench/unit"), anywhere(), kNoRotation));
    }
    const auto frame = [&](int number) {
        stage.step();
        for (int i = 0; i < kQueriesPerFrame; ++i) {
            const Vec3 center = units[(number * kQueriesPerFrame + i) % kUnits]->position();
            for (const Ref<Collider>& found : Physics::overlapSphere(center, 5, Mask::kEnemy))
                found->get<BenchFighter>()->Attacks();
        }
    };
    millisecondsEach(kWarmUpFrames, frame);
    report("platform.battle_frame", millisecondsEach(kFrames, frame), "ms");

    constexpr int kLookups = 5'000'000;
    const auto lookUp = [&](int i) { units[i % kUnits]->get<BenchFighter>()->Attacks(); };
    report("platform.component_lookup", millisecondsEach(kLookups, lookUp) * 1e6, "ns");
}

void benchEffects() {
    World stage;
    const Ref<Object> aura = loadTemplate("effects/aura");
    report("platform.effect_copy", millisecondsEach(kEffects, [&](int) { instantiate(aura); }), "ms");
    report("platform.unseen_effects_frame", millisecondsEach(kFrames, [&](int) { stage.step(); }), "ms");
}

}  // namespace
}  // namespace hw

int main() {
    hw::DataFiles::provide("bench/map", hw::kMap);
    hw::DataFiles::provide("bench/unit", hw::kUnit);
    hw::benchBattle();
    hw::benchEffects();
}
