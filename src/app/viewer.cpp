/*
 * Turns a request into one picture by putting objects into the running world, stepping it for a
 * while and drawing it off screen. Requested scenes are loaded and shown as they are, with items
 * added; otherwise a small stage is built, and the items share one view or get a cell each in a
 * contact sheet. A cell is one item in one combination of clip, phase, time and heading. The ways
 * of showing share the world, the screen size and the stage, so a sheet's cells are placed, drawn
 * and removed one after another.
 */
#include "app/viewer.hpp"

#include <fnmatch.h>

#include "platform/animation/definition.hpp"
#include "platform/base/data_files.hpp"
#include "platform/models/model.hpp"
#include "platform/models/model_shape.hpp"
#include "platform/render/batch.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/interface.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/visuals/camera.hpp"
#include "platform/visuals/screen.hpp"

namespace hw {
namespace {

constexpr float kSettlingSeconds = 0.35f;
/// Things face along z; this turns them toward the camera and a little to its right.
constexpr float kShowingYaw = 150;
// A fmt pattern: doubled braces stand for single ones, and the lone pair takes the biome. The code
// below finds Camera, Canvas and Captions/Caption by these names.
constexpr const char* kStage = R"({{"name": "Stage", "children": [
    {{"Terrain": {{"biome": {{"base": "{}", "scatter": []}}, "fields": [{{"size": 200}}], "margin": 1}}}},
    {{"Sky": {{"atmosphere": {{"base": "noon", "fogStart": 900, "fogEnd": 1000}}}}}},
    {{"name": "Camera", "Camera": {{"fieldOfView": 24, "nearPlane": 0.3, "farPlane": 1000, "priority": -100}}}},
    {{"name": "Canvas", "Canvas": {{}}}},
    {{"name": "Captions", "Canvas": {{"order": 900}}, "children": [
        {{"name": "Caption", "Text": {{"align": "bottom", "bold": true, "literal": true}}}}]}}]}})";

// Takes at least one step, even for 0 seconds, so what was just placed goes through an update
// before it is drawn. At 60 frames a second 0.35 seconds are 21 steps.
void runSeconds(float seconds) {
    for (int frame = std::max(roundToInt(seconds * Time::frameRate()), 1); frame > 0; --frame) world().step();
}

bool isTemplate(const std::string& item) {
    return item.find('/') != std::string::npos;
}

void addKeys(const Json& object, const std::string& prefix, std::vector<std::string>& names) {
    for (const auto& [key, value] : object.members()) names.push_back(prefix + key);
}

/// The models or templates that an argument stands for.
std::vector<std::string> expand(const std::string& item) {
    std::vector<std::string> names;
    // Stands for each key in the file, and is settled before wildcards are looked at.
    if (item.starts_with("models/")) {
        addKeys(DataFiles::read(item), "", names);
        return names;
    }
    // A plain name is passed on without checking that it exists.
    if (item.find('*') == std::string::npos) return {item};

    // For templates/units/slime:* this reads the file templates/units/slime and puts
    // "templates/units/slime:" before each variant's key, so that the pattern can be matched
    // against whole names.
    if (const std::size_t colon = item.find(':'); colon != std::string::npos) {
        addKeys(DataFiles::read(item.substr(0, colon))["variants"], item.substr(0, colon + 1), names);
    } else {
        names = isTemplate(item) ? DataFiles::list(item.substr(0, item.find('/'))) : ModelShape::catalogue().names();
    }
    // Without flags, fnmatch lets * match slashes too, so a pattern reaches into subfolders as far
    // as the list names them.
    std::erase_if(names, [&](const std::string& name) { return fnmatch(item.c_str(), name.c_str(), 0) != 0; });
    if (names.empty()) throw std::runtime_error(fmt::format("nothing matches {}", item));
    return names;
}

// Never returns an empty list, so the nested loops over poses run at least once and back() has an
// element.
template <class T>
std::vector<T> orJust(const std::vector<T>& values, T fallback) {
    return values.empty() ? std::vector{fallback} : values;
}

