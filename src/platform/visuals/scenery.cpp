/*
 * Fills the land with models: first the plan's props at their set places, then the biome's
 * scatter, then the plan's own. Props must come first, since strewn models keep clear of them. All
 * chance comes from one source seeded by the plan, so adding, removing or reordering a draw
 * changes everything placed after it. The pieces only point to their meshes, so the models must
 * outlive them.
 */
#include "platform/visuals/scenery.hpp"

#include "platform/models/model_shape.hpp"

namespace hw {
namespace {

constexpr float kBorderWidth = 7;
/// Grass and flowers are too small to see further than this from a field.
constexpr float kOpenReach = 22;
/// Seen from the south at the battle cameras' pitch, a model hides this many times its height of ground.
constexpr float kHiddenPerHeight = 1.1f;

bool liesIn(Zone zone, const Land::Site& site) {
    // Zones may overlap: a point 5 units from a field and far from roads and water is Open, Border
    // and Wild at once. Open also takes in the field itself, where the distance is negative.
    const bool bare = site.road() > 0.8f && site.water > 1.6f;
    switch (zone) {
        case Zone::Open: return bare && site.field < kOpenReach;
        case Zone::Border: return bare && site.road() > 1.8f && site.field > 1 && site.field < kBorderWidth;
        case Zone::Wild: return site.field > 3 && site.road() > 3 && site.water > 3;
        case Zone::Path: return site.dirt < 0.3f && site.paving > 1 && site.water > 1.6f;
        case Zone::Shore: return site.water > 0 && site.water < 1.6f && site.road() > 1.5f;
        case Zone::Water: return site.water < -1 && site.road() > 1.5f;
    }
    return false;
}

class Planter {
public:
    explicit Planter(const Land& land) : land_(land), random_(land.plan().seed) {}

    void set(const TerrainProp& prop) {
        for (const auto& [at, yaw] : standsOf(prop)) {
            // A prop over water stands at height zero, not on the bed.
            pieces.push_back(
                {&prop.model->mesh(), {at.x, std::max(land_.heightAt(at), 0.f), at.y}, yaw, prop.scale, 1});
        }
        propCount_ = pieces.size();
    }

    /// One try in each cell of a grid, so that models rarely stand in one another.
    void strew(const Scatter& scatter) {
        if (scatter.models.empty() || scatter.density <= 0) return;
        ++layer_;
        // Density counts tries per 10 by 10 units: 4 gives cells of 5. Clumping of 1 doubles the
        // tries, and tryAt drops about half of them again where the glade is 0.5.
        const float cell = 10 / std::sqrt(scatter.density * (1 + scatter.clumping));
        for (float z = land_.lower().y; z < land_.upper().y - cell; z += cell) {
            for (float x = land_.lower().x; x < land_.upper().x - cell; x += cell) {
                // The braces fix the order of the two draws, which parentheses would not.
                tryAt(scatter, Vec2{x, z} + Vec2{random_.range(0.f, 0.85f), random_.range(0.f, 0.85f)} * cell);
            }
        }
    }

    std::vector<SceneryPiece> pieces;

private:
    void tryAt(const Scatter& scatter, Vec2 at) {
        if (!liesIn(scatter.zone, land_.siteAt(at))) return;
        const float glade = clamp01(0.5f + land_.noise(at, scatter.zone == Zone::Wild ? 22 : 9, layer_) * 2);
        if (random_.value() < scatter.clumping * glade) return;

        const Mesh& mesh = scatter.models[random_.range(0, scatter.models.count())]->mesh();
        const float scale = random_.range(scatter.scale.x, scatter.scale.y);
        if (touchesProp(at) || (scatter.zone == Zone::Wild && hidesField(at, mesh.upper.y * scale))) return;
        const Vec3 position{at.x, land_.heightAt(at), at.y};
        pieces.push_back({&mesh, position, random_.range(0.f, 360.f), scale, random_.range(0.9f, 1.08f)});
    }

    bool hidesField(Vec2 at, float height) const {
        // A model 10 high hides 11 units to its north, so at 8 units south of a field it is
        // refused.
        return land_.fieldDistance(at + Vec2(0, height * kHiddenPerHeight)) < 0;
    }

    bool touchesProp(Vec2 at) const {
        // Only the props at the front of the list are checked, not other strewn models.
        return std::any_of(pieces.begin(), pieces.begin() + propCount_, [&](const SceneryPiece& prop) {
            // Half the diagonal of the footprint holds at any yaw: 6 by 8 gives 5.
            const float reach = length(flattened(prop.mesh->upper - prop.mesh->lower)) / 2 * prop.scale;
            return distance(Vec2(prop.position.x, prop.position.z), at) < reach + 0.5f;
        });
    }

    const Land& land_;
    RandomSource random_;
    std::size_t propCount_ = 0;
    int layer_ = 10;  ///< Of noise; the land itself uses the first few.
};

}  // namespace

std::vector<SceneryPiece> placeScenery(const Land& land) {
    Planter planter(land);
    for (const TerrainProp& prop : land.plan().props) planter.set(prop);
    for (const Scatter& scatter : land.plan().biome->scatter) planter.strew(scatter);
    for (const Scatter& scatter : land.plan().scatter) planter.strew(scatter);
    return std::move(planter.pieces);
}

}  // namespace hw
