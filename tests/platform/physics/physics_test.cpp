/*
 * Checks overlap queries, rays and trigger reports against bodies built from JSON. Found bodies
 * are joined into a string of one-letter names, so a comparison covers both which were found and
 * their order. Trigger tests use a component that writes down who entered, on either side. Queries
 * are expected to see a change at once, while trigger entries are read after frames have run.
 */
#include "platform/physics/physics.hpp"

#include "support/world_test.hpp"

namespace hw {
namespace {

// The fields are pasted in after the name and layer, so they must be a comma-separated list
// without outer braces.
Ref<Object> body(std::string name, std::string_view fields) {
    return buildObject(fmt::format(R"({{"name": "{}", "layer": "Enemy", {}}})", name, fields));
}

std::string names(const Colliders& colliders) {
    std::string result;
    for (const Ref<Collider>& collider : colliders) result += collider->object().name;
    return result;
}

std::string around(Vec3 center, float radius, LayerMask mask = Mask::kEnemy) {
    return names(Physics::overlapSphere(center, radius, mask));
}

struct Doorbell : Component {
    void onTriggerEnter(Object& other) override {
        heard += other.name;
        // The visitor is noted before the object switches itself off, so the entry that closes it
        // is still recorded.
        if (closes) object().setActive(false);
    }
    std::string heard;
    bool closes = false;
};

using PhysicsTest = WorldTest;

TEST_F(PhysicsTest, OverlapsTestTheShapeAndNotItsCentreOrBounds) {
    body("s", R"("SphereCollider": {"radius": 1, "center": [0, 1, 0]}, "scale": 2)");
    body("c", R"("CapsuleCollider": {"radius": 0.5, "height": 4}, "position": [20, 0, 0])");
    body("b", R"("BoxCollider": {"size": [10, 1, 1]}, "position": [40, 0, 0], "rotation": [0, 45, 0])");
    // The scaled sphere has its centre at y = 2 and a radius of 2, so a query of 0.5 touches at x
    // = 2.5 and misses at 2.6. The point (1.9, 3.9) lies within the sphere's bounds but 2.69 from
    // its centre. At (20.9, 2.2) the capsule's round end, centred at y = 1.5, is 1.14 away, beyond
    // the 1.0 needed.
    const struct {
        Vec3 center;
        const char* found;
    } cases[] = {{{2.4f, 2, 0}, "s"},    {{2.5f, 2, 0}, "s"},  {{2.6f, 2, 0}, ""},
                 {{1.9f, 3.9f, 0}, ""},  {{20, 2.4f, 0}, "c"}, {{20.9f, 1, 0}, "c"},
                 {{20.9f, 2.2f, 0}, ""}, {{43, 0, -3}, "b"},   {{43, 0, 3}, ""}};
    for (const auto& [center, found] : cases) EXPECT_EQ(around(center, 0.5f), found) << center.x << " " << center.y;

    // The box size passed here is half extents: a plank centred at 24.4 reaches down to 20.4 and
    // touches the capsule's side at 20.5, while one at 24.6 stops at 20.6.
    const auto plank = [](Vec3 center, float yaw) {
        return names(Physics::overlapBox(center, {4, 0.2f, 0.2f}, fromYaw(yaw), Mask::kEnemy));
    };
    EXPECT_EQ(plank({24.4f, 1, 0}, 0), "c");
    EXPECT_EQ(plank({24.6f, 1, 0}, 0), "");
    EXPECT_EQ(plank({22, 1, 0}, 90), "");
    EXPECT_EQ(plank({42, 0, 2}, -45), "b");
    // This plank lies parallel to the turned box, 1.41 away from its middle line, while their half
    // widths add up to only 0.7.
    EXPECT_EQ(plank({41, 0, 1}, 45), "");
    EXPECT_EQ(plank({0, 2, 0}, 10), "s");
}

TEST_F(PhysicsTest, QueriesSeeChangesMadeInTheSameCall) {
    const Ref<Object> group = Object::create("group");
    const Ref<Object> a = body("a", R"("SphereCollider": {})"), b = body("b", R"("SphereCollider": {})");
    a->setParent(group);
    // No frame runs between the changes and the queries until the destruction at the end, so an
    // index refreshed once a frame would fail here.
    EXPECT_EQ(around({}, 1), "ab");

    group->setPosition({50, 0, 0});
    EXPECT_EQ(around({}, 1), "b");
    EXPECT_EQ(around({50, 0, 0}, 1), "a");

    b->setLayer(Layer::kAlly);
    // The radius of 99 covers both bodies wherever they stand, so from here on only layer,
    // activity and existence decide what is found.
    EXPECT_EQ(around({}, 99), "a");
    EXPECT_EQ(around({}, 99, 4352), "b");

    b->get<Collider>()->setEnabled(false);
    group->setActive(false);
    EXPECT_EQ(around({}, 99, Mask::kAll), "");

    // b comes back before a, yet the result must still be "ab".
    b->get<Collider>()->setEnabled(true);
    group->setActive(true);
    EXPECT_EQ(around({}, 99, Mask::kAll), "ab") << "in order of creation, not of activation";

    a->setPosition({1, 0, 0});
    // Destroying the parent must take its child a along.
    destroy(group);
    runFrames();
    EXPECT_EQ(around({}, 99, Mask::kAll), "b");
}

TEST_F(PhysicsTest, ShapesFollowTheirObjectAndTheirFields) {
    const Ref<Object> tall = body("t", R"("SphereCollider": {}, "scale": [1, 3, 1])");
    EXPECT_EQ(around({1.4f, 0, 0}, 0.5f), "t") << "a sphere takes the largest axis of its scale";
    const Ref<SphereCollider> sphere = tall->get<SphereCollider>();
    sphere->radius = 5;
    // The new radius is put to use by refresh(); the query at x = 5.4 is well inside it.
    sphere->refresh();
    EXPECT_EQ(around({5.4f, 0, 0}, 0.5f), "t");
    // An offset centre turns with its object.
    body("r", R"("SphereCollider": {"center": [0, 0, 2]}, "position": [50, 0, 0], "rotation": [0, 90, 0])");
    // A yaw of 90 degrees turns the local offset of 2 along z into 2 along x, so the sphere is
    // found at x = 52 and not at z = 2.
    EXPECT_EQ(around({52, 0, 0}, 0.1f), "r");
    EXPECT_EQ(around({50, 0, 2}, 0.1f), "");

    // Two bodies of one object come in the order in which they were made, also after being switched off.
    const Ref<BoxCollider> box = tall->add<BoxCollider>();
    // Switching the first body off and on would put it behind the second if results followed the
    // order of activation.
    sphere->setEnabled(false);
    sphere->setEnabled(true);
    const Colliders found = Physics::overlapSphere({}, 1, Mask::kEnemy);
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found[0], sphere.as<Collider>());
    EXPECT_EQ(found[1], box.as<Collider>());
}

TEST_F(PhysicsTest, RayGivesTheNearestHitWithinItsRange) {
    body("g", R"("BoxCollider": {"size": [400, 1, 400]}, "position": [0, -0.5, 0])")->setLayer(Layer::kGround);
    body("s", R"("SphereCollider": {"radius": 1}, "position": [0, 10, 10])");
    const Vec3 eye(0, 20, 0), slant(0, -1, 1);

    // The direction has length 1.41, yet distances come in world units: the sphere's centre is
    // 14.14 away and its surface 13.14. That is also why a range of 13 finds nothing further down.
    const auto unit = Physics::raycast(eye, slant, 100);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->collider->object().name, "s");
    EXPECT_NEAR(unit->distance, std::sqrt(200.0f) - 1, 1e-3);