/// The box around the posed models on and below an object.
struct Extent {
    // Starts inside out, so that the first point replaces both corners.
    Vec3 lower{INFINITY}, upper{-INFINITY};
    std::size_t faces = 0;

    explicit Extent(const Object& object) {
        for (const Ref<Model>& model : object.getAllInChildren<Model>()) {
            if (model->isLive() && model->mesh()) add(*model);
        }
        if (faces > 0) return;
        // An effect has no size to go by.
        lower = object.position() - Vec3(4, 1, 4);
        upper = object.position() + Vec3(4, 4, 4);
    }

    // Moves each corner by the bone of its face, so the box fits the pose on show and not the mesh
    // at rest.
    void add(const Model& model) {
        std::vector<Mat4> bones;
        model.boneMatrices(bones);
        const Mesh& mesh = *model.mesh();
        faces += mesh.faces.size();
        for (const Face& face : mesh.faces) {
            for (const int corner : face.corners) {
                const Vec3 point = bones[face.bone] * Vec4(mesh.vertices[corner].position, 1);
                lower = glm::min(lower, point);
                upper = glm::max(upper, point);
            }
        }
    }
};

/// The number of columns that gives the largest square cells.
int columnsFor(int count, Vec2 room) {
    // The side of the square that fits a cell, with rows rounded up. Five cells in 1280 by 720 get
    // 240 with two columns, 360 with three and 320 with four, so three win.
    const auto side = [&](int columns) {
        return std::min(room.x / columns, room.y / ((count + columns - 1) / columns));
    };
    int best = 1;
    for (int columns = 2; columns <= count; ++columns) {
        // On a tie the smaller number of columns stays.
        if (side(columns) > side(best)) best = columns;
    }
    return best;
}

/// By the end of its path, active or not.
Ref<Object> findAnywhere(const std::string& path) {
    // The first name may lie at any depth under a root, and the rest of the path is followed from
    // there. A root whose match lacks the rest is passed over for the next.
    const std::size_t slash = path.find('/');
    for (const Object* root : scenes().roots()) {
        Ref<Object> found = root->findDescendant(path.substr(0, slash));
        if (found && slash != std::string::npos) found = found->find(path.substr(slash + 1));
        if (found) return found;
    }
    throw std::runtime_error(fmt::format("there is no object {}", path));
}

// Fewer than three numbers make at() throw, which ends in an error message; further ones are
// ignored.
Vec3 toVec3(const std::vector<float>& values) {
    return {values.at(0), values.at(1), values.at(2)};
}

}  // namespace

Viewer::Viewer(ViewRequest request) : request_(std::move(request)) {}

// Scenes take precedence over --together, and with them no stage is built, so stage_ stays null on
// that path.
Picture Viewer::takePicture() {
    screen().resize(request_.width, request_.height);
    if (request_.height > request_.width) screen().setOrientation(Orientation::Portrait);
    if (!request_.scenes.empty()) return showScenes();
    buildStage();
    return request_.together ? showTogether() : showSheet(cells());
}

// Builds the poses first and repeats them for each item, with the heading changing fastest: two
// items and three headings give six cells, the first three of them for the first item.
std::vector<Viewer::Cell> Viewer::cells() const {
    std::vector<Cell> poses, all;
    for (const std::string& clip : orJust<std::string>(request_.clips, "")) {
        for (const float phase : orJust(request_.phases, 0.5f)) {
            for (const float time : orJust(request_.times, kSettlingSeconds)) {
                for (const float yaw : orJust(request_.yaws, kShowingYaw))
                    poses.push_back({"", clip, phase, time, yaw});
            }
        }
    }
    for (const std::string& argument : request_.items) {
        for (const std::string& item : expand(argument)) {
            for (const Cell& pose : poses) all.emplace_back(pose).item = item;
        }
    }
    return all;
}

void Viewer::buildStage() {
    // Registers the text under a data file's name, which has to happen before the template can be
    // loaded by it.
    DataFiles::provide("viewer/stage", fmt::format(kStage, request_.biome));
    stage_ = instantiate(loadTemplate("viewer/stage"));
}

