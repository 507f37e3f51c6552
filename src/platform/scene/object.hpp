#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/json.hpp"
#include "platform/base/list.hpp"
#include "platform/base/math.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/ref.hpp"

namespace hw {

class Component;
class Object;

/// An object, where what matters is its place in the world.
using Transform = Object;

/// What an operation that is called by name receives: a plain value or an object.
struct Argument {
    Json value;
    Ref<Object> object;
};

/// A named node of the scene tree with a pose, ordered children and components.
class Object final : public Tracked {
public:
    /// A new empty object; without a parent it goes to the top of the active scene.
    static Ref<Object> create(std::string name, Ref<Object> parent = {});
    ~Object() override;

    std::string name;
    std::string tag;

    int layer() const { return layer_; }
    void setLayer(int layer);
    /// Rises with every object made.
    std::uint64_t serial() const { return serial_; }
    /// "Canvas/Hud/Gold".
    std::string path() const;

    // Activity. Wake, enable and disable callbacks run before setActive returns.
    bool activeSelf() const { return activeSelf_; }
    bool activeInTree() const { return activeInTree_; }
    void setActive(bool active);
    /// How often it has stopped being active in the tree.
    std::uint32_t deactivations() const { return deactivations_; }

    // The tree. An object at the top of its scene has no parent.
    Ref<Object> parent() const;
    /// An empty parent detaches the object to the top of the scene that it is in.
    void setParent(Ref<Object> parent, bool keepWorldPose = true);
    int childCount() const { return children_.count(); }
    Ref<Object> child(int index) const;
    /// A snapshot, so the tree may change while it is walked.
    List<Ref<Object>> children() const;
    /// The live list, for walks that change nothing.
    const List<Object*>& childList() const { return children_; }
    /// By a path of child names, "Body/Hand"; also finds inactive objects.
    Ref<Object> find(std::string_view path) const;
    /// The shallowest object of that name at any depth below.
    Ref<Object> findDescendant(std::string_view name) const;
    int siblingIndex() const;
    /// Clamped; later siblings are drawn over earlier ones.
    void setSiblingIndex(int index);
    /// True for the object itself too.
    bool isWithin(const Object& ancestor) const;

    // The pose in the world.
    Vec3 position() const { return worldPose().position; }
    void setPosition(Vec3 position);
    Quat rotation() const { return worldPose().rotation; }
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    void setYaw(float degrees) { setRotation(fromYaw(degrees)); }
    Vec3 worldScale() const { return worldPose().scale; }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    /// Does nothing for its own position.
    void lookAt(Vec3 point);
    /// Moves along, and turns about, its own axes.
    void translate(Vec3 offset) { setPosition(position() + rotation() * offset); }
    void rotate(Vec3 degrees) { setLocalRotation(localRotation() * fromEuler(degrees)); }
    Vec3 toWorld(Vec3 localPoint) const;
    Vec3 toLocal(Vec3 worldPoint) const;
    Mat4 worldMatrix() const;
    // The pose within the parent.
    Vec3 localPosition() const { return local_.position; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return local_.rotation; }
    void setLocalRotation(Quat rotation);
    Vec3 localEulerAngles() const { return toEuler(local_.rotation); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    Vec3 localScale() const { return local_.scale; }
    void setLocalScale(Vec3 scale);

    // Components, by class, base class or interface. Inactive and disabled ones are found too.
    /// On an active object the component wakes at once.
    template <class T>
    Ref<T> add() {
        return Ref<T>(static_cast<T*>(&addComponent(componentType<T>())));
    }
    template <class T>
    Ref<T> get() const {
        const ComponentMatch match = findComponent(componentQuery<T>());
        return {static_cast<T*>(match.address), match.lifetime};
    }
    template <class T>
    bool has() const {
        return findComponent(componentQuery<T>()).address != nullptr;
    }
    /// On this object or below it, depth first.
    template <class T>
    Ref<T> getInChildren() const {
        Ref<T> found = get<T>();
        for (int i = 0; !found && i < childCount(); ++i) found = children_[i]->getInChildren<T>();
        return found;
    }
    /// On this object or above it.
    template <class T>
    Ref<T> getInParents() const {
        const Ref<T> found = get<T>();
        return found || !parent_ ? found : parent_->getInParents<T>();
    }
    template <class T>
    List<Ref<T>> getAll() const {
        return collect<T>(false);
    }
    /// On this object and below it, depth first.
    template <class T>
    List<Ref<T>> getAllInChildren() const {
        return collect<T>(true);
    }
    const List<Component*>& components() const { return components_; }

    /// Calls the operation of that name on the first component that lists it, and tells whether one does.
    /// A fault in the operation is logged and goes no further. Every object has "setActive".
    bool call(std::string_view operation, const Argument& argument = {});
    bool hasOperation(std::string_view operation);

private:
    friend class Lifecycle;
    friend class Loader;
    friend class Scenes;
    friend class TreeBuilder;
    friend class TreeCopier;

    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };

    /// The object is asleep, inactive in the tree, until `refreshActivity`.
    Object(std::string name, Object* parent);

    const Pose& worldPose() const {
        if (poseIsStale_) computeWorldPose();
        return world_;
    }
    void computeWorldPose() const;
    void poseChanged();
    void moveUnder(Object& parent, bool keepWorldPose);
    void refreshActivity();
    void spreadActivity(List<Ref<Component>>& affected);

    Component& addComponent(const ComponentType& type);
    Component& attach(const ComponentType& type);
    ComponentMatch findComponent(const ComponentQuery& query) const;
    void findComponents(const ComponentQuery& query, bool below, std::vector<ComponentMatch>& matches) const;
    template <class T>
    List<Ref<T>> collect(bool below) const {
        std::vector<ComponentMatch> matches;
        findComponents(componentQuery<T>(), below, matches);
        List<Ref<T>> found;
        for (const ComponentMatch& match : matches) found.emplace_back(static_cast<T*>(match.address), match.lifetime);
        return found;
    }

    Object* parent_;               ///< null only for the hidden root of a scene
    List<Object*> children_;       ///< owned
    List<Component*> components_;  ///< owned
    Pose local_;
    mutable Pose world_;
    mutable bool poseIsStale_ = true;
    bool activeSelf_ = true;
    bool activeInTree_ = false;
    int layer_ = 0;
    int priority_ = 0;
    std::uint32_t deactivations_ = 0;
    std::uint64_t serial_;
};

/// Destroys the object and all below it at the end of the frame. Harmless when empty or repeated.
void destroy(Ref<Object> object);
/// The same after `delay` seconds of scaled time.
void destroy(Ref<Object> object, float delay);
void destroyComponent(Ref<Component> component);

/// Copies a template, or any object, with all below it; links inside point into the copy, which has
/// the original's name and local pose. Without a parent it goes to the top of the active scene.
Ref<Object> instantiate(Ref<Object> original, Ref<Object> parent = {});
/// The same, placed in the world before it wakes.
Ref<Object> instantiate(Ref<Object> original, Vec3 position, Quat rotation, Ref<Object> parent = {});

/// The template in a data file, "templates/units/slime" or with a variant "templates/units/slime:red":
/// an object outside every scene that never wakes. Throws DataError.
Ref<Object> loadTemplate(std::string_view name);

}  // namespace hw
