/*
 * Turns JSON templates into Blueprint trees of properties, components and children. A template is
 * a stack of layers, the file's common part and then a variant, laid over an optional base that is
 * expanded first in the same way. Parameters are filled in before the layers are applied, and each
 * layer is then merged key by key, so later ones win. Children go through the same steps, after
 * their loops and conditions are resolved. Errors gain a prefix at each level on their way out.
 */
#include "platform/scene/blueprint.hpp"

#include "platform/base/data_files.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/shorthand.hpp"
#include "platform/scene/substitution.hpp"

namespace hw {
namespace {

struct Shorthand {
    std::string_view component;
    std::string_view field;
};

// A static inside a function is built on first use, so shorthands can be registered while other
// static objects are still being initialised. Keys and values are views, so the registered text
// has to outlive the map.
std::unordered_map<std::string_view, Shorthand>& shorthands() {
    static std::unordered_map<std::string_view, Shorthand> all;
    return all;
}

bool isAmong(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::ranges::find(keys, key) != keys.end();
}

/// Objects merge key by key, null removes a key, and anything else replaces what was there.
void merge(Json& target, std::string_view key, Json patch) {
    if (patch.isNull()) return target.erase(key);
    Json& value = target.edit(key);
    if (!patch.isObject()) {
        value = std::move(patch);
        return;
    }
    value.editMembers();
    // Nulls inside work as well: {a: 1, b: 2} patched with {b: null, c: 3} becomes {a: 1, c: 3}.
    for (auto& [innerKey, inner] : patch.editMembers()) merge(value, innerKey, std::move(inner));
}

// Creates a sample component once for each type and remembers the name, which is empty for a type
// without fields. The returned view stays valid, because an unordered_map does not move its
// entries when it grows.
std::string_view firstFieldOf(const ComponentType& type) {
    static std::unordered_map<const ComponentType*, std::string> known;
    const auto [entry, isNew] = known.try_emplace(&type);
    if (isNew) {
        const std::unique_ptr<Component> sample(type.create());
        const Fields fields = fieldsOf(*sample);
        if (!fields.entries().empty()) entry->second = fields.entries().front().name;
    }
    return entry->second;
}

/// Works out one template or scene. Errors leave with the trail of files and objects that led to them.
class Expander {
public:
    Blueprint expandTemplate(std::string_view name, const Json& arguments) {
        // open_ lists the templates now being expanded, so meeting a name again means a cycle,
        // through a base or through a child. Names include the variant, so "units/orc:chief" may
        // build on "units/orc". A name is not removed after an error, which is fine as long as an
        // Expander serves one read.
        if (open_.contains(name)) throw DataError(fmt::format("\"{}\" is its own base", name));
        const std::size_t colon = name.find(':');
        const std::string file(name.substr(0, colon));
        const Json& source = DataFiles::read(file);
        open_.emplace_back(name);
        try {
            if (!source.isObject()) throw DataError("expected an object");
            Json layers = Json::array({withoutVariants(source)});
            // "units/orc" gives the name "orc", and "units/orc:chief" gives "chief". Without a
            // slash, rfind returns npos, and adding 1 wraps it to 0, which keeps the whole name.
            std::string defaultName = file.substr(file.rfind('/') + 1);
            if (colon != std::string_view::npos) {
                defaultName = name.substr(colon + 1);
                if (!source["variants"].has(defaultName))
                    throw DataError(fmt::format("no variant \"{}\"", defaultName));
                layers.push(source["variants"][defaultName]);
            }
            // parameters() also takes "params" out of the layers, so the defaults are not
            // substituted a second time here.
            substitute(layers, parameters(layers, arguments));
            Blueprint blueprint = expandLayers(layers.editItems(), file, defaultName);
            open_.pop_back();
            return blueprint;
        } catch (const DataError& error) {
            throw DataError(fmt::format("data/{}.json: {}", file, error.what()));
        }
    }

private:
    static Json withoutVariants(const Json& source) {
        Json common = Json::object();
        for (const Json::Member& member : source.members()) {
            if (member.first != "variants") common.editMembers().push_back(member);
        }
        return common;
    }

