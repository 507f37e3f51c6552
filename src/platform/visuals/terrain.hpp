#pragma once

#include <memory>

#include "platform/visuals/terrain_plan.hpp"

namespace hw {

class Land;

/// A piece of country: level fields to fight on, paths, water, and hills with scenery all around.
/// It lies at its object's position, and is neither turned nor scaled with it.
class Terrain : public Listed<Terrain> {
public:
    void describe(Fields& fields) override;
    void checkData() override;
    void awake() override;

    /// The live terrain whose fields are nearest to the place, or null.
    static Terrain* nearest(Vec3 place);
    /// Where shadows and marks lie below a place: on the nearest terrain, or else at zero.
    static float groundHeight(Vec3 place);

    /// Worked out from the plan on first use; later changes to the plan do not show.
    const std::shared_ptr<const Land>& land();

    TerrainPlan plan;
    /// Whether the fields and the solid props get colliders, for rays and navigation.
    bool solid = true;

private:
    Vec2 planPoint(Vec3 place) const;

    std::shared_ptr<const Land> land_;
};

}  // namespace hw
