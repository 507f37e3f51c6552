/*
 * Drives agents over a small map and checks where they end up after frames of simulated time.
 * Movement comes from two sides: the agent walks towards its destination, and the test writes
 * positions to its object, which the agent has to adopt, limit or leave alone. Written moves are
 * taken up when a frame runs, so the order of writes and frames matters. Many bounds follow from
 * the speed of 6, which makes 0.1 a frame.
 */
#include "platform/navigation/nav_agent.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

/// A field of 60 by 60 with a wall across its middle and a keep in the north.
class NavigationTest : public WorldTest {
protected:
    static Ref<NavAgent> agentAt(Vec3 position) {
        const Ref<Object> object = buildObject(R"({"NavAgent": {"speed": 6}})");
        object->setPosition(position);
        return object->get<NavAgent>();
    }
    // An agent gives up its destination also when it can get no nearer, so a true result does not
    // prove that the goal was reached; callers check the position too.
    static bool arrives(Ref<NavAgent> agent, float limitSeconds) {
        return runUntil([&] { return !agent->hasDestination(); }, limitSeconds);
    }

    // The ground's top is at y = 0. The wall spans x from -10 to 10 at z = 0, and the keep fills x
    // from -5 to 5 and z from 15 to 25, with its roof at y = 8.
    Ref<Object> map = buildObject(R"({"NavSurface": {}, "children": [
        {"layer": "ground", "BoxCollider": {"size": [60, 1, 60]}, "position": [0, -0.5, 0]},
        {"layer": "environment", "BoxCollider": {"size": [20, 4, 0.2]}, "position": [0, 2, 0]},
        {"layer": "environment", "BoxCollider": {"size": [10, 8, 10]}, "position": [0, 4, 20]}]})");
};

TEST_F(NavigationTest, WalksAroundAWallOnTheGroundAndFacesItsWay) {
    const auto agent = agentAt({0, 0, -5});
    agent->setDestination({0, 0, 5});
    Vec3 last = agent->position();
    EXPECT_TRUE(runUntil(
        [&] {
            const Vec3 now = agent->position();
            // The wall is 0.1 thick to either side of z = 0, so this also demands some clearance
            // from it.
            EXPECT_FALSE(std::abs(now.x) < 10 && std::abs(now.z) < 0.3f);
            EXPECT_NEAR(now.y, 0, 1e-3);
            // The exchange stores the new position and hands back the old one, so each frame is
            // measured against the frame before.
            EXPECT_LE(distance(std::exchange(last, now), now), 0.101f);
            return !agent->hasDestination();
        },
        4.8f));
    EXPECT_LT(distance(last, Vec3(0, 0, 5)), 0.05f);
    // The last leg runs from about (10, 0, 0) to (0, 0, 5), whose direction has a z of about 0.45.
    EXPECT_GT(dot(agent->object().forward(), Vec3(0, 0, 1)), 0.2f);
}

TEST_F(NavigationTest, StopsJustInsideItsReachOrAsNearAsItCanGet) {
    const Vec3 keep(0, 0, 20);
    const auto agent = agentAt({25, 0, 20});
    agent->stoppingDistance = 8;
    agent->setDestination(keep);
    ASSERT_TRUE(arrives(agent, 4));
    // Accepts 7.801 to 7.999: inside the reach of 8, but by no more than about two steps.
    EXPECT_NEAR(distance(agent->position(), keep), 7.9f, 0.099f);

    agent->stoppingDistance = 1;
    // This goal lies inside the keep, 4 from its east face at x = 5, so a reach of 1 can't be met
    // and the agent must stop beside the face.
    agent->setDestination(keep + kRight);
    ASSERT_TRUE(arrives(agent, 2));
    EXPECT_NEAR(agent->position().x, 5.75f, 0.76f);
}

TEST_F(NavigationTest, AdoptsAWrittenPosition) {
    const auto agent = agentAt({-20, 0, -20});
    agent->setDestination({20, 0, -20});
    runSeconds(1);
    agent->object().setPosition({20, 0, 10});
    runFrames();
    EXPECT_LT(distance(agent->position(), Vec3(20, 0, 10)), 0.11f);
    // The destination outlives the write: 30 units at speed 6 take 5 seconds from the new place.
    ASSERT_TRUE(arrives(agent, 5.2f));
    EXPECT_LT(distance(agent->position(), Vec3(20, 0, -20)), 0.05f);
}

TEST_F(NavigationTest, StepsAndDashesStayOnTheMeshButAPlacementIsFree) {
    const auto agent = agentAt({0, 0, -3});
    // Each offset is written after a frame, and the next frame lets the agent respond; the last
    // call to runFrames settles the final offset.
    const auto shift = [&](Vec3 offset, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runFrames();
            agent->object().translate(offset);
        }
        runFrames();
        return agent->position();
    };
    // Unhindered, 60 steps of 0.1 would carry it from z = -3 to 3.
    EXPECT_NEAR(shift({0, 0, 0.1f}, 60).z, -1, 0.6f) << "the wall stops a step";
    agent->setEnabled(false);
    agent->setEnabled(true);
    agent->object().translate({0, 0, 0.1f});
    EXPECT_NEAR(shift({0, 0, 0.1f}, 60).z, -1, 0.6f) << "also after its path was dropped";
    EXPECT_GT(shift({0, 0, 10}).z, 8) << "a dash crosses it";
    // From about z = 9 the dash would end near 19, within the keep, so it is held in front of the
    // south face at 15.
    EXPECT_NEAR(shift({0, 0, 10}).z, 14.2f, 0.8f) << "but does not end in the keep";
    agent->object().setPosition({140, 0, -70});
    EXPECT_EQ(shift({}, 5), Vec3(140, 0, -70));
}

