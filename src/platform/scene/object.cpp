/*
 * Keeps a tree of named objects with their activity, poses and components. The topmost object is a
 * root that parent() hides from callers. Changes spread downwards: activity is settled for the
 * whole subtree before Lifecycle calls the components, while a change of pose marks the subtree's
 * world poses stale, to be computed again from the parent's. An object owns its children and
 * components, but deleting it runs none of their lifecycle callbacks; Lifecycle does that
 * beforehand.
 */
#include "platform/scene/object.hpp"

#include "platform/scene/fields.hpp"
#include "platform/scene/lifecycle.hpp"
#include "platform/scene/scenes.hpp"

namespace hw {
namespace {

std::uint64_t nextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

/// An axis that is scaled to nothing cannot be undone, and gives 0.
Vec3 unscaled(Vec3 value, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
    return value;
}

}  // namespace

Object::Object(std::string objectName, Object* parent)
    : name(std::move(objectName)), parent_(parent), serial_(nextSerial()) {
    if (parent) parent->children_.push_back(this);
}

// Does not leave the parent's list; destroyNow unlinks the object first.
Object::~Object() {
    for (Object* child : children_) delete child;
    for (Component* component : components_) delete component;
}

Ref<Object> Object::create(std::string name, Ref<Object> parent) {
    auto* object = new Object(std::move(name), parent ? parent.get() : &scenes().activeRoot());
    object->refreshActivity();
    return object;
}

std::string Object::path() const {
    return parent() ? parent_->path() + "/" + name : name;
}

void Object::setLayer(int layer) {
    layer_ = layer;
    // Components that watch the pose are told of a layer change this way.
    poseChanged();
}

// Activity

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    refreshActivity();
}

void Object::refreshActivity() {
    // All flags are set before the first callback, which may then change them again.
    List<Ref<Component>> affected;
    spreadActivity(affected);
    const auto priority = [](const Ref<Component>& component) { return component->object().priority_; };
    // The sort is stable, so components of equal priority keep tree order, parents before
    // children.
    if (!std::ranges::is_sorted(affected, {}, priority)) std::ranges::stable_sort(affected, {}, priority);
    Lifecycle& lifecycle = world().system<Lifecycle>();
    for (const Ref<Component>& component : affected) lifecycle.refresh(*component);
}

void Object::spreadActivity(List<Ref<Component>>& affected) {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInTree_);
    // Below an object whose state stays the same nothing can change, so the walk stops: activating
    // a child of an inactive parent ends here.
    if (active == activeInTree_) return;
    activeInTree_ = active;
    if (!active) ++deactivations_;
    affected.insert(affected.end(), components_.begin(), components_.end());
    for (Object* child : children_) child->spreadActivity(affected);
}

// The tree

Ref<Object> Object::parent() const {
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

void Object::setParent(Ref<Object> parent, bool keepWorldPose) {
    Object* target = parent.get();
    // No parent means the root of the tree the object is in now.
    if (!target) {
        for (target = this; target->parent_;) target = target->parent_;
    }
    moveUnder(*target, keepWorldPose);
}

void Object::moveUnder(Object& parent, bool keepWorldPose) {
    if (&parent == parent_) return;
    // isWithin counts the object itself, so it cannot become its own parent either. A loop would
    // make walks up the tree endless.
    if (parent.isWithin(*this)) throw std::logic_error("\"" + name + "\" cannot be put inside itself");
    if (keepWorldPose) {
        // Worked out before the links change, while the world pose still comes from the old
        // parent.
        local_ = {parent.toLocal(position()), conjugate(parent.rotation()) * rotation(),
                  unscaled(worldScale(), parent.worldScale())};
    }
    parent_->children_.remove(this);
    parent_ = &parent;
    parent.children_.push_back(this);
    poseChanged();
    refreshActivity();
}

Ref<Object> Object::child(int index) const {
    return children_[index];
}
List<Ref<Object>> Object::children() const {
    return {children_.begin(), children_.end()};
}

Ref<Object> Object::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const auto child = std::ranges::find(children_, path.substr(0, slash), &Object::name);
    if (child == children_.end()) return {};
    // Only the first child of that name is searched, even if a later namesake holds the rest of
    // the path.
    return slash == std::string_view::npos ? Ref<Object>(*child) : (*child)->find(path.substr(slash + 1));
}

Ref<Object> Object::findDescendant(std::string_view wanted) const {
    // Goes level by level, so the shallowest match wins. The object itself is not considered.
    std::vector<Object*> queue = children_;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Object* candidate = queue[i];
        if (candidate->name == wanted) return candidate;
        queue.insert(queue.end(), candidate->children_.begin(), candidate->children_.end());
    }
    return {};
}

int Object::siblingIndex() const {
    return parent_->children_.indexOf(this);
}

