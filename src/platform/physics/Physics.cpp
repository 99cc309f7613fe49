/*
 * Offers the physics world's settings and ray queries as static calls that also work without a
 * world: setters then do nothing, getters return defaults and rays miss. Both ray queries go
 * through Cast, which checks the input, pushes moved transforms into the world and runs Bullet's
 * ray test with a RayCollector. The collector filters hits by layer and trigger setting, then
 * keeps the nearest or appends each to a list.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletGlue.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {
namespace {

const glm::vec3 kDefaultGravity(0.0f, -9.81f, 0.0f);

/// Collects the ray's hits on colliders of the mask: the nearest, or all of them into `all`.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(glm::vec3 origin, glm::vec3 direction, float length, int layerMask, bool hitTriggers,
                 std::vector<RaycastHit>* all)
        : _origin(origin), _direction(direction), _length(length),
          _layerMask(static_cast<unsigned>(layerMask)), _hitTriggers(hitTriggers), _all(all) {}

    // Replaces Bullet's own group and mask test, so layers are checked in addSingleResult instead.
    // Objects without contact response are passed over early when triggers are not wanted.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return _hitTriggers || object->hasContactResponse();
    }

    // The returned fraction tells Bullet how far along the ray to keep looking. Rejected hits
    // return it unchanged, so a filtered collider does not hide those behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; without shape
        // info, -1 stands for no particular part.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOfPart(*result.m_collisionObject, part);
        if (!collider || !((_layerMask >> collider->gameObject()->layer()) & 1u)) return m_closestHitFraction;
        if (!_hitTriggers && collider->isTrigger()) return m_closestHitFraction;

        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        // The fraction runs from 0 to 1 along the ray, so 0.2 on a 50 m ray is 10 m.
        hit.distance = result.m_hitFraction * _length;
        hit.point = _origin + _direction * hit.distance;
        hit.normal = glm::normalize(ToGlm(normal));
        hit.collider = collider;
        // When collecting everything the fraction stays as it is, since shortening the ray would
        // lose farther hits. m_collisionObject stays unset too, so hasHit() says nothing in this
        // mode and Cast checks the list instead.
        if (_all) {
            _all->push_back(std::move(hit));
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        nearest = std::move(hit);
        return m_closestHitFraction;
    }

    RaycastHit nearest;

private:
    glm::vec3 _origin;
    glm::vec3 _direction;
    float _length;
    unsigned _layerMask;
    bool _hitTriggers;
    std::vector<RaycastHit>* _all;
};

/// Casts the ray; all == null keeps only the nearest hit. True when something was hit.
bool Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
          QueryTriggerInteraction triggers, RaycastHit* outNearest, std::vector<RaycastHit>* all) {
    PhysicsWorld* world = PhysicsWorld::Get();
    // The default distance is infinite, and the ray needs a finite end point.
    const float length = std::min(maxDistance, Physics::MaxRayLength);
    const float directionLength = glm::length(direction);
    // Written as !(x > 0) so that NaN is rejected along with zero and negative values.
    if (!world || !(length > 0) || !(directionLength > 0)) return false;
    world->SyncTransforms();
    // A unit direction makes hit distances come out in metres, whatever length the caller passed.
    const glm::vec3 unit = direction / directionLength;
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? world->queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    RayCollector collector(origin, unit, length, layerMask, hitTriggers, all);
    world->dynamics().rayTest(ToBt(origin), ToBt(origin + unit * length), collector);
    if (all) return !all->empty();
    if (!collector.hasHit()) return false;
    *outNearest = std::move(collector.nearest);
    return true;
}

} // namespace

glm::vec3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Get();
    return world ? world->gravity() : kDefaultGravity;
}

void Physics::SetGravity(glm::vec3 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* world = PhysicsWorld::Get();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* world = PhysicsWorld::Get();
    // Without a world the answer is true, the same as the setting's starting value.
    return !world || world->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->queriesHitTriggers = hit;
}

// outHit is written only on a hit; after a miss it keeps whatever the caller had in it.
bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& outHit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, &outHit, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    // Stays empty on a miss or on input that Cast rejects.
    std::vector<RaycastHit> hits;
    Cast(origin, direction, maxDistance, layerMask, triggers, nullptr, &hits);
    // Bullet reports them in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->SyncTransforms();
}

PhysicsWorld* Physics::world() {
    return PhysicsWorld::Get();
}

} // namespace Engine
