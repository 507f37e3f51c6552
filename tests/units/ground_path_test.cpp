/*
 * Sends a single walker along a route to a single defender and follows one round of their fight.
 * The walker joins the group's queue, and the defender takes it from there, kills it and thereby
 * sends it back to the spawn with its health restored.
 */
#include "units/ground_path.hpp"

#include "support/world_test.hpp"

namespace hw {
namespace {

using GroundPath = WorldTest;

TEST_F(GroundPath, WalkerQueuesAtItsEndPointAndIsSentRoundAgainWhenKilled) {
    const Ref<Object> field = buildObject(R"({"children": [
        {"name": "Spawn", "Ground_System": {}},
        {"name": "Route", "children": [{"repeat": 2, "position": ["=$n*3", 0, 0]}]},
        {"name": "End", "position": [10, 0, 0]},
        {"name": "Group", "Unit_Ground": {}, "children": [
            {"position": [15, 0, 0], "Ground_Ally": {"_Ground": "..", "Enemy_area": "/End", "Attack_Damage": 10000}}]},
        {"name": "Walker", "Paths": {}, "ClipAnimator": ["idle", "run"]}]})");
    const Ref<Object> end = field->find("End"), group = field->find("Group");
    const Ref<Paths> walker = field->getInChildren<Paths>();
    const Ref<Ground_Ally> defender = field->getInChildren<Ground_Ally>();
    const Paths::Route route = field->find("Route")->children();
    // Each choice of route, group and end holds the same one, so whichever the walker takes leads
    // it to this defender.
    walker->Setting(route, route, route, route, field->getInChildren<Ground_System>(), {}, {group, group, group},
                    {end, end, end});

    ASSERT_TRUE(runUntil([&] { return walker->position().x > 12.5f; }));
    walker->Attack();
    EXPECT_EQ(defender->HP, 9990);

    defender->Attack();  // takes it from the queue
    defender->Attack();
    EXPECT_EQ(walker->object().parent()->name, "Spawn");
    EXPECT_GE(walker->HP, 5000);
    // With the walker gone this attack finds nobody, and the queue must stay empty.
    defender->Attack();
    EXPECT_TRUE(group->get<Unit_Ground>()->Enemy_Queq.empty());
}

}  // namespace
}  // namespace hw
