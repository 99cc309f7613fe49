#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/MovedTransforms.h"
#include "platform/physics/ContactTracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

/// The Bullet world behind the physics components, one per engine (a system of the frame loop):
/// stepped in every fixed step and stopped when the engine's shutdown begins, which leaves the
/// components detached.
/// A step pushes transforms moved by code into the world, simulates exactly one internal step of
/// dt, writes the poses of dynamic bodies back to their transforms and then reports contacts.
class PhysicsWorld final : public EngineSystem {
public:
    /// The running engine's world; null without an engine or while it shuts down.
    static PhysicsWorld* Get();
    PhysicsWorld();
    ~PhysicsWorld() override;
    const char* name() const override { return "the physics world"; }
    void ShutdownBegun() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of dt seconds (scaled time), then the contact callbacks.
    void Step(float dt);
    /// Pushes transforms changed by code since the last push into the world now: every body, and
    /// the colliders whose transforms moved.
    void SyncTransforms();

    /// m/s², (0, -9.81, 0) at start.
    glm::vec3 gravity() const { return _gravity; }
    void SetGravity(glm::vec3 gravity);
    /// Layers 0-31; the matrix is symmetric and starts with every pair colliding.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    /// Whether queries hit triggers unless told otherwise (true at start).
    bool queriesHitTriggers = true;

    btDiscreteDynamicsWorld& dynamics() { return *_dynamics; }

    // Bookkeeping of the physics components, called as they go live, change and stop being live.
    void Add(Collider& collider);
    /// The collider stops being live: its contacts end without exit callbacks.
    void Remove(Collider& collider);
    /// Takes a changed collider out and puts it back; newShape rebuilds its shape.
    void Refresh(Collider& collider, bool newShape);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// Takes the body out of the Bullet world and puts it back with its current flags and filter.
    void RemoveFromSimulation(Rigidbody& body);
    void AddToSimulation(Rigidbody& body);

private:
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void SyncBody(Rigidbody& body);
    /// Carries out the MovePosition/MoveRotation calls made since the last step.
    void ApplyMoves();
    void SyncCollider(Collider& collider);
    void WakeSleepersAround(const btCollisionObject& object);
    /// Whether a dynamic body sleeps (only bodies in this list are in the Bullet world).
    bool AnyBodyAsleep() const;
    void PrepareBodies(float dt);
    void WriteBack();
    void Refilter();
    Rigidbody* FindBody(const Transform& transform) const;
    template <class T> static void SwapRemove(std::vector<T*>& list, T& item);
    int FilterGroup(int layer) const { return static_cast<int>(1u << layer); }
    int FilterMask(int layer) const { return static_cast<int>(_layerMasks[static_cast<size_t>(layer)]); }

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> _layerMasks;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    /// Live bodies by their transform, sorted by address, for finding a collider's body.
    std::vector<std::pair<const Transform*, Rigidbody*>> _bodyByTransform;
    std::vector<Collider*> _scratchColliders;
    /// The transforms of live colliders that moved since the last push.
    MovedTransforms _movedTransforms;
    /// Live colliders by their transform, sorted by address, for the colliders of a moved transform.
    std::vector<std::pair<const Transform*, Collider*>> _colliderByTransform;
    ContactTracker _contacts;
};

} // namespace Engine
