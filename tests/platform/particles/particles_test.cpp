/*
 * Plays particle systems in a test world and checks what they hit, when they end and what they
 * draw. A shot built from JSON flies along z into spheres whose component appends the emitter's
 * name to a string, so one comparison shows which emitters hit a victim and in what order. Tests
 * advance time by running frames, so at 2 units a frame the place of a shot can be worked out by
 * hand. Drawing is judged by the quads collected for a fixed camera.
 */
#include "platform/base/data_files.hpp"
#include "platform/particles/particle_drawing.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

struct Victim : Component {
    void onParticleHit(Object& emitter) override {
        hits += emitter.name;
        // The name is recorded first, so the record stands even when the callback destroys the
        // emitter.
        if (onHit) onHit(emitter);
    }
    std::string hits;
    std::function<void(Object&)> onHit;
};

Ref<Victim> victimAt(Vec3 position) {
    const Ref<Object> object = buildObject(R"({"layer": "Enemy", "SphereCollider": {"radius": 0.5}})");
    object->setPosition(position);
    return object->add<Victim>();
}

/// Shoots along z at 2 units a frame, for half a second.
Ref<ParticleSystem> shot(std::string_view name, std::string_view emitterFields = R"("burst": 1)") {
    // The extra fields are pasted into the emitter's own JSON object, so they must be a
    // comma-separated list without outer braces. Doubled braces come out of fmt as single ones.
    return buildObject(fmt::format(R"({{"name": "{}", "ParticleSystem": {{"collisionMask": "Enemy", "emitters": [
        {{"collides": true, "direction": [0, 0, 1], "speed": 120, "life": 0.5, "hitRadius": 0.1, {}}}]}}}})",
                                   name, emitterFields))
        ->get<ParticleSystem>();
}

std::vector<ParticleQuad> draw() {
    std::vector<ParticleQuad> quads;
    collectParticleQuads(world(), {{0, 5, -20}, kRight, kUp, kForward}, quads);
    return quads;
}

using ParticlesTest = WorldTest;

// Five particles of "a" strike in one frame yet add a single "a". The strings keep growing through
// the test, so the piercing shot turns "ab" into "abp" and is the first to reach the sphere
// behind.
TEST_F(ParticlesTest, ReportsOncePerEmitterVictimAndFrameAndStopsAtTheFirstBody) {
    const auto front = victimAt({0, 0, 5}), behind = victimAt({0, 0, 9});
    shot("a", R"("burst": 5)");
    shot("b");
    runSeconds(1);
    EXPECT_EQ(front->hits, "ab");
    EXPECT_EQ(behind->hits, "");

    shot("p", R"("burst": 1, "pierces": true, "drag": 10)");
    runSeconds(1);
    EXPECT_EQ(front->hits, "abp");
    EXPECT_EQ(behind->hits, "p");
}

TEST_F(ParticlesTest, TriggersLetShotsThroughAndWallsStopEvenPiercingOnes) {
    const auto zone = victimAt({0, 0, 1.5f});
    zone->get<Collider>()->isTrigger = true;
    // The collider was built solid, so the changed field is followed by a refresh before the shot
    // flies.
    zone->get<Collider>()->refresh();
    const auto front = victimAt({0, 0, 3.5f}), behind = victimAt({0, 0, 8});
    buildObject(R"({"layer": "environment", "BoxCollider": {"size": [4, 4, 0.2]}, "position": [0, 0, 6]})");
    const auto piercing = shot("p", R"("burst": 1, "pierces": true, "drag": 10)");
    // The JSON mask holds Enemy alone; without the environment layer the shot would pass the wall
    // at z = 6 and reach the victim at 8.
    piercing->collisionMask = Mask::kEnemy | Mask::kEnvironment;
    runSeconds(1);
    EXPECT_EQ(zone->hits, "");
    EXPECT_EQ(front->hits, "p");
    EXPECT_EQ(behind->hits, "");
}

