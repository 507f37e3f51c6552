/*
 * Keeps each loaded scene as a hidden root object in loaded_, whose front is the active scene,
 * beside one root for surviving objects and an inactive one for templates. load only queues a
 * request; run advances the queue in the Loading phase, and arrive builds the tree, replaces or
 * joins the other scenes and wakes it. Scenes are held as Refs, so a destroyed one reads as empty
 * and roots() leaves it out.
 */
#include "platform/scene/scenes.hpp"

#include "platform/base/data_files.hpp"
#include "platform/base/log.hpp"
#include "platform/scene/lifecycle.hpp"
#include "platform/scene/tree_builder.hpp"

namespace hw {
namespace {

constexpr float kReadyProgress = 0.9f;

// Depth first, parents before children. An inactive object hides all below it. The test returns an
// object, not a yes or no, so it may answer with one further down.
template <class Test>
Ref<Object> findActive(const Object& parent, const Test& test) {
    for (Object* child : parent.childList()) {
        if (!child->activeInTree()) continue;
        if (const Ref<Object> found = test(*child)) return found;
        if (const Ref<Object> found = findActive(*child, test)) return found;
    }
    return {};
}

template <class Test>
Ref<Object> findActive(const List<Object*>& roots, const Test& test) {
    for (const Object* root : roots) {
        if (const Ref<Object> found = findActive(*root, test)) return found;
    }
    return {};
}

}  // namespace

Scenes::Scenes() : loaded_{makeRoot("", true)}, survivors_(makeRoot("", true)), templates_(makeRoot("", false)) {}

Scenes::~Scenes() {
    for (Object* root : roots()) delete root;
    delete templates_.get();
}

Object* Scenes::makeRoot(std::string name, bool active) {
    auto* root = new Object(std::move(name), nullptr);
    // Set directly, so no callbacks run. A root from TreeBuilder stays asleep until arrive
    // refreshes it.
    root->activeSelf_ = root->activeInTree_ = active;
    return root;
}

void Scenes::destroyAll() {
    // The count is read anew each time, so children added by dying objects' callbacks go too.
    for (Object* root : roots()) {
        while (root->childCount() > 0) world().system<Lifecycle>().destroyNow(*root->childList().back());
    }
}

std::shared_ptr<SceneLoad> Scenes::load(std::string name, LoadMode mode) {
    return pending_.emplace_back(std::make_shared<SceneLoad>(SceneLoad{std::move(name), mode}));
}

void Scenes::unload(std::string_view name) {
    for (const auto& load : pending_) load->cancelled |= load->name == name;
    for (Object* root : roots()) {
        // The survivors' root is spared whatever name is given.
        if (root->name == name && root != survivors_.get()) destroy(root);
    }
}

bool Scenes::isLoaded(std::string_view name) const {
    return loadedNames().contains(name);
}

List<std::string> Scenes::loadedNames() const {
    List<std::string> names;
    for (const Object* root : roots()) {
        if (!root->name.empty()) names.push_back(root->name);
    }
    return names;
}

Object& Scenes::activeRoot() {
    // The front scene may have been destroyed by unload; its slot is refilled so that new objects
    // have a place to go.
    if (!loaded_.front()) loaded_.front() = makeRoot("", true);
    return *loaded_.front();
}

List<Object*> Scenes::roots() const {
    List<Object*> living;
    for (const Ref<Object>& root : loaded_) {
        if (root) living.push_back(root.get());
    }
    living.push_back(survivors_.get());
    return living;
}

void Scenes::keepAcrossScenes(Object& object) {
    object.moveUnder(*survivors_, true);
}

Ref<Object> Scenes::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    return findActive(roots(), [&](Object& object) -> Ref<Object> {
        // "Canvas/Hud" looks for an active "Canvas" at any depth, then for "Hud" as a path below
        // it. If that fails, the search goes on to the next "Canvas".
        if (object.name != path.substr(0, slash)) return {};
        return slash == std::string_view::npos ? Ref<Object>(object) : object.find(path.substr(slash + 1));
    });
}

void Scenes::arrive(SceneLoad& load) {
    // Built before anything is destroyed, so a bad file leaves the old scenes standing.
    Object& root = TreeBuilder::buildScene(load.name);
    if (load.mode == LoadMode::Replace) {
        // Walks a copy, because callbacks may refill the front slot through activeRoot.
        for (const Ref<Object>& old : List<Ref<Object>>(loaded_)) {
            if (old) world().system<Lifecycle>().destroyNow(*old);
        }
        // What the dying scenes' callbacks made goes with them.
        if (loaded_.front()) world().system<Lifecycle>().destroyNow(*loaded_.front());
        loaded_.clear();
    } else {
        // Refills an empty front before the clean-up, or the next scene would move up and become
        // the active one.
        activeRoot();
        loaded_.removeIf([](const Ref<Object>& scene) { return !scene; });
    }
    loaded_.emplace_back(root);
    load.progress = 1;
    load.done = true;
    root.refreshActivity();
    load.onLoaded();
    sceneLoaded.raise(load.name);
}

void Scenes::run(Phase phase) {
    if (phase != Phase::Loading) return;
    // A copy, since callbacks in arrive may queue further loads.
    for (const std::shared_ptr<SceneLoad>& load : List<std::shared_ptr<SceneLoad>>(pending_)) {
        // The first pass finds 0, sets 0.9 and stops, so a load arrives in its second Loading
        // phase at the earliest.
        if (load->cancelled || std::exchange(load->progress, kReadyProgress) == 0 || !load->allowActivation) continue;
        try {
            arrive(*load);
        } catch (const DataError& error) {
            load->cancelled = true;
            Log::error("{}", error.what());
        }
    }
    pending_.removeIf([](const auto& load) { return load->done || load->cancelled; });
}

}  // namespace hw
