/*
 * Draws one camera's picture in a fixed order of passes, each leaning on the depth, stencil and
 * blend state that the passes before it leave. Solid things come first and fill the depth buffer,
 * the sky takes the pixels they left open, shadows darken the result, and see-through things are
 * blended on top. Both public draw calls pick their models, have them prepared for the view, and
 * then let begin() load the scene into the shaders and clear the framebuffer. Decals, lines and
 * particles are gathered into batches of triangles on the CPU for each picture.
 */
#include "platform/render/world_painter.hpp"

#include <map>

#include "platform/models/model.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/mark_meshes.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/visuals/decal.hpp"
#include "platform/visuals/line.hpp"

namespace hw {
namespace {

/// While it lives, what is drawn is blended in and hides nothing.
struct Blending {
    // Only depth writing is switched off. The depth test goes on, so solid things in front still
    // hide what is blended, while blended things do not hide one another.
    Blending(GLenum source, GLenum destination) {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
        glDepthMask(GL_FALSE);
    }
    ~Blending() {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
};

/// While it lives, what is drawn darkens the picture, each pixel once however many shadows fall on it.
struct Shading : Blending {
    // These factors multiply the picture by the shader's output, so 1 leaves a pixel as it was.
    // The stencil test passes only where the count is 0 and then raises it, so a second shadow on
    // the same pixel is rejected. The counts last until begin() clears them, which makes the
    // terrain's and the models' shadows share them.
    explicit Shading(const WorldShaders& shaders) : Blending(GL_DST_COLOR, GL_ZERO) {
        shaders.shadow.use();
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
    ~Shading() { glDisable(GL_STENCIL_TEST); }
};

}  // namespace

WorldPainter::WorldPainter() {
    particleAtlas_.upload(kParticleAtlasSize, kParticleAtlasSize, paintParticleAtlas().data());
}

void WorldPainter::drawWorld(View view, DrawStatistics& statistics, std::optional<Vec3> sight) {
    const Atmosphere atmosphere = atmosphereAt(view.position);
    // Nothing is drawn past the end of the fog. With near 0.5, far 1000 and fog ending at 300, the
    // far plane becomes 300; with fog ending at 0 it becomes 1. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires. It must happen before the
    // view is handed on, so that all passes use the same far plane.
    view.farPlane = std::clamp(atmosphere.fogEnd, view.nearPlane * 2, std::max(view.farPlane, view.nearPlane * 2));
    terrain_.prepare(view, atmosphere.sunDirection(), sight);
    // A model that hangs in a window has a place in the world too, but is not part of it.
    std::vector<Model*> shown = world().system<Models>().all();
    std::erase_if(shown, [](Model* model) { return static_cast<bool>(model->object().getInParents<Studio>()); });
    models_.stepFading();
    models_.prepare(shown, view, atmosphere.sunDirection(), sight);

    begin(view, atmosphere, atmosphere.horizon);
    drawTerrain(statistics);
    models_.drawSolid(shaders_, statistics);
    drawSky(view, statistics);
    {
        const Shading shading(shaders_);
        models_.drawShadows(statistics);
    }
    drawMarks(view, statistics);
    drawFadedScenery(statistics);
    drawTranslucentModels(statistics);
    drawParticles(view, statistics, sight);
    glDisable(GL_DEPTH_TEST);
}

void WorldPainter::drawSubject(const Object& subject, const View& view, DrawStatistics& statistics) {
    std::vector<Model*> shown = world().system<Models>().all();
    std::erase_if(shown, [&](Model* model) { return !model->object().isWithin(subject); });
    models_.prepare(shown, view, Vec3(0));

    // A copy, since the asset is shared and the next line changes it. Turning the sun with the
    // camera lights the subject from the same side whichever way the camera faces.
    Atmosphere studio = *loadAsset<Atmosphere>("studio");
    studio.sunYaw += yawOf(view.forward());
    begin(view, studio, {0, 0, 0, 0});
    models_.drawSolid(shaders_, statistics);
    drawTranslucentModels(statistics);
    glDisable(GL_DEPTH_TEST);
}

void WorldPainter::begin(const View& view, const Atmosphere& atmosphere, Color background) {
    shaders_.setScene(view, atmosphere);
    glDisable(GL_BLEND);
    // A scissor box or a closed depth mask would also limit glClear, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, which is also the cleared depth. GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void WorldPainter::drawTerrain(DrawStatistics& statistics) {
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    shaders_.lit.use();
    terrain_.drawGround(statistics);
    {
        // Before anything stands on the ground, since these shadows float a little.
        const Shading shading(shaders_);
        terrain_.drawShadows(statistics);
    }
    // Shading left the shadow program in use.
    shaders_.lit.use();
    terrain_.drawScenery(statistics);
    glDisable(GL_CULL_FACE);
}

void WorldPainter::drawSky(const View& view, DrawStatistics& statistics) {
    // If even the ray through the middle of the picture's upper edge does not rise, the sky pass
    // is skipped.
    if (view.screenToRay({view.size.x / 2, view.size.y}).direction.y <= 0) return;
    shaders_.sky.use();
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++statistics.drawCalls;
}

void WorldPainter::drawFadedScenery(DrawStatistics& statistics) {
    const Blending blending(GL_ONE, GL_ZERO);
    // Replaces the factors given to the guard, which is here for its switches. Alpha has factors
    // of its own so that the picture's coverage stays right: alpha 0.5 over an opaque pixel gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Its far faces would show through its near ones.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    shaders_.lit.use();
    terrain_.drawFadedScenery(statistics);
    glDisable(GL_CULL_FACE);
}

void WorldPainter::drawTranslucentModels(DrawStatistics& statistics) {
    const Blending blending(GL_ONE, GL_ZERO);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    models_.drawTranslucent(shaders_, statistics);
}

void WorldPainter::drawMarks(const View& view, DrawStatistics& statistics) {
    // Both go into one batch, so lines are blended over decals.
    for (const Decal* decal : Decal::live()) addDecal(*decal, marks_.triangles);
    for (const Line* line : Line::live()) addLine(*line, view.position, marks_.triangles);
    marks_.upload();

    const Blending blending(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shaders_.plain.use();
    marks_.draw(statistics);
}

void WorldPainter::fadeParticlesInTheWay(Vec3 eye, std::optional<Vec3> sight) {
    // Steps once for each picture, with or without a sight, so that fades already begun can go on.
    fadingEffects_.step();
    if (sight) {
        std::map<const ParticleSystem*, std::pair<Vec3, Vec3>> bounds;
        for (const ParticleQuad& quad : quads_) {
            if (!quad.system || !quad.system->fadesInTheWay) continue;
            // Half the size of the axis-aligned box around the quad: right (0.5, 0, 0.5) and up
            // (0, 1, 0) reach (0.5, 1, 0.5). The boxes of a system's quads are joined, so an
            // effect fades as a whole.
            const Vec3 reach = glm::abs(quad.right) + glm::abs(quad.up);
            auto [entry, added] = bounds.try_emplace(quad.system, quad.center - reach, quad.center + reach);
            entry->second.first = glm::min(entry->second.first, quad.center - reach);
            entry->second.second = glm::max(entry->second.second, quad.center + reach);
        }
        for (const auto& [system, box] : bounds) {
            const auto [near, far] = grazedBox(box.first, box.second);
            if (crossesBox(eye, *sight, near, far)) fadingEffects_.inTheWay(system);
        }
    }
    for (ParticleQuad& quad : quads_) {
        // Scales the whole colour, as premultiplied blending needs.
        if (quad.system && fadingEffects_.contains(quad.system)) quad.color *= fadingEffects_.opacityOf(quad.system);
    }
}

void WorldPainter::drawParticles(const View& view, DrawStatistics& statistics, std::optional<Vec3> sight) {
    quads_.clear();
    collectParticleQuads(world(), {view.position, view.right(), view.up(), view.forward()}, quads_);
    fadeParticlesInTheWay(view.position, sight);
    const Frustum frustum(view);
    for (const ParticleQuad& quad : quads_) {
        // The radius reaches a corner: a right of length 3 and an up of length 4, at right angles,
        // give 5.
        if (!frustum.touchesSphere(quad.center, length(quad.right + quad.up))) continue;
        const Packed color = pack(quad.color);
        const auto corner = [&](float x, float y) {
            return DrawVertex{.position = quad.center + quad.right * x + quad.up * y,
                              .color = color,
                              .uv = glm::mix(quad.uvMin, quad.uvMax, Vec2(x + 1, y + 1) / 2.f)};
        };
        addQuad(particles_.triangles, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    particles_.upload();

    const Blending blending(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shaders_.plainTextured.use();
    particleAtlas_.bind();
    particles_.draw(statistics);
}

}  // namespace hw