    // The mask leaves out the sphere in front, so the ray goes on to the top of the ground at y =
    // 0.
    const auto ground = Physics::raycast(eye, slant, 10000, Mask::kGround);
    ASSERT_TRUE(ground);
    EXPECT_LT(distance(ground->point, Vec3(0, 0, 20)), 1e-3);
    EXPECT_EQ(ground->normal, kUp);

    EXPECT_FALSE(Physics::raycast(eye, slant, 13));
    // A direction of zero length is no error; it simply hits nothing.
    EXPECT_FALSE(Physics::raycast(eye, Vec3(0), 100));
    EXPECT_FALSE(Physics::raycast({0, 10, 10}, kUp, 100)) << "starts inside";
}

TEST_F(PhysicsTest, TriggerReportsEachEntryOnceToBothSides) {
    const auto zone = body("z", R"("SphereCollider": {"radius": 2, "isTrigger": true})")->add<Doorbell>();
    const auto visitor = body("v", R"("CapsuleCollider": {}, "position": [5, 0, 0])")->add<Doorbell>();
    // Returns all that the zone has heard so far, so an unchanged string means no new entry.
    const auto visit = [&](float x) {
        visitor->object().setPosition({x, 0, 0});
        runFrames(3);
        return zone->heard;
    };
    EXPECT_EQ(visit(3), "");
    EXPECT_EQ(visit(2), "v");
    // Moving from 2 to 1 stays inside and moving to 3 leaves; neither adds a report. The return to
    // 0 does.
    EXPECT_EQ(visit(1), "v");
    EXPECT_EQ(visit(3), "v");
    EXPECT_EQ(visit(0), "vv");
    EXPECT_EQ(visitor->heard, "zz");

    // Off and on again makes the visitor still standing inside count as new. The second body also
    // stands at the origin, but the zone closes on its first entry.
    zone->object().setActive(false);
    zone->object().setActive(true);
    zone->closes = true;
    body("w", R"("SphereCollider": {})");
    EXPECT_EQ(visit(0), "vvv") << "a reused drop is collected again, and only by one";
}