TEST_F(ParticlesTest, StrikesAColliderThatMovedThisFrame) {
    const auto dodger = victimAt({0, 0, 7}), stepper = victimAt({30, 0, 0});
    shot("a");
    runFrames(3);
    // After three frames the shot is near z = 6, short of the dodger's near side at 6.5. The
    // fourth frame carries it to 8, across the place the dodger has left and the stepper has just
    // taken.
    dodger->object().setPosition({30, 0, 0});
    stepper->object().setPosition({0, 0, 7.5f});
    runFrames();
    EXPECT_EQ(dodger->hits, "");
    EXPECT_EQ(stepper->hits, "a");
}

TEST_F(ParticlesTest, MaskAndReportSwitchAreSettable) {
    const auto victim = victimAt({0, 0, 3});
    const auto silent = shot("s"), friendly = shot("f");
    silent->reportsCollisions = false;
    friendly->collisionMask = Mask::kHeroSide;
    runFrames(5);
    EXPECT_EQ(victim->hits, "");
    // The silent shot is still used up by the body it strikes; only the report is missing.
    EXPECT_TRUE(silent->particles().empty());
    ASSERT_EQ(friendly->particles().size(), 1u);

    friendly->collisionMask = Mask::kEnemy;
    // Five frames took the shot to about z = 10, past the victim at 3. Turned round, it crosses
    // the victim on the way back, now with a mask that includes it.
    friendly->particles()[0].velocity *= -1;
    runFrames(5);
    EXPECT_EQ(victim->hits, "f") << "it was steered back";
}

TEST_F(ParticlesTest, SwitchesOffWhenDoneAndReplaysFromWhereItIsThenPlaced) {
    const auto victim = victimAt({10, 0, 5});
    const auto system = shot("a");
    runSeconds(0.45f);
    EXPECT_TRUE(system->object().activeSelf());
    runSeconds(0.1f);
    EXPECT_FALSE(system->object().activeSelf());

    system->object().setActive(true);
    system->play();
    // The object is moved after play() but before a frame runs, and the shot must still start from
    // the new place to meet the victim at x = 10.
    system->object().setPosition({10, 0, 0});
    runFrames();
    EXPECT_EQ(system->particles().size(), 1u);
    runFrames(3);
    EXPECT_EQ(victim->hits, "a");
}

TEST_F(ParticlesTest, AHitMaySwitchOffTheVictimAndDestroyTheEmitter) {
    const auto victim = victimAt({0, 0, 1});
    victim->onHit = [&](Object& emitter) {
        // Both shots reach z = 1 in the same frame. Once "a" has switched the victim off, "b" must
        // find nothing to report to.
        victim->object().setActive(false);
        emitter.setActive(false);
        destroy(emitter);
    };
    shot("a");
    shot("b");
    runSeconds(1);
    EXPECT_EQ(victim->hits, "a");
}

TEST_F(ParticlesTest, AHitInTheLastFrameMayReplayTheEmitter) {
    // The shot reaches the victim in the frame in which its life runs out.
    const auto victim = victimAt({0, 0, 59});
    // A life of 0.5 s is 30 frames, or 60 units. The last step runs from 58 to 60 and meets the
    // sphere, whose near side is at 58.5.
    const auto system = shot("a");
    victim->onHit = [&](Object&) { system->play(); };
    runSeconds(0.55f);
    EXPECT_EQ(victim->hits, "a");
    EXPECT_TRUE(system->object().activeSelf());
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticlesTest, RateGivesItsExactCountOfShots) {
    const auto victim = victimAt({0, 0, 1});
    const auto system = shot("a", R"("rate": 10)");
    // Ten shots a second for 0.5 s make five, each striking in a frame of its own and so adding
    // its own "a".
    system->duration = 0.5f;
    system->play();
    runSeconds(2);
    EXPECT_EQ(victim->hits, "aaaaa");
}