Ref<Object> Viewer::place(const Cell& cell) {
    Ref<Object> object;
    if (!isTemplate(cell.item)) {
        object = Ref<Object>(Model::create(ModelShape::named(cell.item))->object());
    } else if (const Ref<Object> original = loadTemplate(cell.item); original->has<Rect>() && stage_) {
        // Something with a Rect belongs on a canvas, so it goes under the stage's. In a scene
        // there is no stage, and it is placed like the rest.
        object = instantiate(original, stage_->find("Canvas"));
    } else {
        object = instantiate(original);
    }
    object->setActive(true);
    // A Rect lies flat on the screen and is not turned.
    if (!object->has<Rect>()) object->setYaw(cell.yaw);
    const Ref<Model> model = object->getInChildren<Model>();
    if (model && !cell.clip.empty()) model->showClip(cell.clip, cell.phase);
    return object;
}

Picture Viewer::showScenes() {
    for (const std::string& name : request_.scenes) {
        const auto load = scenes().load(name, name == request_.scenes.front() ? LoadMode::Replace : LoadMode::Additive);
        while (!load->done && scenes().isLoading()) world().step();
        // The wait above also ends when loading stops without success, so the result is checked
        // here.
        if (!scenes().isLoaded(name)) throw std::runtime_error(fmt::format("the scene {} did not load", name));
    }
    for (const Cell& cell : cells()) place(cell);
    // Comes after placing, so --show and --hide can name objects inside the items too.
    switchObjects();
    // There is one picture, so only the last time counts: --time 1,2 runs for 2 seconds.
    runSeconds(orJust(request_.times, kSettlingSeconds).back());
    return finish();
}

Picture Viewer::showTogether() {
    const std::vector<Cell> shown = cells();
    const Ref<Object> group = Object::create("Group");
    std::vector<Ref<Object>> objects;
    float spacing = 1;
    for (const Cell& cell : shown) {
        const Extent extent(*objects.emplace_back(place(cell)));
        const Vec3 size = extent.upper - extent.lower;
        // One spacing serves the whole grid: the largest width or depth plus 15 percent, and at
        // least 1.
        spacing = std::max({spacing, size.x * 1.15f, size.z * 1.15f});
    }
    const int columns = columnsFor(static_cast<int>(shown.size()), screen().size() * Vec2(1.5f, 1));
    for (int i = 0; i < std::ssize(objects); ++i) {
        objects[i]->setParent(group);
        // With three columns x runs over -1, 0 and 1. The row comes from an integer division that
        // truncates toward zero: item 2 gives 0, and item 4 gives -1, which puts it 1.4 spacings
        // along negative z.
        objects[i]->setPosition(Vec3(i % columns - columns / 2, 0, -i / columns * 1.4f) * spacing);
    }
    switchObjects();
    runSeconds(shown.at(0).time);
    // Measured again, since the objects have been moved and posed since the first measurement.
    const Extent extent(*group);
    frame(extent.lower, extent.upper, request_.pitch);
    return finish();
}

Picture Viewer::showSheet(const std::vector<Cell>& cells) {
    const int count = static_cast<int>(cells.size());
    const int columns = columnsFor(count, screen().size()), rows = (count + columns - 1) / columns;
    const int gap = count > 1 ? 2 : 0;
    // Integer division drops the remainder, so a sheet can be a little smaller than asked: three
    // columns in 1280 pixels are 426 each and 1278 together.
    const int width = request_.width / columns, height = request_.height / rows;
    Picture sheet{width * columns, height * rows};
    sheet.rgba.resize(sheet.width * sheet.height * 4);
    // Must come before the cells are drawn, because framing and caption size depend on the screen.
    // The gap leaves a strip of untouched pixels between cells.
    screen().resize(width - gap, height - gap);
    // Rows are pasted counting down: with two rows the first cell lands at y = height and the last
    // at 0.
    for (int i = 0; i < count; ++i)
        sheet.paste(showCell(cells[i]), i % columns * width, (rows - 1 - i / columns) * height);
    return sheet;
}