    /// The file's defaults, then the variant's, then the caller's. A default may use the parameters before it.
    static Json parameters(Json& layers, const Json& arguments) {
        Json declared = Json::object();
        for (Json& layer : layers.editItems()) {
            for (const auto& [key, value] : layer["params"].members()) declared.set(key, value);
            layer.erase("params");
        }
        for (const Json::Member& argument : arguments.members()) {
            // A misspelt argument fails here instead of being ignored.
            if (!declared.has(argument.first)) throw DataError(fmt::format("has no parameter \"{}\"", argument.first));
        }
        Json values = Json::object();
        for (auto& [key, value] : declared.editMembers()) {
            // Defaults are worked out in order against the values settled so far, the caller's
            // included. With size defaulting to 2 and height to size plus 1, a caller who passes
            // size 5 gets height 6.
            substitute(value, values);
            evaluateSums(value, false);
            values.set(key, arguments.has(key) ? arguments[key] : std::move(value));
        }
        return values;
    }

    /// An object made of a base, if a layer names one, and then each layer in turn.
    Blueprint expandLayers(Json::Array& layers, const std::string& file, const std::string& defaultName) {
        std::string base;
        Json arguments = Json::object();
        for (const Json& layer : layers) {
            // The last layer that names a base wins, while the "with" arguments of all layers are
            // joined. A variant can therefore change one argument and keep the rest.
            if (layer.has("base")) base = layer["base"].asString();
            for (const auto& [key, value] : layer["with"].members()) arguments.set(key, value);
        }
        if (base.empty() && arguments.size() > 0) throw DataError("\"with\" needs a \"base\"");
        evaluateSums(arguments, false);

        Blueprint blueprint = base.empty() ? Blueprint() : expandTemplate(base, arguments);
        blueprint.file = file;
        // Replaces the name that came from the base. Children pass an empty default and so keep
        // the base's name, and a "name" key in a layer still overrides either.
        if (!defaultName.empty()) blueprint.name = defaultName;
        for (Json& layer : layers) {
            // Both have done their work, and set() would reject them as unknown keys.
            layer.erase("base");
            layer.erase("with");
            apply(blueprint, layer, file);
        }
        return blueprint;
    }

    void apply(Blueprint& blueprint, Json& patch, const std::string& file) {
        if (!patch.isObject()) throw DataError("expected an object, found " + patch.dump());
        for (auto& [key, value] : patch.editMembers()) {
            if (key == "children") {
                addChildren(blueprint, value, file);
            } else if (key != "override") {
                evaluateSums(value, true);
                set(blueprint, key, std::move(value));
            }
        }
        // Left until all other keys are applied, so that an override also reaches children added
        // by this same patch, whatever the order of its keys.
        if (Json* overrides = patch.find("override")) {
            for (auto& [path, childPatch] : overrides->editMembers()) override(blueprint, path, childPatch, file);
        }
    }

    // Tries the key as the name, a property, a shorthand and then a component, so an earlier
    // meaning hides a later one.
    static void set(Blueprint& blueprint, const std::string& key, Json value) {
        if (key == "name") {
            if (!value.isNull()) blueprint.name = value.isString() ? value.asString() : value.dump();
        } else if (isAmong(key, {"active", "layer", "tag", "position", "rotation", "scale", "priority"})) {
            merge(blueprint.properties, key, std::move(value));
        } else if (const auto found = shorthands().find(key); found != shorthands().end()) {
            // Wrapping the value in its field means that a null removes just that field, not the
            // whole component.
            merge(blueprint.components, found->second.component,
                  Json::object({{std::string(found->second.field), std::move(value)}}));
        } else if (const ComponentType* type = findComponentType(std::string_view(key).substr(0, key.find('#')))) {
            // A bare value stands for the component's first field. Null is passed on as it is, so
            // that merge() removes the component.
            if (!value.isObject() && !value.isNull())
                value = Json::object({{std::string(firstFieldOf(*type)), std::move(value)}});
            // The type was looked up without the part from '#' on, but the full key is stored, so
            // "Light" and "Light#2" are two components of one type.
            merge(blueprint.components, key, std::move(value));
        } else {
            throw DataError(fmt::format("no such component or key: \"{}\"", key));
        }
    }

