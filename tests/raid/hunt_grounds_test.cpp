// The hunt areas' ground, as their data lays it out.

#include <fmt/format.h>

#include "platform/models/model_shape.hpp"
#include "platform/text/strings.hpp"
#include "platform/visuals/land.hpp"
#include "platform/visuals/terrain.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

using HuntGrounds = WorldTest;

/// Whether the point lies on the deck of a bridge: a plank bridge is 6 wide and 12 long before its scale.
bool onABridge(const TerrainPlan& plan, Vec2 point) {
    static const ModelShapePtr bridge = ModelShape::named("plankBridge");
    for (const TerrainProp& prop : plan.props) {
        if (prop.model != bridge) continue;
        const float yaw = glm::radians(prop.yaw);
        const Vec2 away = (point - prop.at) / prop.scale;
        const Vec2 local{dot(away, Vec2(std::cos(yaw), -std::sin(yaw))), dot(away, Vec2(std::sin(yaw), std::cos(yaw)))};
        if (std::abs(local.x) <= 3 && std::abs(local.y) <= 6) return true;
    }
    return false;
}

// A hero walks wherever a field lies, and a field over water is level: only a bridge may stand there, or he wades.
// The snowfield's lake and brook are frozen, with a wreck and a barrel in the ice, and may be walked on.
TEST_F(HuntGrounds, TheWalkedGroundCrossesWaterOnlyOnBridges) {
    constexpr float kStep = 0.5f, kWellInside = -0.6f;
    for (const char* area : {"forest", "desert"}) {
        const Ref<Object> ground = loadTemplate(fmt::format("scenes/hunt/{}", area));
        const Land& land = *ground->get<Terrain>()->land();
        List<std::string> wading;
        for (const TerrainField& field : land.plan().fields) {
            for (float x = field.at.x - field.size.x / 2; x <= field.at.x + field.size.x / 2; x += kStep) {
                for (float z = field.at.y - field.size.y / 2; z <= field.at.y + field.size.y / 2; z += kStep) {
                    const Vec2 point{x, z};
                    const Land::Site site = land.siteAt(point);
                    if (site.field < kWellInside && site.water < kWellInside && !onABridge(land.plan(), point))
                        wading.push_back(
                            fmt::format("({}, {}) in the field at ({}, {})", x, z, field.at.x, field.at.y));
                }
            }
        }
        EXPECT_TRUE(wading.empty()) << area << ": " << join(wading, ", ");
    }
}

}  // namespace
}  // namespace hw