Picture Viewer::showCell(const Cell& cell) {
    const Ref<Object> object = place(cell);
    switchObjects();
    runSeconds(cell.time);

    // Keeps what follows the last slash or colon, so templates/units/slime:red becomes red.
    // Without either, npos + 1 wraps to 0 and the whole name stays.
    std::string caption = cell.item.substr(cell.item.find_last_of("/:") + 1);
    if (!cell.clip.empty()) caption += fmt::format(" {} {}", cell.clip, cell.phase);
    // Tested after running, as the object may have ended itself by then.
    if (object) {
        const Extent extent(*object);
        if (extent.faces > 0) caption += fmt::format("\n{} faces, {:.1f} high", extent.faces, extent.upper.y);
        // Lowers the box to the ground when the thing floats above it, so its height can be seen;
        // parts below the ground stay in view.
        frame(glm::min(extent.lower, withY(extent.lower, 0)), extent.upper, request_.pitch);
    }
    constexpr float kCaptionPixels = 15;
    const Ref<Text> text = stage_->find("Captions/Caption")->get<Text>();
    // Dividing pixels by the interface's scale keeps captions 15 pixels high whatever the size of
    // the cell.
    text->size = kCaptionPixels / world().system<Interface>().pixelsPerUnit();
    text->outline = text->size / 10;
    text->setText(object && object->has<Rect>() ? "" : caption);

    Picture picture = finish();
    // Only after the picture is taken; the step that follows runs the world once without a new
    // item, before the next cell is placed.
    destroy(object);
    world().step();
    return picture;
}

void Viewer::frame(Vec3 lower, Vec3 upper, float pitch) {
    Object& camera = *stage_->find("Camera");
    // Set first, because the up and forward directions used below follow from it.
    camera.setEulerAngles({pitch, 0, 0});
    const Vec2 spread = camera.get<Camera>()->view().spread();
    const Vec3 half = (upper - lower) / 2.f, up = glm::abs(camera.up()), ahead = glm::abs(camera.forward());
    // The box must fit both across and up, and its half depth is added so that its near side fits
    // too. With half sizes 1, 2, 1, no pitch and a spread of 0.4 by 0.2, that is max(2.5, 10) + 1
    // = 11.
    const float distance = std::max(half.x / spread.x, dot(half, up) / spread.y) + dot(half, ahead);
    // A zoom of 2 halves the distance; the field of view stays.
    camera.setPosition((lower + upper) / 2.f - camera.forward() * (distance / request_.zoom));
}

// Runs last before drawing, so what the user asked for wins over the framing. The position is set
// before the direction, since looking at a point depends on where the camera stands.
void Viewer::overrideCamera() {
    if (request_.camera.empty() && request_.look.empty() && !request_.fieldOfView) return;
    const Ref<Camera> camera = Camera::main() ? Camera::main() : Object::create("Camera")->add<Camera>();
    if (!request_.camera.empty()) camera->object().setPosition(toVec3(request_.camera));
    if (!request_.look.empty()) camera->object().lookAt(toVec3(request_.look));
    camera->fieldOfView = request_.fieldOfView.value_or(camera->fieldOfView);
}

void Viewer::switchObjects() {
    for (const std::string& path : request_.show) {
        // Climbs to the root, since an object under an inactive parent would still not show.
        for (Ref<Object> object = findAnywhere(path); object; object = object->parent()) object->setActive(true);
    }
    // Hiding comes second, so an object named in both lists ends up hidden.
    for (const std::string& path : request_.hide) findAnywhere(path)->setActive(false);
}

Picture Viewer::finish() {
    overrideCamera();
    if (!request_.scenes.empty()) {
        const DrawStatistics cost = offscreen_.draw();
        fmt::print("{} triangles, {} draw calls\n", cost.triangles, cost.drawCalls);
    }
    return offscreen_.take();
}

}  // namespace hw
