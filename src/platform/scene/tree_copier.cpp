/*
 * Copies an object tree in two passes: the first makes the objects and components and assigns
 * their fields, the second turns links through the pairs of original and copy that the first
 * collected. Both `instantiate` overloads get a sleeping copy from `TreeCopier::copy` and end with
 * `wake`.
 */
#include "platform/scene/fields.hpp"
#include "platform/scene/scenes.hpp"

namespace hw {

/// Copies a tree of objects with their listed fields, and points the links inside it at the copy.
class TreeCopier {
public:
    /// The copy is asleep until `wake`.
    static Object& copy(const Object& original, const Ref<Object>& parent) {
        TreeCopier copier;
        // Attached last, because the parent may lie inside the original.
        Object& root = copier.copyTree(original, nullptr);
        // Without a parent the copy goes under the active scene's root.
        root.parent_ = parent ? parent.get() : &scenes().activeRoot();
        root.parent_->children_.push_back(&root);
        // Relinking waits for the whole tree, because a field may link to an object that is copied
        // after it.
        for (const Fields& fields : copier.copiedFields_) fields.relink(copier.relinker_);
        return root;
    }

    static Ref<Object> wake(Object& copy) {
        copy.refreshActivity();
        return copy;
    }

private:
    Object& copyTree(const Object& original, Object* parent) {
        Object& copy = *new Object(original.name, parent);
        copy.tag = original.tag;
        copy.local_ = original.local_;
        copy.activeSelf_ = original.activeSelf_;
        copy.layer_ = original.layer_;
        copy.priority_ = original.priority_;
        relinker_.add(original, copy);
        for (Component* component : original.components_) copyComponent(*component, copy.attach(*component->type_));
        for (const Object* child : original.children_) copyTree(*child, &copy);
        return copy;
    }

    void copyComponent(Component& original, Component& copy) {
        copy.enabled_ = original.enabled_;
        relinker_.add(original, copy);
        const Fields from = fieldsOf(original);
        const Fields& to = copiedFields_.emplace_back(fieldsOf(copy));
        // The entries pair up by index, so original and copy must list the same fields in the same
        // order; `at` throws if the original lists fewer.
        for (std::size_t i = 0; i < to.entries().size(); ++i) {
            to.entries()[i].codec->assign(to.entries()[i].value, from.entries().at(i).value);
        }
    }

    Relinker relinker_;
    std::vector<Fields> copiedFields_;
};

Ref<Object> instantiate(Ref<Object> original, Ref<Object> parent) {
    return TreeCopier::wake(TreeCopier::copy(*original, parent));
}

Ref<Object> instantiate(Ref<Object> original, Vec3 position, Quat rotation, Ref<Object> parent) {
    Object& copy = TreeCopier::copy(*original, parent);
    // Placed while still asleep, so that whatever `wake` sets off already finds the final position
    // and rotation.
    copy.setPosition(position);
    copy.setRotation(rotation);
    return TreeCopier::wake(copy);
}

}  // namespace hw
