#include "platform/visuals/terrain.hpp"

#include "platform/base/data_files.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/fields.hpp"
#include "platform/visuals/land.hpp"

namespace hw {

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
        if (!prop.model || prop.spacing <= 0) throw DataError("a prop needs a model and a spacing above zero");
    }
}

void Terrain::awake() {
    if (!solid) return;
    constexpr float kThickness = 1;
    const Ref<Object> ground = Object::create("Ground", Ref<Object>(object()));
    ground->setActive(false);
    ground->setLayer(Layer::kGround);
    for (const TerrainField& field : plan.fields) {
        const Ref<BoxCollider> box = ground->add<BoxCollider>();
        box->center = {field.at.x, -kThickness / 2, field.at.y};
        box->size = {field.size.x, kThickness, field.size.y};
    }
    ground->setActive(true);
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
