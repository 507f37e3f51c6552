#pragma once

#include "platform/particles/particle_drawing.hpp"
#include "platform/render/model_drawing.hpp"
#include "platform/render/terrain_drawing.hpp"
#include "platform/render/world_shaders.hpp"

namespace hw {

/// Draws what a camera sees into the bound framebuffer, which needs depth and stencil.
class WorldPainter {
public:
    WorldPainter();

    /// Tall baked scenery, and models marked to fade in the way, between the eye and `sight` are drawn see-through.
    void drawWorld(View view, DrawStatistics& statistics, std::optional<Vec3> sight = {});
    /// Only the models on and below the subject, under studio light on a clear background.
    void drawSubject(const Object& subject, const View& view, DrawStatistics& statistics);
    void endPicture() { models_.forgetUnusedTextures(); }

private:
    void begin(const View& view, const Atmosphere& atmosphere, Color background);
    void drawTerrain(DrawStatistics& statistics);
    void drawSky(const View& view, DrawStatistics& statistics);
    void drawFadedScenery(DrawStatistics& statistics);
    void drawTranslucentModels(DrawStatistics& statistics);
    void drawMarks(const View& view, DrawStatistics& statistics);
    void drawParticles(const View& view, DrawStatistics& statistics, std::optional<Vec3> sight);
    /// Lowers the opacity of the quads of effects that fade in the way and stand between the eye and `sight`.
    void fadeParticlesInTheWay(Vec3 eye, std::optional<Vec3> sight);

    WorldShaders shaders_;
    TerrainDrawing terrain_;
    ModelDrawing models_;
    Batch marks_, particles_;
    std::vector<ParticleQuad> quads_;
    SightFades<const ParticleSystem*> fadingEffects_;
    gl::Texture particleAtlas_;
};

}  // namespace hw
