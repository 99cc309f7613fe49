#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletGlue.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {
namespace {

/// Which pairs the broadphase hands on: those the layer matrix allows (through group and mask),
/// never two static colliders nor two parts of one body, and solid pairs only with a dynamic side.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
            !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (a->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE ||
            b->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
            return false;
        const Rigidbody* bodyA = OwnerBody(*a);
        const Rigidbody* bodyB = OwnerBody(*b);
        if (bodyA == bodyB) return false; // both static, or one body
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        return trigger || (bodyA && !bodyA->isKinematic()) || (bodyB && !bodyB->isKinematic());
    }
};

bool IsSleeper(const btRigidBody& body) {
    return !body.isStaticOrKinematicObject() && !body.isActive();
}

/// Wakes the sleeping dynamic bodies whose bounds the broadphase finds in a box.
struct SleeperWaker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body && IsSleeper(*body)) body->activate(true);
        return true;
    }
};

/// The running engine's world; dropped as its engine starts shutting down.

/// The frame of transform in the frame of its ancestor body (the body's scale kept, its position
/// and rotation dropped), following Transform's lossy-scale rules. Built from local values alone, so
/// it does not drift with the body's distance from the origin.
PhysicsPose FrameInBody(const Transform& transform, const Transform& body) {
    if (&transform == &body) return {glm::vec3(0.0f), glm::quat(1, 0, 0, 0), body.lossyScale()};
    PhysicsPose frame = FrameInBody(*transform.parent(), body);
    frame.position += frame.rotation * (frame.scale * transform.localPosition());
    frame.rotation = frame.rotation * transform.localRotation();
    frame.scale *= transform.localScale();
    return frame;
}

/// Where a collider's shape sits relative to its body's origin.
PhysicsPose PartPose(const Collider& collider, const Rigidbody& body) {
    const PhysicsPose frame = FrameInBody(*collider.transform(), *body.transform());
    return {frame.position + frame.rotation * (frame.scale * collider.center()), frame.rotation,
            glm::vec3(1.0f)};
}

/// The entries of a list sorted by transform that belong to this transform.
template <class T>
auto EntriesOf(const std::vector<std::pair<const Transform*, T*>>& list, const Transform* transform) {
    return std::equal_range(list.begin(), list.end(), std::pair<const Transform*, T*>{transform, nullptr},
                            [](const auto& a, const auto& b) { return a.first < b.first; });
}

template <class T> void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

template <class T> void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
    const auto index = static_cast<std::size_t>(item._slot);
    list[index] = list.back();
    list[index]->_slot = static_cast<int>(index);
    list.pop_back();
    item._slot = -1;
}

PhysicsWorld* PhysicsWorld::Get() {
    if (!Loop::Exists() || Loop::Instance().isShuttingDown()) return nullptr;
    return Loop::Instance().physics();
}

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>()) {
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _dynamics->setGravity(ToBt(_gravity));
    // Push overlapping bodies apart without giving them speed; by default Bullet corrects overlaps
    // under 4 cm with velocity, and a resting body drifts off.
    _dynamics->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Sleeping and static objects keep their boxes; moves by code update them one by one.
    _dynamics->setForceUpdateAllAabbs(false);
    _layerMasks.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    ShutdownBegun();
}

void PhysicsWorld::ShutdownBegun() {
    // The world stops with the engine, before the components are destroyed: leave them detached.
    for (Collider* c : _colliders) {
        if (c->_placement == Collider::Placement::Own) _dynamics->removeCollisionObject(c->_object.get());
        _movedTransforms.Unwatch(*c->transform());
        c->_placement = Collider::Placement::Out;
        c->_body = nullptr;
        c->_slot = -1;
    }
    for (Rigidbody* b : _bodies) {
        RemoveFromSimulation(*b);
        b->_attached.clear();
        b->_solids.clear();
        b->_body->setCollisionShape(Rigidbody::EmptyShape());
        b->_slot = -1;
    }
    _colliders.clear();
    _colliderByTransform.clear();
    _bodies.clear();
}

