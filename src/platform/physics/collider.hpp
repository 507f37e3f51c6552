#pragma once

#include "platform/physics/shape.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/layers.hpp"

struct btDbvtNode;

namespace hw {

class CollisionSystem;

/// Gives its object a body, on the object's layer, that queries, rays and particles find while it is live.
/// After changing a field of a live collider, call `refresh`.
class Collider : public Component {
public:
    ~Collider() override;
    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;
    void onPoseChanged() override { refresh(); }

    void refresh();
    /// In the world, as the object stands now.
    Shape shape() const;

    Vec3 center{0};
    /// A trigger stops no particle and no agent; it raises `onTriggerEnter` on both objects.
    bool isTrigger = false;
    LayerMask triggeredBy = ~(Mask::kGround | Mask::kEnvironment);

protected:
    Collider() { watchPose(); }
    /// Sets the extents and the radius for an object of this scale.
    virtual void measure(Shape& shape, Vec3 scale) const = 0;

private:
    friend class CollisionSystem;

    CollisionSystem* system_ = nullptr;  ///< Set while live.
    btDbvtNode* leaf_ = nullptr;
    Shape placed_;
    int placedLayer_ = 0;
    bool moved_ = false;
    bool listedAsTrigger_ = false;
    std::pair<std::uint64_t, std::uint64_t> order_;  ///< The object's serial, then the order of first use.
    std::vector<Ref<Collider>> inside_;
};

class SphereCollider : public Collider {
public:
    void describe(Fields& fields) override;

    float radius = 0.5f;

private:
    void measure(Shape& shape, Vec3 scale) const override;
};

/// Upright; `height` includes the caps.
class CapsuleCollider : public Collider {
public:
    void describe(Fields& fields) override;

    float radius = 0.5f;
    float height = 2;

private:
    void measure(Shape& shape, Vec3 scale) const override;
};

class BoxCollider : public Collider {
public:
    void describe(Fields& fields) override;

    Vec3 size{1};

private:
    void measure(Shape& shape, Vec3 scale) const override;
};

}  // namespace hw
