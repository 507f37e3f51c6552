/*
 * Turns a terrain plan into colliders, and answers where the ground lies under a place. On waking,
 * a solid terrain builds one Ground object, with stepped boxes for its solid fields and a child
 * obstacle for each stand of its solid props. The shape of the land is worked out separately, on
 * first use, and kept in land_; the static queries use it to choose among the live terrains. Plan
 * points are offsets from the terrain's position along x and z.
 */
#include "platform/visuals/terrain.hpp"

#include "platform/base/data_files.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/fields.hpp"
#include "platform/visuals/land.hpp"

namespace hw {
namespace {

void addBox(Object& object, Vec3 center, Vec3 size) {
    const Ref<BoxCollider> box = object.add<BoxCollider>();
    box->center = center;
    box->size = size;
    box->refresh();
}

/// Overlapping boxes, from wide to long, follow the rounded corners in steps.
void addFloor(Object& ground, const TerrainField& field) {
    constexpr float kThickness = 1, kRoundingPerStep = 2;
    const float round = field.cornerRadius();
    const int steps = std::max(toInt(round / kRoundingPerStep), 1);
    for (int step = 0; step <= steps; ++step) {
        const float angle = kPi / 2 * step / steps;
        // With a size of 40 by 40 and a radius of 4 there are two steps, so three boxes: 40 by 32,
        // about 37.7 by 37.7, and 32 by 40.
        const Vec2 size = field.size - 2 * round * (1.f - Vec2(std::cos(angle), std::sin(angle)));
        // A full circle starts and ends with a box of no width, which is left out.
        if (std::min(size.x, size.y) < kThickness) continue;
        addBox(ground, {field.at.x, -kThickness / 2, field.at.y}, {size.x, kThickness, size.y});
    }
}

/// Only what stands below it can stop someone who walks by: a mushroom's cap or a tree's crown is over his head.
constexpr float kHeadHeight = 1.6f;

/// The bounds of the part of a mesh that stands below `height`, at its full height.
std::pair<Vec3, Vec3> footprint(const Mesh& mesh, float height) {
    // Starts inside out, so that the first vertex low enough sets both corners.
    Vec3 lower = mesh.upper, upper = mesh.lower;
    for (const Vertex& vertex : mesh.vertices) {
        if (vertex.position.y > mesh.lower.y + height) continue;
        lower = min(lower, vertex.position);
        upper = max(upper, vertex.position);
    }
    // Still inside out means that no vertex was low enough, and the whole mesh counts.
    if (lower.x > upper.x || lower.z > upper.z) return {mesh.lower, mesh.upper};
    return {{lower.x, mesh.lower.y, lower.z}, {upper.x, mesh.upper.y, upper.z}};
}

void addObstacle(Object& ground, const TerrainProp& prop, const PropStand& stand) {
    const Ref<Object> obstacle = Object::create(prop.model->name(), Ref<Object>(ground));
    obstacle->setLayer(Layer::kEnvironment);
    obstacle->setLocalPosition({stand.at.x, 0, stand.at.y});
    obstacle->setLocalRotation(fromYaw(stand.yaw));
    // The mesh is measured before scaling, so at scale 2 the limit is 0.8 in its own units; the
    // box is scaled up afterwards.
    const auto [lower, upper] = footprint(prop.model->mesh(), kHeadHeight / prop.scale);
    addBox(*obstacle, (lower + upper) * 0.5f * prop.scale, (upper - lower) * prop.scale);
}

}  // namespace

HW_COMPONENT(Terrain);

void Terrain::describe(Fields& fields) {
    fields.add("biome", plan.biome);
    fields.add("seed", plan.seed);
    fields.add("margin", plan.margin);
    fields.add("fields", plan.fields);
    fields.add("paths", plan.paths);
    fields.add("waters", plan.waters);
    fields.add("props", plan.props);
    fields.add("scatter", plan.scatter);
    HW_FIELDS(solid)
}

void Terrain::checkData() {
    if (!plan.biome || plan.fields.empty()) throw DataError("a terrain needs a biome and at least one field");
    for (const TerrainProp& prop : plan.props) {
        // A spacing of zero would end in a division by zero in standsOf.
        if (!prop.model || prop.spacing <= 0) throw DataError("a prop needs a model and a spacing above zero");
    }
}

void Terrain::awake() {
    if (!solid) return;
    const Ref<Object> ground = Object::create("Ground", Ref<Object>(object()));
    ground->setLayer(Layer::kGround);
    for (const TerrainField& field : plan.fields) {
        if (field.solid) addFloor(*ground, field);
    }
    for (const TerrainProp& prop : plan.props) {
        if (!prop.solid) continue;
        for (const PropStand& stand : standsOf(prop)) addObstacle(*ground, prop, stand);
    }
}

const std::shared_ptr<const Land>& Terrain::land() {
    if (!land_) land_ = std::make_shared<Land>(plan);
    return land_;
}

Vec2 Terrain::planPoint(Vec3 place) const {
    const Vec3 offset = place - position();
    return {offset.x, offset.z};
}

Terrain* Terrain::nearest(Vec3 place) {
    // Distances are below zero inside a field, so a terrain whose field holds the place beats
    // those beside it. Asking builds the land of each live terrain that has none yet.
    const auto found = std::ranges::min_element(
        live(), {}, [&](Terrain* terrain) { return terrain->land()->fieldDistance(terrain->planPoint(place)); });
    return found == live().end() ? nullptr : *found;
}

float Terrain::groundHeight(Vec3 place) {
    Terrain* terrain = nearest(place);
    if (!terrain) return 0;
    // Whatever stands over the water of a field stands on a bridge.
    const Vec2 point = terrain->planPoint(place);
    const bool level = terrain->land()->fieldDistance(point) < 0;
    return terrain->position().y + (level ? 0 : terrain->land()->heightAt(point));
}

}  // namespace hw