TEST_F(NavigationTest, IdleAgentsStayPutWhileACrowdSpreadsAndArrives) {
    const auto idle = agentAt({20, 0.4f, 0}), onKeep = agentAt({0, 8, 20});
    std::vector<Ref<NavAgent>> crowd;
    for (int i = 0; i < 8; ++i) {
        crowd.push_back(agentAt({20, 0, -20}));
        crowd.back()->stoppingDistance = 4;
        crowd.back()->setDestination({20, 0, 20});
    }
    // The crowd starts on one spot and has 36 units to go, which takes 6 seconds, so after 5 it is
    // still walking. Its straight way along x = 20 leads through the idle agent, which must not be
    // pushed.
    runSeconds(5);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) EXPECT_GT(distance(crowd[i]->position(), crowd[j]->position()), 1);
    }
    for (const auto& agent : crowd) EXPECT_TRUE(arrives(agent, 3));
    EXPECT_EQ(idle->position(), Vec3(20, 0.4f, 0));
    EXPECT_EQ(onKeep->position(), Vec3(0, 8, 20));
}

TEST_F(NavigationTest, WrittenMovesThatTheAgentDoesNotOwnAreKept) {
    const auto agent = agentAt({-20, 0, -20});
    agent->setDestination(agent->position());
    EXPECT_FALSE(agent->hasDestination()) << "it is there already";
    runFrames();

    // A hop keeps the height that it was given; so does a leap over the wall, which is a placement.
    agent->object().translate({0, 0.2f, 0.1f});
    runFrames();
    EXPECT_NEAR(agent->position().y, 0.2f, 1e-5f);
    const auto leaper = agentAt({0, 0, -1});
    runFrames();
    leaper->object().setPosition({0, 5, 1});
    runFrames();
    EXPECT_EQ(leaper->position(), Vec3(0, 5, 1));

    // An agent that does not move its object leaves every written step as it is, walls or not.
    const auto ghost = agentAt({0, 0, -1});
    // Lets the agent take up its starting place first, so that what follows counts as moves from
    // there.
    runFrames();
    ghost->updatePosition = false;
    for (int i = 0; i < 20; ++i) {
        ghost->object().translate({0, 0, 0.1f});
        runFrames();
    }
    EXPECT_LT(distance(ghost->position(), Vec3(0, 0, 1)), 1e-4f);
}

TEST_F(NavigationTest, SwitchesHoldTheAgent) {
    const Vec3 start(-20, 0, -20), goal(0, 0, -20);
    const auto agent = agentAt(start);
    const auto moves = [&] {
        const Vec3 before = agent->position();
        runFrames(10);
        return agent->position() != before;
    };
    agent->setDestination(goal);
    agent->setEnabled(false);
    agent->setDestination(goal);
    agent->setEnabled(true);
    // Neither the goal set before disabling nor the one set while disabled is left after enabling.
    EXPECT_FALSE(moves());

    agent->setDestination(goal);
    agent->isStopped = true;
    EXPECT_FALSE(moves());
    agent->isStopped = agent->updatePosition = false;
    EXPECT_FALSE(moves());
    agent->updatePosition = true;
    agent->updateRotation = false;
    // The goal set before the stop is still there, so the agent walks on without being given it
    // again.
    EXPECT_TRUE(moves());
    EXPECT_EQ(agent->object().rotation(), kNoRotation);

    agent->warp({0, 0, 3});
    // A warp also ends the walk, and the agent stays exactly where it was put.
    EXPECT_FALSE(moves());
    EXPECT_EQ(agent->position(), Vec3(0, 0, 3));
}

TEST_F(NavigationTest, JoinsTheMeshFromOutsideAndOutlivesItsMap) {
    const auto agent = agentAt({0, 1, -33});
    agent->setDestination({0, 0, 5});
    ASSERT_TRUE(runUntil([&] { return agent->position().z > -8; }));
    EXPECT_GT(std::abs(agent->position().x), 3) << "on its way around the wall";

    // With the map gone, the agent has to finish on the way it has already found.
    destroy(map);
    ASSERT_TRUE(arrives(agent, 3));
    EXPECT_LT(distance(agent->position(), Vec3(0, 0, 5)), 0.05f);
}

TEST_F(NavigationTest, ClimbsARampOfAMapThatWasMovedAfterItWasMade) {
    const Ref<Object> hill = buildObject(R"({"NavSurface": {}, "children": [
        {"layer": "ground", "BoxCollider": {"size": [8, 1, 30]}, "position": [0, -0.5, 0], "rotation": [-15, 0, 0]}]})");
    // The frame lets the surface be taken up at its first place, before the hill moves.
    runFrames();
    hill->setPosition({200, 0, 0});
    const auto agent = agentAt({200, 0, 0});
    agent->setDestination({200, 0, 10});
    ASSERT_TRUE(arrives(agent, 3));
    // The slope of 15 degrees rises by 0.268 per unit, which gives about 2.7 after 10.
    EXPECT_NEAR(agent->position().y, 2.7f, 0.05f);

    // Only z is written, which would leave the agent 0.27 above the slope; the frame brings it
    // down to 2.43.
    agent->object().setPosition(agent->position() - kForward);
    runFrames();
    EXPECT_NEAR(agent->position().y, 2.43f, 0.05f) << "a written step follows the ground too";
}

}  // namespace
}  // namespace hw