void Object::setSiblingIndex(int index) {
    List<Object*>& siblings = parent_->children_;
    siblings.remove(this);
    // Clamped after the removal: among four siblings, index 9 becomes 3, the last place.
    siblings.insert(siblings.begin() + std::clamp(index, 0, siblings.count()), this);
}

bool Object::isWithin(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

// The pose

void Object::computeWorldPose() const {
    // At the top of a scene the local pose is the world's, to the bit.
    if (!parent_ || !parent_->parent_) {
        world_ = local_;
    } else {
        const Pose& outer = parent_->worldPose();
        world_ = {parent_->toWorld(local_.position), outer.rotation * local_.rotation, outer.scale * local_.scale};
    }
    poseIsStale_ = false;
}

void Object::poseChanged() {
    // Set before going down, so that a watcher below does not build its world pose on this
    // object's old one.
    poseIsStale_ = true;
    for (Object* child : children_) child->poseChanged();
    for (Component* component : components_) {
        if (component->watchesPose_) component->onPoseChanged();
    }
}

// Both setters pin the world position, so that it reads back exactly under any parent.
void Object::setPosition(Vec3 position) {
    setLocalPosition(parent_->toLocal(position));
    // Settles the pending recalculation first, which would otherwise overwrite the pinned
    // position.
    worldPose();
    world_.position = position;
}

void Object::setRotation(Quat rotation) {
    // Taken before the rotation marks the pose stale, as a recomputed position could be off by
    // rounding.
    const Vec3 place = position();
    setLocalRotation(conjugate(parent_->rotation()) * rotation);
    worldPose();
    world_.position = place;
}

void Object::lookAt(Vec3 point) {
    const Vec3 direction = normalized(point - position());
    if (direction != Vec3(0)) setRotation(lookRotation(direction));
}

Vec3 Object::toWorld(Vec3 localPoint) const {
    const Pose& pose = worldPose();
    // Scale, then rotation, then position: with position 10 and scale 2 on x and no rotation,
    // local 1 becomes 12. toLocal undoes the steps in reverse.
    return pose.position + pose.rotation * (pose.scale * localPoint);
}

Vec3 Object::toLocal(Vec3 worldPoint) const {
    const Pose& pose = worldPose();
    return unscaled(conjugate(pose.rotation) * (worldPoint - pose.position), pose.scale);
}

Mat4 Object::worldMatrix() const {
    const Pose& pose = worldPose();
    Mat4 matrix = glm::mat4_cast(pose.rotation);
    // Scaling the columns of the rotation applies the scale first, as toWorld does.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= pose.scale[axis];
    matrix[3] = Vec4(pose.position, 1);
    return matrix;
}

void Object::setLocalPosition(Vec3 position) {
    local_.position = position;
    poseChanged();
}

void Object::setLocalRotation(Quat rotation) {
    // Undoing a rotation by its conjugate, as toLocal does, is right only at unit length.
    local_.rotation = glm::normalize(rotation);
    poseChanged();
}

void Object::setLocalScale(Vec3 scale) {
    local_.scale = scale;
    poseChanged();
}

// Components

Component& Object::attach(const ComponentType& type) {
    // create runs before object_ and type_ are set, so a component's constructor can use neither.
    // No lifecycle callback runs until Lifecycle::refresh.
    Component& component = *components_.emplace_back(type.create());
    component.object_ = this;
    component.type_ = &type;
    return component;
}

Component& Object::addComponent(const ComponentType& type) {
    Component& component = attach(type);
    // On an active object, awake and, if the component is enabled, onEnable run before this
    // returns; start waits for its phase.
    world().system<Lifecycle>().refresh(component);
    return component;
}

ComponentMatch Object::findComponent(const ComponentQuery& query) const {
    for (Component* component : components_) {
        if (void* address = component->type_->cast(*component, query)) return {address, component->lifetime()};
    }
    return {};
}

void Object::findComponents(const ComponentQuery& query, bool below, std::vector<ComponentMatch>& matches) const {
    for (Component* component : components_) {
        if (void* address = component->type_->cast(*component, query))
            matches.push_back({address, component->lifetime()});
    }
    if (!below) return;
    // Inactive objects are searched too, each one's own components before those below it.
    for (const Object* child : children_) child->findComponents(query, true, matches);
}

bool Object::call(std::string_view name, const Argument& argument) {
    const Operation operation = findOperation(*this, name);
    if (!operation.call) return false;
    try {
        operation.call(argument);
    } catch (const std::exception& fault) {
        // No owner is passed, as the text already names the object. The call still returns true,
        // which means only that the operation exists.
        reportFault(fmt::format("{} of \"{}\"", name, path()), nullptr, fault);
    }
    return true;
}

bool Object::hasOperation(std::string_view name) {
    return findOperation(*this, name).call != nullptr;
}

}  // namespace hw
