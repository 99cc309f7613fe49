#pragma once
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace Engine {

class PhysicsWorld;

/// The physics world's settings and queries. Layers are GameObject::layer() (0-31); a layer mask
/// has bit n set for layer n.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    /// Rays longer than this (metres) are cut to it.
    static constexpr float MaxRayLength = 1e5f;

    /// m/s², (0, -9.81, 0) at start.
    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 gravity);

    /// Whether colliders on these layers (0-31) pass through each other; symmetric. Pairs already
    /// touching end at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Whether queries hit triggers when told UseGlobal (true at start).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The nearest collider on a layer of layerMask that the ray meets within maxDistance metres.
    /// Colliders the ray starts inside are not hit. A zero direction or a non-positive distance hits
    /// nothing. Transforms moved by code are pushed into the world first.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& outHit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray meets, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(glm::vec3 origin, glm::vec3 direction,
               float maxDistance = std::numeric_limits<float>::infinity(),
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Pushes transforms moved by code into the world now (the fixed step does it itself).
    static void SyncTransforms();
    /// The running engine's physics world (created on first use); null without an engine.
    static PhysicsWorld* world();
};

} // namespace Engine
