// The hunt areas' ground, as their data lays it out.

#include <fmt/format.h>

#include <limits>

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

// Only what is solid stops a walker, at its foot. So whatever stands in the walked ground higher than a walker's waist
// is solid, or heroes walk into it and run in place against the ground's edge behind it, as beside a hornets' nest.
TEST_F(HuntGrounds, WhatStandsInTheWalkedGroundIsSolid) {
    constexpr float kHeadHeight = 1.6f, kWaist = 1, kReach = 1;
    List<std::string> walkedThrough;
    for (const char* area : {"forest", "desert", "snow"}) {
        const Ref<Object> ground = loadTemplate(fmt::format("scenes/hunt/{}", area));
        const Land& land = *ground->get<Terrain>()->land();
        for (const TerrainProp& prop : land.plan().props) {
            if (prop.solid || prop.model->name() == "plankBridge") continue;
            // The part below head height, as a solid prop's obstacle takes it.
            const Mesh& mesh = prop.model->mesh();
            Vec3 lower = mesh.upper, upper = mesh.lower;
            for (const Vertex& vertex : mesh.vertices) {
                if (vertex.position.y > mesh.lower.y + kHeadHeight / prop.scale) continue;
                lower = min(lower, vertex.position);
                upper = max(upper, vertex.position);
            }
            if ((std::min(upper.y, mesh.lower.y + kHeadHeight / prop.scale) - mesh.lower.y) * prop.scale < kWaist)
                continue;
            for (const PropStand& stand : standsOf(prop)) {
                const float yaw = glm::radians(stand.yaw);
                float deepest = std::numeric_limits<float>::infinity();
                for (float u = 0; u <= 1; u += 0.25f) {
                    for (float v = 0; v <= 1; v += 0.25f) {
                        const Vec2 local =
                            Vec2(glm::mix(lower.x, upper.x, u), glm::mix(lower.z, upper.z, v)) * prop.scale;
                        const Vec2 point = stand.at + Vec2(local.x * std::cos(yaw) + local.y * std::sin(yaw),
                                                           local.y * std::cos(yaw) - local.x * std::sin(yaw));
                        deepest = std::min(deepest, land.siteAt(point).field);
                    }
                }
                if (deepest < -kReach)
                    walkedThrough.push_back(
                        fmt::format("{} {} at ({}, {})", area, prop.model->name(), stand.at.x, stand.at.y));
            }
        }
    }
    EXPECT_TRUE(walkedThrough.empty()) << join(walkedThrough, ", ");
}

}  // namespace
}  // namespace hw
