#pragma once

#include <map>
#include <optional>

#include "platform/models/texture.hpp"
#include "platform/render/batch.hpp"
#include "platform/render/sight_line.hpp"
#include "platform/visuals/view.hpp"

namespace hw {

class Model;
struct Mesh;
struct WorldShaders;

/// Draws models, however many and different, in a handful of calls. They are posed here rather than in a
/// shader so that faces turned away are never submitted: a software rasteriser pays for each triangle it is given.
class ModelDrawing {
public:
    /// Poses the models in view, and casts their shadows unless `sunDirection` is zero. Those marked to fade in the
    /// way go see-through while they stand between the eye and `sight`.
    void prepare(std::span<Model* const> models, const View& view, Vec3 sunDirection, std::optional<Vec3> sight = {});
    /// Brings what has faded back by a picture's step: once for each picture of the world, before its `prepare`.
    void stepFading();

    void drawSolid(const WorldShaders& shaders, DrawStatistics& statistics) const;
    void drawTranslucent(const WorldShaders& shaders, DrawStatistics& statistics) const;
    void drawShadows(DrawStatistics& statistics) const { shadows_.draw(statistics); }

    /// Frees the copies of textures that no model has shown since the last call.
    void forgetUnusedTextures();

private:
    /// The faces that share a texture, or have none.
    struct Layer {
        Batch solid, translucent;
    };
    struct TexturedLayer : Layer {
        gl::Texture texture;
        bool used = false;
    };

    void pose(const Model& model);
    /// How opaque the model that was last posed is drawn in this picture.
    float opacityOf(const Model& model, Vec3 eye, std::optional<Vec3> sight);
    void addFaces(const Model& model, Vec3 eye, float opacity);
    void addShadow(const Model& model, Vec3 sunDirection);
    void addCastShadow(const Mesh& mesh, Vec3 sunDirection, float ground);
    void addRoundShadow(Vec3 middle, float radius);
    Layer& layerOf(const TexturePtr& texture);
    void draw(Batch Layer::*batch, const WorldShaders& shaders, DrawStatistics& statistics) const;

    Layer untextured_;
    std::map<std::uint64_t, TexturedLayer> textured_;  ///< By the texture's revision.
    Batch shadows_;
    bool crowded_ = false;
    SightFades<const Model*> fading_;  ///< By what is drawn see-through: how opaque it is.

    // Of the model last posed.
    std::vector<Mat4> bones_;
    std::vector<Vec3> points_, normals_;
};

}  // namespace hw
