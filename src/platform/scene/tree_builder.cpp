/*
 * Turns blueprints from data files into trees of sleeping objects, for scenes and templates.
 * makeTree first creates all objects and components and records them in built_; build then walks
 * that record to load component fields with their links, and once more to check the data. On
 * failure the whole tree is deleted.
 */
#include "platform/scene/tree_builder.hpp"

#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/layers.hpp"
#include "platform/scene/link_finder.hpp"
#include "platform/scene/scenes.hpp"

namespace hw {
namespace {

// Holds handles only; the templates' root owns the objects.
struct LoadedTemplates : System {
    std::map<std::string, Ref<Object>, std::less<>> byName;
};

}  // namespace

Object& TreeBuilder::buildScene(const std::string& name) {
    const Blueprint blueprint = Blueprint::read("scenes/" + name);
    if (blueprint.components.size() + blueprint.properties.size() > 0) {
        throw DataError(fmt::format("data/scenes/{}.json: a scene holds only children", name));
    }
    auto* root = new Object(name, nullptr);
    TreeBuilder().build(*root, blueprint);
    return *root;
}

Object& TreeBuilder::buildTemplate(std::string_view name) {
    // Loading fields may build further templates and add entries here; references into a std::map
    // stay valid through that.
    Ref<Object>& known = world().system<LoadedTemplates>().byName[std::string(name)];
    // Also true after a failed build, whose object is gone, so the next request tries again.
    if (!known) {
        const Blueprint blueprint = Blueprint::read(name);
        // Known before its fields are read, so that templates may link to one another in a circle.
        known = new Object(blueprint.name, scenes().templates_.get());
        TreeBuilder().build(*known, blueprint);
    }
    return *known;
}

std::string TreeBuilder::placeOf(const Built& built) {
    return fmt::format("data/{}.json: {}", built.blueprint->file, built.object->path());
}

void TreeBuilder::makeTree(Object& object, const Blueprint& blueprint) {
    loadProperties(built_.emplace_back(Built{&object, &blueprint}));
    for (const auto& [key, fields] : blueprint.components.members()) {
        // The class name ends at "#", so "Collider#2" makes a Collider. Distinct suffixes let one
        // object have several of a class.
        Component& component = object.attach(*findComponentType(std::string_view(key).substr(0, key.find('#'))));
        component.enabled_ = fields["enabled"].asBool(true);
    }
    for (const Blueprint& child : blueprint.children) makeTree(*new Object(child.name, &object), child);
}

void TreeBuilder::loadProperties(const Built& built) {
    if (built.blueprint->properties.size() == 0) return;
    Object& object = *built.object;
    LayerNumber layer;
    Fields fields;
    // Fields write straight into the members, not through setters such as setActive, so no
    // callbacks run. The world pose starts out stale and is computed from these values when first
    // asked for.
    fields.add("active", object.activeSelf_);
    fields.add("layer", layer);
    fields.add("tag", object.tag);
    fields.add("position", object.local_.position);
    fields.add("rotation", object.local_.rotation);
    fields.add("scale", object.local_.scale);
    fields.add("priority", object.priority_);
    Loader loader([&built] { return placeOf(built); });
    fields.load(built.blueprint->properties, loader);
    object.layer_ = layer.value;
}

void TreeBuilder::build(Object& root, const Blueprint& blueprint) try {
    makeTree(root, blueprint);
    // Fields wait until the whole tree exists, so a link can point to an object that comes later
    // in the file.
    const LinkFinder links(root);
    for (const Built& built : built_) {
        Loader loader([&built] { return placeOf(built); }, built.object, &links);
        // Components are matched to their data by position, so this walk must keep the order in
        // which makeTree attached them.
        int index = 0;
        for (const auto& [key, fields] : built.blueprint->components.members()) {
            const Loader::Step step(loader, key);
            fieldsOf(*built.object->components_[index++]).load(fields, loader, "enabled");
        }
    }
    // A separate pass, so checks run only when every component of the tree has its data.
    for (const Built& built : built_) {
        try {
            for (Component* component : built.object->components_) component->checkData();
        } catch (const std::exception& error) {
            throw DataError(fmt::format("{}: {}", placeOf(built), error.what()));
        }
    }
} catch (...) {
    // The parent holds a plain pointer, which would dangle after the delete. A scene's root has no
    // parent.
    if (root.parent_) root.parent_->children_.remove(&root);
    delete &root;
    throw;
}

Ref<Object> loadTemplate(std::string_view name) {
    return TreeBuilder::buildTemplate(name);
}

}  // namespace hw
