#pragma once

#include "platform/base/enums.hpp"
#include "platform/routines/routine.hpp"
#include "platform/scene/object.hpp"

namespace hw {

class Fields;

/// A piece of behaviour on an object. A fault in any callback is logged, and the game goes on.
class Component : public Tracked {
public:
    /// Lists the authored fields and the operations that can be called by name; see fields.hpp.
    /// Only these fields are copied with a template.
    virtual void describe(Fields&) {}
    /// After the fields of its whole tree have been read from data, not for copies; may throw DataError.
    virtual void checkData() {}

    /// Once, when the object is first active in the tree, even if the component is disabled.
    virtual void awake() {}
    virtual void onEnable() {}
    /// Once, at the start of the first frame in which it is live.
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    /// Only if it has woken.
    virtual void onDestroy() {}

    /// A collider and a trigger have begun to overlap; one of them is on this object.
    virtual void onTriggerEnter(Object& /*other*/) {}
    /// A particle of the emitter has struck this object's collider.
    virtual void onParticleHit(Object& /*emitter*/) {}
    /// After `watchPose`: the object's pose in the world, or its layer, has changed. Must not change the tree.
    virtual void onPoseChanged() {}
    virtual void onFocus(bool /*focused*/) {}
    virtual void onQuit() {}

    // Not to be used in a constructor.
    Object& object() const { return *object_; }
    Transform& transform() const { return *object_; }
    Vec3 position() const { return object_->position(); }
    template <class T>
    Ref<T> get() const {
        return object_->get<T>();
    }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in the tree.
    bool isLive() const { return live_; }

    /// Runs the routine to its first wait. It goes on while the object is inactive.
    RoutineHandle run(Routine routine);
    /// The same, but the routine ends when the object is deactivated.
    RoutineHandle runBound(Routine routine);
    /// Does nothing for an empty or finished handle.
    static void stop(RoutineHandle handle);
    static bool isRunning(RoutineHandle handle);
    /// Stops the routine in `handle` and runs the new one in it.
    void restart(RoutineHandle& handle, Routine routine);
    void stopAllRoutines();

    /// Calls one of this component's listed operations after `delay` seconds of scaled time.
    void invokeLater(std::string_view operation, float delay);
    /// Without a name, all of this component's delayed calls.
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation) const;

protected:
    void watchPose() { watchesPose_ = true; }

private:
    friend class Lifecycle;
    friend class Object;
    friend class TreeBuilder;
    friend class TreeCopier;

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool woken_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool watchesPose_ = false;
    std::uint8_t listedIn_ = 0;
};

/// Copies the object that carries the component, and gives the copy's.
template <std::derived_from<Component> T>
Ref<T> instantiate(Ref<T> original, Ref<Object> parent = {}) {
    return instantiate(Ref<Object>(original->object()), parent)->template get<T>();
}

}  // namespace hw