void PhysicsWorld::Step(float dt) {
    // Every engine has a world; one that holds nothing costs nothing.
    if (_colliders.empty() && _bodies.empty()) return;
    SyncTransforms();
    ApplyMoves();
    PrepareBodies(dt);
    _dynamics->stepSimulation(dt, 0);
    WriteBack();
    _contacts.Collect(*_dispatcher);
    _contacts.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* body : _bodies)
        SyncBody(*body);
    // A layer changes without moving anything: a cheap look at every collider of its own.
    for (Collider* c : _colliders)
        if (c->_placement == Collider::Placement::Own && c->gameObject()->layer() != c->_layer)
            Refresh(*c, false);
    // Poses cost a walk up the hierarchy: only those of moved transforms are read.
    const std::vector<Transform*>& moved = _movedTransforms.moved();
    for (const Transform* transform : moved) {
        const auto [first, last] = EntriesOf(_colliderByTransform, transform);
        for (auto it = first; it != last; ++it)
            SyncCollider(*it->second);
    }
    _movedTransforms.Clear();
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    btRigidBody& body = *rb._body;
    if (int layer = rb.gameObject()->layer(); layer != rb._layer) {
        rb._layer = layer;
        RemoveFromSimulation(rb);
        AddToSimulation(rb);
    }
    const Transform& transform = *rb.transform();
    if (transform.changeCount() == rb._poseChanges) return;
    rb._poseChanges = transform.changeCount();
    if (PhysicsPose pose = PhysicsPose::Of(transform); pose != rb._pose) {
        // Moved by code: a teleport, keeping the velocity.
        rb._pose = pose;
        const btTransform placed = ToBt(pose.position, pose.rotation);
        body.setWorldTransform(placed);
        body.setInterpolationWorldTransform(placed);
        body.activate(true);
        _dynamics->updateSingleAabb(&body);
    }
}

void PhysicsWorld::ApplyMoves() {
    for (Rigidbody* rb : _bodies) {
        if (!rb->_movePosition && !rb->_moveRotation) continue;
        btRigidBody& body = *rb->_body;
        btTransform target = body.getWorldTransform();
        if (rb->_movePosition) target.setOrigin(ToBt(*rb->_movePosition));
        if (rb->_moveRotation) target.setRotation(ToBt(*rb->_moveRotation));
        rb->_movePosition.reset();
        rb->_moveRotation.reset();
        body.setWorldTransform(target);
        // A kinematic body keeps its previous pose as the start of the move, so it gets a velocity.
        if (rb->_isKinematic)
            rb->_kinematicMoved = true;
        else
            body.setInterpolationWorldTransform(target);
        body.activate(true);
        _dynamics->updateSingleAabb(&body);
    }
}

void PhysicsWorld::SyncCollider(Collider& c) {
    const Transform& transform = *c.transform();
    if (FindBody(transform) != c._body || transform.lossyScale() != c._shapeScale) {
        Refresh(c, false);
        return;
    }
    // A part on its body's own transform moves with the body, wherever that goes.
    if (c._placement == Collider::Placement::Attached && &transform == c._body->transform()) return;
    const PhysicsPose pose = PhysicsPose::Of(transform);
    if (pose == c._pose) return;
    c._pose = pose;
    if (c._placement == Collider::Placement::Own) {
        // Bodies resting on it where it was, or in the way where it goes, must not sleep through it.
        WakeSleepersAround(*c._object);
        c._object->setWorldTransform(ShapePlacement(pose, c._center));
        _dynamics->updateSingleAabb(c._object.get());
        WakeSleepersAround(*c._object);
    } else if (c._placement == Collider::Placement::Attached) {
        const PhysicsPose part = PartPose(c, *c._body);
        if (part != c._partPose) {
            c._partPose = part;
            c._body->RebuildShape();
        }
    }
}

void PhysicsWorld::WakeSleepersAround(const btCollisionObject& object) {
    // The box query costs far more than a look at every body, and mostly nothing sleeps.
    if (!AnyBodyAsleep()) return;
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    SleeperWaker waker;
    _broadphase->aabbTest(min, max, waker);
}

bool PhysicsWorld::AnyBodyAsleep() const {
    for (const Rigidbody* rb : _bodies)
        if (IsSleeper(*rb->_body)) return true;
    return false;
}