TEST_F(ParticlesTest, ALoopLongOutOfSightIsWholeAtOnceAndRunsOutWhenStopped) {
    const auto system = buildObject(R"({"ParticleSystem": {"loop": true, "emitters": [
        {"burst": 1, "hold": true}, {"burst": 50}, {"rate": 20, "life": 1}]}})")
                            ->get<ParticleSystem>();
    runSeconds(30);
    // One held particle plus 20 a second living 1 s make 21; the burst of 50 must have died out
    // although nothing was drawn meanwhile.
    EXPECT_NEAR(draw().size(), 21, 1);
    system->stop();
    runSeconds(0.5f);
    EXPECT_NEAR(draw().size(), 10, 2);
    // By now 1.1 s have passed since the stop, longer than the 1 s life of the last particle.
    runSeconds(0.6f);
    EXPECT_FALSE(system->object().activeSelf());

    // A held particle is held once, however often its system is replayed.
    const auto held = buildObject(R"({"ParticleSystem": {"emitters": [{"burst": 1, "hold": true}]}})");
    for (int i = 0; i < 3; ++i) {
        held->get<ParticleSystem>()->play();
        runFrames();
        EXPECT_EQ(draw().size(), 1u);
    }
}

TEST(Particles, DrawingChangesNothingInTheRun) {
    const auto play = [](bool drawn) {
        // Each run gets a fresh world, so the two stories can differ only through the drawing.
        World stage;
        std::string story;
        for (int i = 0; i < 12; ++i)
            victimAt({i % 4 - 1.5f, 1, i / 4 * 2.0f})->onHit = [&, i](Object&) {
                story += fmt::format("{}@{} ", i, Time::frame());
            };
        const Ref<Object> rain =
            buildObject(R"({"base": "effects/rain", "ParticleSystem": {"collisionMask": "Enemy"}})");
        while (rain->activeSelf()) {
            stage.step();
            if (drawn) draw();
        }
        // The next random bits join the story, so a draw that used up a random number would show
        // even if no hit changed.
        return story + fmt::format("over@{} {}", Time::frame(), dice().bits());
    };
    const std::string story = play(false);
    // Guards against two empty stories being equal. The closing "over@" counts as one mark, so at
    // least five hits are needed.
    EXPECT_GT(std::ranges::count(story, '@'), 5);
    EXPECT_EQ(story, play(true));
}

TEST_F(ParticlesTest, EveryLibraryEffectShowsAndEnds) {
    for (const std::string& name : DataFiles::list("effects")) {
        const auto system = instantiate(loadTemplate(name))->get<ParticleSystem>();
        runFrames(8);
        const std::vector<ParticleQuad> quads = draw();
        EXPECT_FALSE(quads.empty()) << name;
        // Adding the vectors lets one test catch a NaN or infinity in any of them.
        for (const ParticleQuad& quad : quads)
            EXPECT_TRUE(std::isfinite(length(quad.center + quad.right + quad.up))) << name;
        // A looping effect would not end by itself, so it is stopped before the wait for its end.
        if (system->loop) system->stop();
        EXPECT_TRUE(runUntil([&] { return !system->isPlaying(); })) << name;
    }
}

TEST_F(ParticlesTest, AnEmitterThatCouldNeverWorkIsRejected) {
    // In turn: neither burst nor rate, no life, a colliding emitter in a system without a
    // collision mask, and a "from" in a system with no other emitter.
    for (const char* emitters :
         {R"({})", R"({"burst": 1, "life": 0})", R"({"burst": 1}, {"burst": 1, "collides": true})",
          R"({"from": "Trail", "rate": 5})"}) {
        EXPECT_THROW(buildObject(fmt::format(R"({{"ParticleSystem": {{"emitters": [{}]}}}})", emitters)), DataError)
            << emitters;
    }
}

}  // namespace
}  // namespace hw
