/*
 * Assembles a mesh by walking a tree of parts and collecting the triangles of each bone
 * separately. addModel() merges the layers of a model, addPart() settles bone and palette,
 * addCopies() places the repeats, and addContent() either descends into a model or group or has
 * addSolid() store a solid. The Context is passed by value all the way down, so what one part
 * changes does not reach its siblings. finish() then joins the pieces in bone order, which gives
 * the sorted runs that Mesh promises.
 */
#include "platform/models/mesh_builder.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/animation/definition.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/models/palette.hpp"
#include "platform/models/solid.hpp"

namespace hw {
namespace {

constexpr float kAtlasSize = 512;
constexpr int kDeepestNesting = 12;

Mat4 placement(Vec3 at, Vec3 angles, Vec3 scale) {
    // A point is scaled first, then turned, then moved, so neither scale nor turn affects the
    // offset.
    return glm::scale(glm::translate(Mat4(1), at) * glm::mat4_cast(fromEuler(angles)), scale);
}

/// What a part inherits from the groups and models around it.
struct Context {
    Mat4 matrix{1};  ///< Into the space of the bone.
    int bone = 0;
    Palette palette;
    int depth = 0;
    bool included = false;  ///< Inside another model, where the parts' own bones mean nothing.
};

/// The rectangle of the texture that "uv" or "uvBack" names, as fractions: x, y, width, height.
Vec4 textureArea(const Definition& area) {
    // A boolean stands for the whole texture, without the inset used below.
    if (area.json().isBool()) return {0, 0, 1, 1};
    // The four values are pixels of the atlas: 0, 0, 64, 32 becomes an area from 0.5 to 63.5
    // across and 0.5 to 31.5 down, divided by 512.
    const auto values = area.numbers(4, 4);
    // Half a pixel in, so that filtering takes nothing from the neighbouring area.
    return Vec4(values[0] + 0.5f, values[1] + 0.5f, values[2] - 1, values[3] - 1) / kAtlasSize;
}

/// Projects the area onto the points as seen from the front.
std::vector<Vec2> projectedUvs(const std::vector<Vec3>& points, Vec4 area) {
    // The bounds start from the first point, so the list must not be empty.
    Vec2 lower(points.front()), upper(points.front());
    for (const Vec3& point : points) {
        lower = glm::min(lower, Vec2(point));
        upper = glm::max(upper, Vec2(point));
    }
    std::vector<Vec2> uvs;
    for (const Vec3& point : points) {
        // The bounds are swapped for x, so the largest x gets the left edge of the area: from the
        // front, the model's positive x lies on the viewer's left.
        uvs.emplace_back(area.x + area.z * inverseLerp(upper.x, lower.x, point.x),
                         area.y + area.w * inverseLerp(lower.y, upper.y, point.y));
    }
    return uvs;
}

// Gathers one mesh per bone until finish() joins them. The rig and the joints are borrowed and
// must outlive the builder.
class MeshBuilder {
public:
    // There is one piece for each joint, so `joints` needs an element even without a rig, because
    // parts go to bone 0 by default.
    MeshBuilder(const Rig* rig, std::span<const Vec3> joints) : rig_(rig), joints_(joints), bones_(joints.size()) {}

    void addModel(const std::vector<Definition>& layers, Context context) {
        Palette palette;
        std::vector<Definition> parts;
        Vec3 angles{};
        float scale = 1;
        for (const Definition& layer : layers) {
            palette.add(layer["palette"]);
            // Removal comes before this layer's own parts are added, so a layer can drop a base
            // part and bring another of the same name.
            for (const Definition& name : layer["without"].items()) {
                const auto named = [&](const Definition& part) { return part["name"].text() == name.text(); };
                if (std::erase_if(parts, named) == 0) name.fail("the base has no part of this name");
            }
            std::ranges::copy(layer["parts"].items(), std::back_inserter(parts));
            // Rotation and scale are replaced by a later layer that gives them, not combined with
            // the earlier ones.
            angles = layer["rot"].vec3(angles);
            scale = layer["scale"].number(scale);
        }
        // The palette of whoever includes the model is added after the model's own, continuing the
        // order from base to user.
        palette.add(context.palette);
        context.palette = std::move(palette);
        // Multiplied on the right, so the model's own turn and scale act before the placement of
        // the part that includes it.
        context.matrix *= placement({}, angles, Vec3(scale));
        for (const Definition& part : parts) addPart(part, context);
    }

