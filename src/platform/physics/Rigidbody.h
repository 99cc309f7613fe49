#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsPose.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;

/// How AddForce treats its vector: a force (N) or an acceleration (m/s²) applied over the next
/// step, or an impulse (N·s) or a velocity change (m/s) applied at once.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// A simulated body. Dynamic bodies move under gravity, forces and contacts and write their pose
/// to the transform after each fixed step; kinematic bodies follow their transform (a teleport)
/// or MovePosition (a move that pushes what it meets). The colliders on this object and on its
/// children (down to the next Rigidbody) form its shape; in the layer collision matrix the whole
/// shape counts as this object's layer (a child's own layer matters to raycasts and to its
/// triggers only). Its centre of mass is the object's origin.
/// Deactivating the object takes the body out of the world and clears its velocities.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms, greater than 0 (1 by default); other values are logged and ignored.
    float mass() const { return _mass; }
    void SetMass(float mass);
    /// m/s, world space. Setting it wakes the body.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    /// rad/s, world space. Setting it wakes the body.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    bool isKinematic() const { return _isKinematic; }
    /// Switching keeps the body where it is.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    /// Linear drag (1/s): each step scales the velocity by 1 / (1 + drag · dt). 0 by default.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    /// Angular drag (1/s), like drag; 0.05 by default.
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// The body's pose in the physics world.
    glm::vec3 position() const;
    glm::quat rotation() const;

    /// Ignored on kinematic bodies. Wakes the body.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// A push away from centre (shifted down by upwardsModifier for the direction), falling off
    /// linearly from full force at the centre to none at radius, measured to the nearest point of
    /// the body's colliders. A radius of 0 pushes with full force at any distance; bodies beyond a
    /// positive radius are left alone.
    void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    /// Moves the body at the next step: a kinematic body sweeps there (pushing dynamic bodies), a
    /// dynamic one is placed there.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    /// Stops the body (velocities zero) until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    /// Values read from a file that are out of range (mass, drag) are logged and replaced by defaults.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The data fields, for files and copies (read before the body goes live).
    template <class V> void Fields(V& v) {
        v("mass", _mass);
        v("drag", _drag);
        v("angularDrag", _angularDrag);
        v("useGravity", _useGravity);
        v("isKinematic", _isKinematic);
        v("constraints", _constraints);
    }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend Collider* ColliderOfPart(const btCollisionObject& object, int childIndex);

    /// Rebuilds the body's shape and mass properties from its attached solid colliders.
    void RebuildShape();
    void ApplyMassAndFlags();
    void ApplyConstraintFactors();
    glm::vec3 ClosestPointTo(glm::vec3 point) const;

    /// The shape of every body without solid colliders (it holds nothing of a body's own).
    static btCollisionShape* EmptyShape();

    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCompoundShape> _compound;
    /// Colliders that move with this body (solid and trigger).
    std::vector<Collider*> _attached;
    /// The solid colliders, in the order of the shape's parts.
    std::vector<Collider*> _solids;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _inWorld = false;
    /// A kinematic MovePosition/MoveRotation was applied for this step; write the pose back after it.
    bool _kinematicMoved = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    std::optional<glm::vec3> _movePosition;
    std::optional<glm::quat> _moveRotation;
    /// The transform's placement when the body was last pushed or written back.
    PhysicsPose _pose;
    /// The transform's change count when _pose was taken: while it stays, _pose holds.
    std::uint64_t _poseChanges = 0;
    /// The change count after the last write-back and Bullet's rotation matrix it was written from: the
    /// same matrix on an untouched transform would write the rotation it already has.
    std::uint64_t _writeBackChanges = std::numeric_limits<std::uint64_t>::max();
    std::array<float, 9> _writtenBasis{};
    /// Velocity at the start of the last step, for the approach velocity of new contacts.
    glm::vec3 _preStepVelocity{0.0f};
    int _layer = 0;
    /// Index in the world's list of live bodies.
    int _slot = -1;
};

} // namespace Engine
