/*
 * Wraps one Bullet rigid body in a component whose own fields hold the settings, which are pushed
 * into Bullet when they or the shape change. The Bullet object exists from construction on, so it
 * can be configured outside the world; enabling and disabling add and remove it. PhysicsWorld
 * fills the lists of attached and solid colliders and has the shape rebuilt from them. Shape
 * rebuilds and kinematic switches take a simulated body out, change it and put it back, in that
 * order. Velocities and forces reach Bullet at once, while requested moves wait for the world's
 * next step.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletGlue.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::Rigidbody);
TOV_ENUM(Engine::ForceMode, {"Force", Engine::ForceMode::Force}, {"Impulse", Engine::ForceMode::Impulse},
         {"VelocityChange", Engine::ForceMode::VelocityChange},
         {"Acceleration", Engine::ForceMode::Acceleration});
TOV_ENUM(Engine::RigidbodyConstraints, {"None", Engine::RigidbodyConstraints::None},
         {"FreezePositionX", Engine::RigidbodyConstraints::FreezePositionX},
         {"FreezePositionY", Engine::RigidbodyConstraints::FreezePositionY},
         {"FreezePositionZ", Engine::RigidbodyConstraints::FreezePositionZ},
         {"FreezeRotationX", Engine::RigidbodyConstraints::FreezeRotationX},
         {"FreezeRotationY", Engine::RigidbodyConstraints::FreezeRotationY},
         {"FreezeRotationZ", Engine::RigidbodyConstraints::FreezeRotationZ},
         {"FreezePosition", Engine::RigidbodyConstraints::FreezePosition},
         {"FreezeRotation", Engine::RigidbodyConstraints::FreezeRotation},
         {"FreezeAll", Engine::RigidbodyConstraints::FreezeAll});

namespace Engine {
namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly rolling bodies to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// The absolute value of w is taken because q and -q are the same rotation; the limit lets through
// turns of about a thousandth of a radian at most. Scale is not compared, since PartPose sets it
// to 1.
bool IsIdentity(const PhysicsPose& part) {
    return glm::all(glm::lessThan(glm::abs(part.position), glm::vec3(1e-6f))) &&
           std::abs(part.rotation.w) > 1.0f - 1e-7f;
}

/// The radius of the largest sphere inside the shape's box: how far the body may move in one step
/// before it could pass through something.
float InnerRadius(const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * btScalar(0.5);
    // A box of 2 x 1 x 0.5 has half extents 1, 0.5 and 0.25, which gives 0.25: the thinnest axis
    // decides.
    return std::min({half.x(), half.y(), half.z()});
}

/// Whether the inertia is the same about every axis (a sphere, a cube): then the gyroscopic torque
/// omega x (I omega) is zero and Bullet's implicit solve for it would only add rounding.
bool IsIsotropic(const btVector3& inertia) {
    // Relative to the largest component, so light and heavy bodies are judged alike: an inertia
    // near 0.4 allows a difference of 4e-7.
    const btScalar tolerance =
        btScalar(1e-6) * std::max({std::abs(inertia.x()), std::abs(inertia.y()), std::abs(inertia.z())});
    return std::abs(inertia.x() - inertia.y()) <= tolerance &&
           std::abs(inertia.x() - inertia.z()) <= tolerance;
}

/// The shape of a body without solid colliders. It touches nothing (the world's pair filter skips empty
/// shapes), so its box need not follow the body: one that never moves costs the broadphase nothing
/// per step, where a moving one is re-sorted into the tree and tested for new pairs every step.
class NoShape final : public btEmptyShape {
public:
    void getAabb(const btTransform&, btVector3& aabbMin, btVector3& aabbMax) const override {
        aabbMin.setZero();
        aabbMax.setZero();
    }
};

// Without a running world this falls back to the gravity a new world starts with.
// PhysicsWorld::Add rebuilds the shape and so reads the real value again.
glm::vec3 WorldGravity() {
    const PhysicsWorld* world = PhysicsWorld::Get();
    return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

} // namespace

// One instance is shared by the bodies without solids, and no body owns it.
// PhysicsWorld::ShutdownBegun also puts its bodies back on it, so that they stop pointing at
// shapes their colliders own.
btCollisionShape* Rigidbody::EmptyShape() {
    // Never destroyed: an engine left running at exit is torn down after the statics.
    static NoShape* shape = new NoShape();
    return shape;
}

Rigidbody::Rigidbody() {
    // No motion state is passed: SyncBody, ApplyMoves and WriteBack carry poses between the
    // transform and Bullet themselves.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, EmptyShape(), btVector3(1, 1, 1));
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _body->setUserIndex(OwnedByBody);
    _body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    ApplyMassAndFlags();
    // Room for the usual one collider now: a shard's first collider often joins it in play.
    _attached.reserve(1);
    _solids.reserve(1);
}

Rigidbody::~Rigidbody() {
    // A slot of -1 means the world no longer lists this body, as after ShutdownBegun. Otherwise it
    // must be removed here, before the Bullet body it points to is freed.
    if (_slot >= 0)
        if (PhysicsWorld* world = PhysicsWorld::Get()) world->Remove(*this);
}

void Rigidbody::Awake() {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(_mass > 0)) {
        Debug::LogError("Rigidbody mass must be greater than 0 (got " + std::to_string(_mass) + ")");
        _mass = 1;
    }
    // PrepareBodies divides velocity by 1 + drag * dt, so a negative drag would speed the body up,
    // and -50 at a step of 0.02 would divide by zero.
    _drag = std::max(_drag, 0.0f);
    _angularDrag = std::max(_angularDrag, 0.0f);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    // Removal also zeroes both velocities and drops pending moves, so a body enabled again starts
    // from rest.
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0)) {
        Debug::LogError("Rigidbody mass must be greater than 0 (got " + std::to_string(mass) + ")");
        return;
    }
    _mass = mass;
    // Inertia and the gravity force both depend on mass, so everything is derived again. The mass
    // stays positive, so the body type is unchanged and the body can remain in the world.
    ApplyMassAndFlags();
}

glm::vec3 Rigidbody::velocity() const {
    return ToGlm(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    _body->setLinearVelocity(ToBt(velocity));
    // Bullet does not integrate a sleeping body: without waking it, the new velocity would have no
    // effect.
    _body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return ToGlm(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    _body->setAngularVelocity(ToBt(velocity));
    _body->activate(true);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    // Bullet only takes a new body type when the body is added again.
    PhysicsWorld* world = _inWorld ? PhysicsWorld::Get() : nullptr;
    // The world was looked up beforehand because removal clears _inWorld. A body outside the world
    // only gets its flags changed here; a later Add brings it in with them.
    if (world) world->RemoveFromSimulation(*this);
    ApplyMassAndFlags();
    if (world) world->AddToSimulation(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    // This also wakes a dynamic body, so one asleep in mid-air starts to fall when gravity is
    // switched on.
    ApplyMassAndFlags();
}

void Rigidbody::SetDrag(float drag) {
    // Nothing goes to Bullet: PrepareBodies reads the field every step. With drag 5 and a step of
    // 0.02 the divisor is 1.1, so 11 m/s becomes 10.
    _drag = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    // Speed already present on a newly frozen axis goes in the next PrepareBodies, which
    // multiplies an active body's velocity by these factors. The call does not wake a sleeper.
    ApplyConstraintFactors();
}

glm::vec3 Rigidbody::position() const {
    // The pose Bullet holds, not the transform's: a transform moved by code shows here after
    // SyncTransforms, and a MovePosition request only once the step has applied it.
    return ToGlm(_body->getWorldTransform().getOrigin());
}

glm::quat Rigidbody::rotation() const {
    return ToGlm(_body->getWorldTransform().getRotation());
}

// For a mass of 2, a value of 10 and a step of 0.02, the speed gained is 0.1 with Force, 0.2 with
// Acceleration, 5 with Impulse and 10 with VelocityChange. The first two add up in Bullet until
// the step uses them; the others change velocity at once.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (_isKinematic) return;
    const btVector3 value = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        _body->applyCentralForce(value);
        break;
    case ForceMode::Acceleration:
        _body->applyCentralForce(value * _mass);
        break;
    case ForceMode::Impulse:
        _body->applyCentralImpulse(value);
        break;
    case ForceMode::VelocityChange:
        // Setting a velocity bypasses the linear factor that Bullet applies to forces and
        // impulses, so frozen axes are masked out by hand.
        _body->setLinearVelocity(_body->getLinearVelocity() + value * _body->getLinearFactor());
        break;
    }
    _body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (_isKinematic) return;
    // Range is measured to the nearest point of the solids' bounds, so a large body is hit once
    // its edge is within reach, though its origin may lie outside.
    const float distance = glm::length(ClosestPointTo(centre) - centre);
    if (radius > 0 && distance > radius) return;
    // With radius 10 and a distance of 4, 0.6 of the force is left. A radius of zero or less means
    // no limit and no falloff.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // Lowering the centre tilts the push upwards: a body 3 m to the side with a modifier of 4 is
    // pushed along (0.6, 0.8, 0).
    glm::vec3 direction = position() - (centre - glm::vec3(0, upwardsModifier, 0));
    const float length = glm::length(direction);
    // A body right on the lowered centre has no direction to normalize, so it goes straight up.
    direction = length > 1e-6f ? direction / length : glm::vec3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

glm::vec3 Rigidbody::ClosestPointTo(glm::vec3 point) const {
    // Triggers are not in _solids, so a body with nothing but triggers is treated as a point too.
    if (_solids.empty()) return position();
    glm::vec3 best = _solids.front()->bounds().ClosestPoint(point);
    for (const Collider* solid : _solids) {
        const glm::vec3 candidate = solid->bounds().ClosestPoint(point);
        if (glm::length(candidate - point) < glm::length(best - point)) best = candidate;
    }
    return best;
}

void Rigidbody::MovePosition(glm::vec3 position) {
    // Only stored: ApplyMoves carries it out in the next step, and of several calls before that
    // the last one wins.
    _movePosition = position;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    _moveRotation = glm::normalize(rotation);
}

void Rigidbody::Sleep() {
    if (_isKinematic) return;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    _body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // False for a kinematic body, which is held in DISABLE_DEACTIVATION.
    return _body->getActivationState() == ISLAND_SLEEPING;
}

// Runs whenever a solid joins, leaves or shifts within the body. The body is out of the world
// meanwhile, so Bullet keeps no bounds or contacts made with the old shape.
void Rigidbody::RebuildShape() {
    PhysicsWorld* world = _inWorld ? PhysicsWorld::Get() : nullptr;
    if (world) world->RemoveFromSimulation(*this);

    btCollisionShape* shape = EmptyShape();
    std::unique_ptr<btCompoundShape> compound;
    if (_solids.size() == 1 && IsIdentity(_solids.front()->_partPose)) {
        // The collider's own shape: convex, so continuous collision detection works.
        shape = _solids.front()->_shape.get();
    } else if (!_solids.empty()) {
        // Also needed for a single collider that is offset or turned, since Bullet places a body's
        // shape right at its origin.
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(_solids.size()));
        for (const Collider* solid : _solids)
            compound->addChildShape(ToBt(solid->_partPose.position, solid->_partPose.rotation),
                                    solid->_shape.get());
        shape = compound.get();
    }
    _body->setCollisionShape(shape);
    // The old compound is freed here, so the body must already point at the new shape.
    _compound = std::move(compound);

    // Bullet sweeps only convex shapes: a compound body goes without.
    const float radius = shape->isConvex() ? InnerRadius(*shape) : 0;
    // A threshold of 0 turns sweeping off. A unit cube gets 0.5, with a swept sphere of 0.45 that
    // stays inside the shape.
    _body->setCcdMotionThreshold(radius);
    _body->setCcdSweptSphereRadius(0.9f * radius);

    // Inertia follows from the shape just set, and the flags must be final before the body is
    // added again.
    ApplyMassAndFlags();
    if (world) world->AddToSimulation(*this);
}

void Rigidbody::ApplyMassAndFlags() {
    btCollisionShape* shape = _body->getCollisionShape();
    btVector3 inertia(1, 1, 1);
    // An empty shape has no inertia to compute; the (1, 1, 1) kept for it counts as isotropic.
    if (!_solids.empty()) shape->calculateLocalInertia(_mass, inertia);
    int flags = _body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (_isKinematic) {
        _body->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT; // setMassProps(0) marks it static: undo that
        _body->setCollisionFlags(flags);
        // Plain activation calls leave this state alone, so WakeUp cannot undo it and the body
        // never sleeps.
        _body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        _body->setMassProps(_mass, inertia);
        _body->setCollisionFlags(flags);
        // A body that was kinematic until now must be forced out of that state, or it could never
        // fall asleep again.
        if (_body->getActivationState() == DISABLE_DEACTIVATION) _body->forceActivationState(ACTIVE_TAG);
        _body->activate(true);
    }
    // The world-space tensor is derived from the local inertia and the rotation, so it is stale
    // after setMassProps.
    _body->updateInertiaTensor();
    const bool gravity = _useGravity && !_isKinematic;
    int bodyFlags =
        _body->getFlags() & ~(BT_DISABLE_WORLD_GRAVITY | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Without this flag, adding the body to the world would give it the world's gravity again.
    if (!gravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    if (!IsIsotropic(inertia)) bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    _body->setFlags(bodyFlags);
    // Has to follow setMassProps, because Bullet stores gravity as a force: 9.81 m/s² on a mass of
    // 2 is kept as 19.62 N.
    _body->setGravity(gravity ? ToBt(WorldGravity()) : btVector3(0, 0, 0));
    ApplyConstraintFactors();
}

void Rigidbody::ApplyConstraintFactors() {
    auto factor = [this](RigidbodyConstraints freeze) {
        return HasConstraint(_constraints, freeze) ? 0.0f : 1.0f;
    };
    // A factor of 0 blocks an axis and 1 leaves it free: FreezePositionY alone gives (1, 0, 1)
    // here and (1, 1, 1) for rotation.
    _body->setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                     factor(RigidbodyConstraints::FreezePositionY),
                                     factor(RigidbodyConstraints::FreezePositionZ)));
    _body->setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                      factor(RigidbodyConstraints::FreezeRotationY),
                                      factor(RigidbodyConstraints::FreezeRotationZ)));
}

} // namespace Engine