void PhysicsWorld::PrepareBodies(float dt) {
    for (Rigidbody* rb : _bodies) {
        btRigidBody& body = *rb->_body;
        if (!rb->_isKinematic && body.isActive()) {
            // Drag as a factor per step; frozen axes lose what code set on them.
            btVector3 linear = body.getLinearVelocity() / (1 + rb->_drag * dt);
            btVector3 angular = body.getAngularVelocity() / (1 + rb->_angularDrag * dt);
            body.setLinearVelocity(linear * body.getLinearFactor());
            body.setAngularVelocity(angular * body.getAngularFactor());
        }
        rb->_preStepVelocity = ToGlm(body.getLinearVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : _bodies) {
        const btRigidBody& body = *rb->_body;
        const bool moved = rb->_isKinematic ? rb->_kinematicMoved : body.isActive();
        rb->_kinematicMoved = false;
        if (!moved) continue;
        const btTransform& placed = body.getWorldTransform();
        Transform& transform = *rb->transform();
        const std::array<float, 9> basis = BasisNumbers(placed.getBasis());
        if (transform.changeCount() == rb->_writeBackChanges && SameBits(basis, rb->_writtenBasis)) {
            // Not turned, nor touched since the last write-back: the rotation stays as written then.
            transform.SetPosition(ToGlm(placed.getOrigin()));
            rb->_pose.position = transform.position();
        } else {
            transform.SetPositionAndRotation(ToGlm(placed.getOrigin()), ToGlm(placed.getRotation()));
            rb->_pose = PhysicsPose::Of(transform);
            rb->_writtenBasis = basis;
        }
        rb->_poseChanges = transform.changeCount();
        rb->_writeBackChanges = transform.changeCount();
    }
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBt(gravity));
    // Bullet leaves sleeping bodies on the old gravity.
    for (Rigidbody* rb : _bodies)
        if (!rb->_isKinematic && rb->_useGravity) rb->_body->setGravity(ToBt(gravity));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !(_layerMasks[static_cast<size_t>(layerA)] & (1u << layerB));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Debug::LogError("IgnoreLayerCollision: layers must be between 0 and 31 (got " +
                        std::to_string(layerA) + ", " + std::to_string(layerB) + ")");
        return;
    }
    auto set = [ignore](std::uint32_t& mask, int layer) {
        mask = ignore ? mask & ~(1u << layer) : mask | (1u << layer);
    };
    set(_layerMasks[static_cast<size_t>(layerA)], layerB);
    set(_layerMasks[static_cast<size_t>(layerB)], layerA);
    Refilter();
}

void PhysicsWorld::Refilter() {
    // Pairs are filtered when they are made: put everything back so they are made anew.
    for (Collider* c : _colliders) {
        if (c->_placement != Collider::Placement::Own) continue;
        _dynamics->removeCollisionObject(c->_object.get());
        _dynamics->addCollisionObject(c->_object.get(), FilterGroup(c->_layer), FilterMask(c->_layer));
    }
    for (Rigidbody* rb : _bodies) {
        RemoveFromSimulation(*rb);
        AddToSimulation(*rb);
    }
}

