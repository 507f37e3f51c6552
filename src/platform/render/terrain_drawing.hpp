#pragma once

#include <map>
#include <memory>

#include "platform/render/batch.hpp"
#include "platform/visuals/view.hpp"

namespace hw {

class Land;
class Terrain;

/// Draws the live terrains. Each is baked once, with its scenery and the scenery's shadows, into square chunks.
class TerrainDrawing {
public:
    TerrainDrawing();
    ~TerrainDrawing();

    /// Bakes what is new and finds the chunks in view.
    void prepare(const View& view, Vec3 sunDirection);

    void drawGround(DrawStatistics& statistics) const;
    void drawShadows(DrawStatistics& statistics) const;
    void drawScenery(DrawStatistics& statistics) const;

private:
    struct Chunk;
    struct Baked;

    const Baked& baked(Terrain& terrain, Vec3 sunDirection);

    std::vector<std::unique_ptr<Baked>> baked_;
    std::vector<const Chunk*> visible_;
};

}  // namespace hw