    Mesh finish(const Definition& model) const {
        Mesh mesh;
        for (std::size_t bone = 0; bone < bones_.size(); ++bone) {
            const Mesh& piece = bones_[bone];
            if (piece.faces.empty()) continue;
            const int first = static_cast<int>(mesh.vertices.size());
            mesh.runs.push_back({static_cast<int>(bone), first, static_cast<int>(piece.vertices.size()),
                                 static_cast<int>(mesh.faces.size()), static_cast<int>(piece.faces.size())});
            mesh.vertices.insert(mesh.vertices.end(), piece.vertices.begin(), piece.vertices.end());
            for (Face face : piece.faces) {
                // Corners count from the start of their bone's piece: if earlier bones gave 8
                // vertices, corner 2 becomes 10.
                for (auto& corner : face.corners) corner = static_cast<std::uint16_t>(corner + first);
                mesh.textured |= face.textured;
                mesh.faces.push_back(face);
            }
        }
        // The indices above have already been cut to 16 bits, so a mesh in which they could have
        // wrapped has to be rejected here.
        if (mesh.vertices.size() > std::numeric_limits<std::uint16_t>::max()) model.fail("too many vertices");
        // Starting from a real vertex keeps the origin out of the bounds when the model does not
        // reach it.
        if (!mesh.vertices.empty()) mesh.lower = mesh.upper = mesh.vertices.front().position;
        for (const Vertex& vertex : mesh.vertices) {
            mesh.lower = glm::min(mesh.lower, vertex.position);
            mesh.upper = glm::max(mesh.upper, vertex.position);
        }
        return mesh;
    }

private:
    void addPart(const Definition& part, Context context) {
        part.allow({"name",   "on",     "at",      "rot",   "scale", "mirror", "repeat", "color", "glow",
                    "uv",     "uvBack", "palette", "model", "parts", "box",    "wedge",  "cone",  "cylinder",
                    "sphere", "lathe",  "tube",    "plate", "disc",  "sheet",  "sides",  "bands", "taper",
                    "skew",   "bevel",  "depth",   "ridge", "open",  "rough",  "stand"});
        // Each nested part counts, whether it comes from a group or from an included model, so
        // deep but finite nesting beyond 12 levels is refused too.
        if (++context.depth > kDeepestNesting) part.fail("a model includes itself");
        context.palette.add(part["palette"]);
        if (part["on"].given() && !context.included) {
            // Only the bone changes, not the matrix: a child with its own "on" keeps the group's
            // placement, now relative to the new joint. Without a rig, naming a bone fails.
            context.bone = rig_ ? rig_->findBone(part["on"].text()) : -1;
            if (context.bone < 0) part["on"].fail("unknown bone");
        }
        addCopies(part, context);
        if (!part["mirror"].flag()) return;
        if (rig_ && part["on"].given() && !context.included) context.bone = rig_->bones()[context.bone].twin;
        // The reflection acts after the part's own placement but within that of its group: a part
        // at x = 2 gets a twin at x = -2 in the group's space.
        context.matrix = glm::scale(context.matrix, Vec3(-1, 1, 1));
        addCopies(part, context);
    }

    void addCopies(const Definition& part, Context context) {
        const Definition repeat = part["repeat"];
        if (repeat.given()) repeat.allow({"count", "step", "turn", "grow"});
        const Mat4 outer = context.matrix;
        Vec3 scale = part["scale"].vec3(Vec3(1));
        // The first copy has index 0 and so stands unmoved; without "count" it is the only one.
        for (float copy = 0; copy < repeat["count"].number(1); ++copy) {
            // Each copy is placed afresh from `outer`. The turn goes around the group's origin
            // rather than the part's centre: a turn of 30 degrees gives 0, 30 and 60.
            context.matrix = outer * placement(repeat["step"].vec3() * copy, repeat["turn"].vec3() * copy, Vec3(1)) *
                             placement(part["at"].vec3(), part["rot"].vec3(), scale);
            // Grown only after the matrix is made, so the first copy has the part's own scale:
            // "grow" 0.5 gives 1, 0.5, 0.25. The spacing is not affected.
            scale *= repeat["grow"].number(1);
            addContent(part, context);
        }
    }