Rigidbody* PhysicsWorld::FindBody(const Transform& transform) const {
    for (const Transform* t = &transform; t; t = t->parent()) {
        auto it = std::lower_bound(_bodyByTransform.begin(), _bodyByTransform.end(), t,
                                   [](const auto& entry, const Transform* key) { return entry.first < key; });
        if (it != _bodyByTransform.end() && it->first == t) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::Add(Collider& c) {
    if (c._slot >= 0) return;
    c._slot = static_cast<int>(_colliders.size());
    _colliders.push_back(&c);
    _colliderByTransform.insert(EntriesOf(_colliderByTransform, c.transform()).second, {c.transform(), &c});
    _movedTransforms.Watch(*c.transform());
    Join(c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c._slot < 0) return;
    Leave(c);
    _contacts.Forget(c);
    ++c._epoch;
    _movedTransforms.Unwatch(*c.transform());
    const auto [first, last] = EntriesOf(_colliderByTransform, c.transform());
    _colliderByTransform.erase(
        std::find(first, last, std::pair<const Transform*, Collider*>{c.transform(), &c}));
    SwapRemove(_colliders, c);
}

void PhysicsWorld::Refresh(Collider& c, bool newShape) {
    if (c._slot < 0) return;
    Leave(c);
    if (newShape) c._shape.reset();
    Join(c);
}

void PhysicsWorld::Join(Collider& c) {
    const Transform& transform = *c.transform();
    c._pose = PhysicsPose::Of(transform);
    c._layer = c.gameObject()->layer();
    c._body = FindBody(transform);
    if (!c._shape || c._shapeScale != c._pose.scale) {
        c._shape = c.CreateShape(c._pose.scale);
        c._shapeScale = c._pose.scale;
    }
    if (c._body && !c._isTrigger) {
        Rigidbody& body = *c._body;
        c._placement = Collider::Placement::Attached;
        c._partPose = PartPose(c, body);
        body._attached.push_back(&c);
        body._solids.push_back(&c);
        body.RebuildShape();
        return;
    }
    if (c._body) c._body->_attached.push_back(&c);
    if (!c._object) c._object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c._object;
    int flags = c._body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionShape(c._shape.get());
    object.setCollisionFlags(flags);
    object.setUserPointer(&c);
    object.setUserIndex(OwnedByCollider);
    object.setWorldTransform(ShapePlacement(c._pose, c._center));
    // Static objects sleep (skipped by the step until moved); a body's triggers follow it every step.
    object.forceActivationState(c._body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    _dynamics->addCollisionObject(&object, FilterGroup(c._layer), FilterMask(c._layer));
    c._placement = Collider::Placement::Own;
}

void PhysicsWorld::Leave(Collider& c) {
    if (c._placement == Collider::Placement::Attached) {
        Rigidbody& body = *c._body;
        Erase(body._attached, &c);
        Erase(body._solids, &c);
        body.RebuildShape();
    } else if (c._placement == Collider::Placement::Own) {
        WakeSleepersAround(*c._object);
        _dynamics->removeCollisionObject(c._object.get());
        if (c._body) Erase(c._body->_attached, &c);
    }
    c._placement = Collider::Placement::Out;
    c._body = nullptr;
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb._slot >= 0) return;
    const Transform* transform = rb.transform();
    auto it = std::lower_bound(_bodyByTransform.begin(), _bodyByTransform.end(), transform,
                               [](const auto& entry, const Transform* key) { return entry.first < key; });
    if (it != _bodyByTransform.end() && it->first == transform) {
        Debug::LogError("'" + rb.gameObject()->name() +
                        "' has more than one Rigidbody; only the first one is simulated.");
        return;
    }
    _bodyByTransform.insert(it, {transform, &rb});
    rb._slot = static_cast<int>(_bodies.size());
    _bodies.push_back(&rb);

    btRigidBody& body = *rb._body;
    rb._pose = PhysicsPose::Of(*transform);
    rb._poseChanges = transform->changeCount();
    rb._layer = rb.gameObject()->layer();
    const btTransform placed = ToBt(rb._pose.position, rb._pose.rotation);
    body.setWorldTransform(placed);
    body.setInterpolationWorldTransform(placed);
    body.clearForces();
    rb.RebuildShape();
    AddToSimulation(rb);

    // Colliders below that stood alone or belonged to an outer body now move with this one.
    _scratchColliders.clear();
    rb.gameObject()->GetComponentsInChildren<Collider>(_scratchColliders);
    for (Collider* c : _scratchColliders)
        if (c->_slot >= 0 && FindBody(*c->transform()) != c->_body) Refresh(*c, false);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (rb._slot < 0) return;
    RemoveFromSimulation(rb);
    auto it = std::lower_bound(_bodyByTransform.begin(), _bodyByTransform.end(), rb.transform(),
                               [](const auto& entry, const Transform* key) { return entry.first < key; });
    _bodyByTransform.erase(it);
    SwapRemove(_bodies, rb);

    btRigidBody& body = *rb._body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    rb._movePosition.reset();
    rb._moveRotation.reset();
    rb._kinematicMoved = false;

    // Colliders that stay live carry on alone (or with an outer body); the others are leaving too.
    _scratchColliders = rb._attached;
    for (Collider* c : _scratchColliders) {
        if (c->IsLive() && c->gameObject()->activeInHierarchy())
            Refresh(*c, false);
        else
            Leave(*c);
    }
}

void PhysicsWorld::RemoveFromSimulation(Rigidbody& rb) {
    if (!rb._inWorld) return;
    // Whatever rests on it must not sleep through its going, nor the body itself through its return
    // (Bullet skips pairs of two sleepers, which would end their contacts).
    WakeSleepersAround(*rb._body);
    _dynamics->removeRigidBody(rb._body.get());
    rb._inWorld = false;
}

void PhysicsWorld::AddToSimulation(Rigidbody& rb) {
    if (rb._inWorld || rb._slot < 0) return;
    _dynamics->addRigidBody(rb._body.get(), FilterGroup(rb._layer), FilterMask(rb._layer));
    rb._inWorld = true;
}

} // namespace Engine
