#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsPose.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class Rigidbody;

/// Base of the collider components. A collider belongs to the nearest Rigidbody on its object or an
/// ancestor and moves with it; without one it is static (code may still move it). It is in the
/// physics world while live (enabled, object active in the hierarchy). Sizes scale with the
/// transform. Contacts are reported to the behaviours of its object and of its body's object.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return _enabled; }
    /// Disabling takes the collider out of the world at once: its contacts end without exit
    /// callbacks, and enabling it again starts them afresh.
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return _enabled; }

    bool isTrigger() const { return _isTrigger; }
    /// A trigger reports overlaps (OnTrigger*) instead of colliding. A trigger contact needs a
    /// Rigidbody on at least one side.
    void SetTrigger(bool trigger);

    /// Centre in the object's local space.
    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center);
    /// World position of the centre, which bounds() is centred on.
    glm::vec3 worldCenter() const;

    /// The rigid body this collider moves with; null when it is static or not live.
    Rigidbody* attachedRigidbody() const { return _body; }
    /// World box around the collider at its transform's current placement.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The data fields, for files and copies (read before the collider goes live).
    template <class V> void Fields(V& v) {
        v("isTrigger", _isTrigger);
        v("center", _center);
    }

protected:
    Collider();
    /// The shape at this world scale, centred on the collider's centre, in the object's axes.
    virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 worldScale) const = 0;
    /// Subclasses call this when a dimension changes; the world takes the new shape at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;
    friend Collider* ColliderOfPart(const btCollisionObject& object, int childIndex);

    /// Own: a collision object of its own (static or trigger). Attached: a part of its body's shape.
    enum class Placement { Out, Own, Attached };

    glm::vec3 _center{0.0f};
    bool _enabled = true;
    bool _isTrigger = false;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
    Rigidbody* _body = nullptr;
    Placement _placement = Placement::Out;
    /// The transform's placement when it was last pushed (not kept for a part on its body's own
    /// transform, which moves with the body).
    PhysicsPose _pose;
    /// Where the shape sits in its body (Attached only); its scale is unused.
    PhysicsPose _partPose;
    /// The world scale the shape was built for.
    glm::vec3 _shapeScale{0.0f};
    int _layer = 0;
    /// Bumped whenever the collider leaves the world, so queued contacts of an earlier stay are dropped.
    std::uint32_t _epoch = 0;
    /// Index in the world's list of live colliders.
    int _slot = -1;
};

} // namespace Engine