    void override(Blueprint& blueprint, std::string_view path, Json& patch, const std::string& file) {
        const std::size_t slash = path.find('/');
        const auto child = std::ranges::find(blueprint.children, path.substr(0, slash), &Blueprint::name);
        if (child == blueprint.children.end()) throw DataError(fmt::format("no child \"{}\" to override", path));
        // Goes down one name at a time: "body/head" finds the child "body" and then looks for
        // "head" among its children.
        if (slash != std::string_view::npos) return override(*child, path.substr(slash + 1), patch, file);
        if (patch.isNull()) {
            blueprint.children.erase(child);
        } else {
            apply(*child, patch, file);
        }
    }

    void addChildren(Blueprint& parent, Json& node, const std::string& file) {
        if (node.isNull()) return;
        if (node.isArray()) {
            for (Json& item : node.editItems()) addChildren(parent, item, file);
        } else if (node.has("repeat") || node.has("each")) {
            // Loops are handled before "if", so the condition stays in each copy and is judged
            // with that copy's counters filled in.
            addLoop(parent, node, file);
        } else if (!node.has("if") || isTruthy(node["if"])) {
            // Taken now because the node is moved away below, and an error still needs the label.
            // An unnamed child is shown by its index, such as "[2]".
            const std::string label =
                node["name"].isString() ? node["name"].asString() : fmt::format("[{}]", parent.children.size());
            node.erase("if");
            Json::Array layers;
            layers.push_back(std::move(node));
            try {
                // The child is expanded before it is appended, so an error adds nothing to the
                // parent. The index used as a name counts all children: an unnamed third child is
                // called "2".
                Blueprint& child = parent.children.emplace_back(expandLayers(layers, file, ""));
                if (child.name.empty()) child.name = std::to_string(parent.children.size() - 1);
            } catch (const DataError& error) {
                throw DataError(fmt::format("{}: {}", label, error.what()));
            }
        }
    }

    static bool isTruthy(Json condition) {
        // Works on its own copy. After sums are evaluated, null, false, 0 and empty text count as
        // false.
        evaluateSums(condition, true);
        return !(condition.isNull() || condition == false || condition == 0 || condition == "");
    }

    /// "repeat" gives the counters $i (from 0) and $n (from 1); "each" also $item, or the item's own keys.
    void addLoop(Blueprint& parent, Json& node, const std::string& file) {
        Json items = node["each"], repeat = node["repeat"];
        evaluateSums(items, false);
        evaluateSums(repeat, true);
        if (!items.isArray() && !repeat.isInteger()) throw DataError("a loop needs a count or a list");
        // Without this, addChildren() would take each copy for a loop again and never end.
        node.erase("each");
        node.erase("repeat");
        // "repeat" sets the count if it is given, and otherwise the length of the list does.
        for (int i = 0; i < repeat.asInt(items.size()); ++i) {
            Json variables = items[i].isObject() ? items[i] : Json::object();
            if (items.isArray() && !items[i].isObject()) variables.set("item", items[i]);
            // Each pass needs a fresh copy, since substitution and addChildren() change the node
            // they are given.
            Json copy = node;
            // The counters are set last, so they win over an item's own keys "i" and "n".
            substitute(copy, variables.set("i", i).set("n", i + 1));
            addChildren(parent, copy, file);
        }
    }

    List<std::string> open_;
};

}  // namespace

bool registerShorthand(std::string_view key, std::string_view component, std::string_view field) {
    // emplace keeps the first registration; a second one for the same key changes nothing and
    // returns false.
    return shorthands().emplace(key, Shorthand{component, field}).second;
}

Blueprint Blueprint::read(std::string_view name) {
    const std::size_t mark = name.find('?');
    Json arguments = Json::object();
    if (mark != std::string_view::npos) {
        const std::size_t equals = name.find('=', mark);
        if (equals == std::string_view::npos) throw DataError(fmt::format("\"{}\" gives its parameter no value", name));
        // The value keeps its leading "=", which makes it a sum to evaluate: "units/orc?level=3"
        // passes "=3", which becomes the number 3 and not text. Everything after the first "="
        // belongs to this one parameter.
        arguments.set(std::string(name.substr(mark + 1, equals - mark - 1)), std::string(name.substr(equals)));
        evaluateSums(arguments, true);
    }
    // Without a '?', mark is npos and substr returns the whole name.
    return Expander().expandTemplate(name.substr(0, mark), arguments);
}

}  // namespace hw
