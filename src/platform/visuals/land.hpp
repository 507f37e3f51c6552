#pragma once

#include "platform/visuals/terrain_plan.hpp"

namespace hw {

/// The shape of the land that a plan describes, in the terrain's own space.
class Land {
public:
    /// The distances from a point to the edge of the nearest of each feature, negative inside it.
    struct Site {
        float field, dirt, paving, water;

        float road() const { return std::min(dirt, paving); }
    };

    explicit Land(const TerrainPlan& plan);

    Site siteAt(Vec2 point) const;
    float fieldDistance(Vec2 point) const;
    /// Zero on fields and paths, a little less on water, and rising into hills away from them.
    float heightAt(Vec2 point) const;
    /// Smooth noise in about -1 to 1 that changes over `size` units; each `layer` is unrelated to the others.
    float noise(Vec2 point, float size, int layer) const;

    const TerrainPlan& plan() const { return plan_; }
    Vec2 lower() const { return lower_; }
    Vec2 upper() const { return upper_; }

private:
    TerrainPlan plan_;  ///< With its bands made curved.
    Vec2 lower_, upper_;
};

}  // namespace hw
