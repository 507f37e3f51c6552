#pragma once

#include <memory>
#include <string>

#include "platform/scene/event.hpp"
#include "platform/scene/world.hpp"

namespace hw {

enum class LoadMode { Replace, Additive };

/// A scene on its way. Nothing happens inside the call that asks for it.
struct SceneLoad {
    std::string name;
    LoadMode mode = LoadMode::Replace;
    /// Holds at 0.9 until `allowActivation`, and is 1 when done.
    float progress = 0;
    bool allowActivation = true;
    /// Set it to drop the load.
    bool cancelled = false;
    bool done = false;
    /// After the scene's wakes and before its starts.
    Callback<> onLoaded;
};

/// The loaded scenes. The scene "WaveScene" is the file data/scenes/WaveScene.json.
class Scenes : public System {
public:
    Scenes();
    ~Scenes() override;

    std::shared_ptr<SceneLoad> load(std::string name, LoadMode mode = LoadMode::Replace);
    /// Destroys the scene at the end of the frame, and cancels pending loads of it.
    void unload(std::string_view name);
    /// Still true between `unload` and the end of that frame.
    bool isLoaded(std::string_view name) const;
    bool isLoading() const { return !pending_.empty(); }
    List<std::string> loadedNames() const;
    /// Raised with the scene's name, after its own `onLoaded`.
    Event<std::string> sceneLoaded;

    /// Moves the object out of its scene to where no load touches it.
    void keepAcrossScenes(Object& object);
    /// The first active object of that name, or at the end of that path, in any scene.
    Ref<Object> find(std::string_view path) const;
    /// The first component of the class in any scene, active or not.
    template <class T>
    Ref<T> findComponent() const {
        for (const Object* root : roots()) {
            if (const Ref<T> found = root->getInChildren<T>()) return found;
        }
        return {};
    }
    /// The hidden root of each scene, the surviving objects' last.
    List<Object*> roots() const;
    /// The hidden root of the templates that have been loaded.
    const Object& templates() const { return *templates_; }

    void run(Phase phase) override;

private:
    friend class Object;
    friend class TreeBuilder;
    friend class TreeCopier;
    friend class World;

    Object& activeRoot();
    void arrive(SceneLoad& load);
    void destroyAll();
    static Object* makeRoot(std::string name, bool active);

    List<Ref<Object>> loaded_;
    Ref<Object> survivors_;
    Ref<Object> templates_;
    List<std::shared_ptr<SceneLoad>> pending_;
};

inline Scenes& scenes() {
    return world().system<Scenes>();
}

}  // namespace hw