    void addContent(const Definition& part, Context context) {
        if (part["model"].given()) {
            // From here down "on" is ignored, and everything in the model stays on the including
            // part's bone.
            context.included = true;
            addModel(ModelShape::catalogue().lineage(part["model"]), context);
        } else if (part["parts"].given()) {
            for (const Definition& child : part["parts"].items()) addPart(child, context);
        } else {
            addSolid(buildSolid(part), part, context);
        }
    }

    /// Returns the index of the first vertex added.
    int addVertices(const Solid& solid, const Definition& area, const Context& context) {
        auto& vertices = bones_[context.bone].vertices;
        const int first = static_cast<int>(vertices.size());
        const auto uvs =
            area.given() ? projectedUvs(solid.points, textureArea(area)) : std::vector<Vec2>(solid.points.size());
        for (std::size_t i = 0; i < uvs.size(); ++i) {
            // The joint is added after the matrix, so placements are measured from the bone's
            // joint and turns go around it.
            vertices.push_back({joints_[context.bone] + Vec3(context.matrix * Vec4(solid.points[i], 1)), uvs[i]});
        }
        return first;
    }

    void addSolid(const Solid& solid, const Definition& part, const Context& context) {
        constexpr float kFacingFront = 0.3f;
        std::vector<Color> colors;
        for (const Definition& color : part["color"].items()) colors.push_back(context.palette.resolve(color));
        if (colors.empty()) colors.emplace_back();
        const int front = addVertices(solid, part["uv"], context);
        // A vertex holds a single uv, so a separate back area needs a second set of the same
        // points.
        const int back = part["uvBack"].given() ? addVertices(solid, part["uvBack"], context) : front;
        // A negative determinant means an odd number of reflections, which would turn the
        // triangles inside out; two nested mirrors cancel.
        const bool insideOut = glm::determinant(glm::mat3(context.matrix)) < 0;
        Mesh& mesh = bones_[context.bone];
        Face face{.bone = static_cast<std::uint8_t>(context.bone),
                  .glows = part["glow"].flag(),
                  .textured = part["uv"].given()};
        for (const auto& [corners, band] : solid.triangles) {
            const Vec3 origin = solid.points[corners[0]];
            const Vec3 own = cross(solid.points[corners[1]] - origin, solid.points[corners[2]] - origin);
            // A triangle without area has no direction, and normalizing its zero vector would give
            // NaN.
            if (own == Vec3(0)) continue;
            // Judged in the solid's own space, so turning or mirroring the part does not change
            // which area a face shows. Faces at right angles to the front have z = 0 and take the
            // back.
            const int first = glm::normalize(own).z > kFacingFront ? front : back;
            // Reversing the corners to c, b, a restores the outward winding after a reflection.
            for (int i = 0; i < 3; ++i)
                face.corners[insideOut ? 2 - i : i] = static_cast<std::uint16_t>(first + corners[i]);
            const auto corner = [&](int i) { return mesh.vertices[face.corners[i]].position; };
            // Taken from the placed corners, since an uneven scale changes the direction. It can
            // be zero even here, when the scale flattens the triangle.
            const Vec3 normal = cross(corner(1) - corner(0), corner(2) - corner(0));
            if (squaredLength(normal) == 0) continue;
            // Bands beyond the list share its last colour: with two colours, band 5 takes the
            // second.
            const Color color = colors[std::min<std::size_t>(band, colors.size() - 1)];
            face.normal = glm::normalize(normal);
            face.color = {color.r, color.g, color.b};
            mesh.faces.push_back(face);
        }
    }

    const Rig* rig_;
    std::span<const Vec3> joints_;
    std::vector<Mesh> bones_;  ///< What each bone has gathered so far.
};

}  // namespace

Mesh buildMesh(const std::vector<Definition>& layers, const Rig* rig, std::span<const Vec3> joints) {
    if (layers.empty()) return {};
    MeshBuilder builder(rig, joints);
    builder.addModel(layers, {});
    // The last layer is the model itself, so a failure is reported against it rather than a base.
    return builder.finish(layers.back());
}

}  // namespace hw