TEST_F(PhysicsTest, TriggersTellOnlyLiveBodiesAndHearAReturnAnew) {
    const auto zone = body("z", R"("SphereCollider": {"radius": 2, "isTrigger": true})")->add<Doorbell>();
    body("y", R"("SphereCollider": {"radius": 2, "isTrigger": true}, "position": [3, 0, 0])")->add<Doorbell>();
    const auto v = body("v", R"("SphereCollider": {}, "position": [9, 0, 0])")->add<Doorbell>();
    const auto w = body("w", R"("SphereCollider": {}, "position": [9, 0, 0])")->add<Doorbell>();
    runFrames();
    EXPECT_EQ(zone->heard, "") << "a trigger does not set off another";

    // The zone closes on its first visitor, so the second, who came in the same frame, is told of nothing.
    zone->closes = true;
    // At x = -1.5 both bodies are inside z and well clear of y, whose edge is at x = 1, so all
    // they hear comes from z.
    v->object().setPosition({-1.5f, 0, 0});
    w->object().setPosition({-1.5f, 0, 0});
    runFrames();
    EXPECT_EQ(zone->heard.size(), 1u);
    EXPECT_EQ(v->heard + w->heard, "z");

    // Whoever is switched off and on, even within a frame, has entered anew; a switched-off part hears nothing.
    zone->closes = false;
    zone->heard.clear();
    zone->object().setActive(true);
    runFrames();
    // Which of the two is told first is left open, so the strings are stored and later compared
    // with what is added.
    const std::string first = zone->heard, told = v->heard;
    v->object().get<Collider>()->setEnabled(false);
    v->object().get<Collider>()->setEnabled(true);
    // Only the listening component is switched off. Its collider stays live, so the zone hears of
    // the return while v itself hears nothing.
    v->setEnabled(false);
    runFrames();
    EXPECT_EQ(zone->heard, first + "v");
    EXPECT_EQ(v->heard, told);
}

TEST_F(PhysicsTest, UnknownLayerNameIsRejected) {
    // The names are resolved while the object is built, so the error comes from building it and
    // not from a later query.
    EXPECT_ANY_THROW(body("z", R"("SphereCollider": {"triggeredBy": ["user", "Enemies"]})"));
}

}  // namespace
}  // namespace hw
