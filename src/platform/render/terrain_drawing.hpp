#pragma once

#include <memory>
#include <optional>

#include "platform/render/batch.hpp"
#include "platform/render/sight_line.hpp"
#include "platform/visuals/view.hpp"

namespace hw {

class Land;
class Terrain;

/// Draws the live terrains. Each is baked once, with its scenery and the scenery's shadows, into square chunks.
class TerrainDrawing {
public:
    TerrainDrawing();
    ~TerrainDrawing();

    /// Bakes what is new and finds the chunks in view. Tall scenery that stands between the eye and `sight`
    /// fades out, over a few pictures, and back in once it no longer does.
    void prepare(const View& view, Vec3 sunDirection, std::optional<Vec3> sight = {});

    void drawGround(DrawStatistics& statistics) const;
    void drawShadows(DrawStatistics& statistics) const;
    /// What is opaque of it.
    void drawScenery(DrawStatistics& statistics) const;
    /// What is fading, blended over the rest.
    void drawFadedScenery(DrawStatistics& statistics);

private:
    struct Chunk;
    struct Baked;
    struct Standing;

    const Baked& baked(Terrain& terrain, Vec3 sunDirection);
    void fade(const View& view, std::optional<Vec3> sight);

    std::vector<std::unique_ptr<Baked>> baked_;
    std::vector<const Chunk*> visible_;
    SightFades<const Standing*> fading_;  ///< By what is drawn see-through: how opaque it is.
    Batch faded_;
};

}  // namespace hw
