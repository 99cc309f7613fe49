/*
 * Reads Bullet's contact manifolds after a step, reduces them to collider pairs and tells the
 * behaviours on both sides which contacts began, continued or ended. Collect sorts the points by
 * pair key and merges them with the pairs kept from the previous step, which are in the same
 * order, queuing events as it goes. Dispatch delivers that queue later, so no manifold is being
 * read while callbacks run. Events find their points by offset into _eventPoints, which must stay
 * untouched until delivery is over.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletGlue.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {
namespace {

// Static colliders have no body, so they count as not dynamic, like kinematic ones.
bool IsDynamic(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body && !body->isKinematic();
}

glm::vec3 CurrentVelocity(const Collider* collider) {
    const Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    return body ? body->velocity() : glm::vec3(0.0f);
}

} // namespace

glm::vec3 ContactTracker::PreStepVelocity(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->_preStepVelocity : glm::vec3(0.0f);
}

void ContactTracker::GatherPoints(btCollisionDispatcher& dispatcher) {
    _points.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btScalar threshold = manifold->getContactBreakingThreshold();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            // Resolved per point, not per manifold: a body's shape can hold several colliders, so
            // one manifold may cover several pairs.
            Collider* a = ColliderOfPart(*manifold->getBody0(), pt.m_index0);
            Collider* b = ColliderOfPart(*manifold->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->isTrigger() || b->isTrigger();
            // Solid contacts need a dynamic side, trigger contacts a body on one side.
            if (!trigger && !IsDynamic(*a) && !IsDynamic(*b)) continue;
            if (trigger && !a->attachedRigidbody() && !b->attachedRigidbody()) continue;

            // The lower instance id goes first, so a pair keeps the same key whichever way round
            // Bullet lists its two objects.
            const bool swap = b->GetInstanceID() < a->GetInstanceID();
            const glm::vec3 normalTowardsA = ToGlm(pt.m_normalWorldOnB);
            Point point;
            point.first = swap ? b : a;
            point.second = swap ? a : b;
            point.key = {point.first->GetInstanceID(), point.second->GetInstanceID(), trigger};
            point.contact.point = ToGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * btScalar(0.5));
            // Bullet's normal points from B towards A. After a swap the first collider is b, so
            // the sign flips to keep the normal pointing towards the first.
            point.contact.normal = swap ? -normalTowardsA : normalTowardsA;
            point.contact.separation = pt.getDistance();
            // Bullet also keeps points that are still slightly apart. With a threshold of 0.02, a
            // distance of 0.01 counts as touching, while 0.03 only marks the pair as approaching.
            point.touching = pt.getDistance() <= threshold;
            point.order = _points.size();
            _points.push_back(point);
        }
    }
    // Sorting brings a pair's points together even when they come from different manifolds, and
    // Collect's merge relies on the key order. std::sort is not stable, so the gathering order
    // breaks ties.
    std::sort(_points.begin(), _points.end(), [](const Point& x, const Point& y) {
        return x.key < y.key || (x.key == y.key && x.order < y.order);
    });
}

ContactTracker::ContactTracker() {
    // Room for a busy step from the start: lists growing in play would allocate in the middle of a run.
    constexpr std::size_t kContacts = 256;
    _points.reserve(kContacts);
    _tracked.reserve(kContacts);
    _next.reserve(kContacts);
    _events.reserve(kContacts);
    _eventPoints.reserve(kContacts);
}

// Walks the old pairs and the new points side by side in key order. If (1,2) and (1,5) were
// touching and the touching points now belong to (1,3) and (1,5), then (1,2) exits, (1,3) enters
// and (1,5) stays.
void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    GatherPoints(dispatcher);
    _next.clear();
    _events.clear();
    _eventPoints.clear();

    std::size_t old = 0;
    std::size_t begin = 0;
    // Old pairs with keys below the limit have no points left in this step, so those that were
    // touching exit. A null limit drains the rest of the list.
    auto endPreviousPairs = [&](const Key* until) {
        for (; old < _tracked.size() && (!until || _tracked[old].key < *until); ++old)
            if (_tracked[old].touching) Queue(Phase::Exit, _tracked[old], 0, 0);
    };
    while (begin < _points.size()) {
        std::size_t end = begin;
        bool touching = false;
        while (end < _points.size() && _points[end].key == _points[begin].key)
            touching |= _points[end++].touching;
        const Point& head = _points[begin];
        endPreviousPairs(&head.key);

        // The old pairs with smaller keys are behind us now, so this one is either the same pair
        // or a later one.
        const bool known = old < _tracked.size() && _tracked[old].key == head.key;
        const bool wasTouching = known && _tracked[old].touching;
        Tracked pair{head.key, head.first, head.second, touching, {}, {}};
        if (known && !wasTouching) {
            // Still approaching: keep the velocities from when the pair first showed up.
            pair.approachFirst = _tracked[old].approachFirst;
            pair.approachSecond = _tracked[old].approachSecond;
        } else {
            pair.approachFirst = PreStepVelocity(*head.first);
            pair.approachSecond = PreStepVelocity(*head.second);
        }
        if (known) ++old;

        // A pair that has points but none touching stays tracked. It exits if it was touching
        // before, and can enter again later without its points ever having disappeared.
        if (touching)
            Queue(wasTouching ? Phase::Stay : Phase::Enter, pair, begin, end);
        else if (wasTouching)
            Queue(Phase::Exit, pair, 0, 0);
        _next.push_back(std::move(pair));
        begin = end;
    }
    endPreviousPairs(nullptr);
    // _next was filled in key order, so it can serve as the sorted old list of the next step.
    // Swapping keeps the reserved memory of both vectors.
    _tracked.swap(_next);
}

// Adds one event, with the colliders' current epochs for StillValid to compare later. Nothing is
// queued if either collider has been destroyed. Enter takes the stored approach velocities,
// because the step has already changed the current ones by resolving the impact.
void ContactTracker::Queue(Phase phase, const Tracked& pair, std::size_t pointsBegin, std::size_t pointsEnd) {
    Collider* first = pair.first.get();
    Collider* second = pair.second.get();
    if (!first || !second) return;
    Event event{phase,
                pair.key.trigger,
                pair.first,
                pair.second,
                first->_epoch,
                second->_epoch,
                _eventPoints.size(),
                0,
                phase == Phase::Enter ? pair.approachFirst : CurrentVelocity(first),
                phase == Phase::Enter ? pair.approachSecond : CurrentVelocity(second)};
    // Only touching points are copied, and none for triggers, whose callbacks receive just the
    // other collider.
    if (!pair.key.trigger)
        for (std::size_t i = pointsBegin; i < pointsEnd; ++i)
            if (_points[i].touching) _eventPoints.push_back(_points[i].contact);
    event.pointsCount = _eventPoints.size() - event.pointsBegin;
    _events.push_back(std::move(event));
}

void ContactTracker::Dispatch() {
    for (std::size_t i = 0; i < _events.size(); ++i) {
        Deliver(_events[i], true);
        Deliver(_events[i], false);
    }
    _events.clear();
}

// Being live is not enough: a collider that an earlier callback disabled and enabled again is
// live, but its epoch has moved on, so the old event no longer applies.
bool ContactTracker::StillValid(const Event& event) const {
    const Collider* first = event.first.get();
    const Collider* second = event.second.get();
    return first && second && first->_epoch == event.epochFirst && second->_epoch == event.epochSecond &&
           first->IsLive() && second->IsLive();
}

void ContactTracker::Deliver(const Event& event, bool toFirst) {
    if (!StillValid(event)) return;
    Collider* self = toFirst ? event.first.get() : event.second.get();
    Collider* other = toFirst ? event.second.get() : event.first.get();

    // The receivers are collected as Refs before any callback runs, since a callback may add or
    // remove components and so disturb the list being walked.
    _receivers.clear();
    const Rigidbody* body = self->attachedRigidbody();
    auto addReceivers = [&](const GameObject* object) {
        for (const auto& component : object->components()) {
            // Skipping the parts known not to be behaviours saves most of the casts.
            const Component* c = component.get();
            if (c == object->transform() || c == self || c == body) continue;
            if (auto* behaviour = ComponentCast<Behaviour>(component.get()))
                _receivers.emplace_back(behaviour);
        }
    };
    addReceivers(self->gameObject());
    // Skipped when the collider sits on the body's own object, or its behaviours would be called
    // twice.
    if (body && body->gameObject() != self->gameObject()) addReceivers(body->gameObject());
    if (_receivers.empty()) return;

    if (!event.trigger) {
        _collision.collider = other;
        _collision.rigidbody = other->attachedRigidbody();
        _collision.gameObject = other->gameObject();
        // Other minus self: if the first moves at 3 along x and the second rests, the first is
        // told -3 and the second +3.
        _collision.relativeVelocity =
            toFirst ? event.velocitySecond - event.velocityFirst : event.velocityFirst - event.velocitySecond;
        _collision.contacts.assign(_eventPoints.begin() + static_cast<std::ptrdiff_t>(event.pointsBegin),
                                   _eventPoints.begin() +
                                       static_cast<std::ptrdiff_t>(event.pointsBegin + event.pointsCount));
        // Stored normals point towards the first collider, so the second side needs them reversed.
        if (!toFirst)
            for (ContactPoint& contact : _collision.contacts)
                contact.normal = -contact.normal;
    }

    for (std::size_t i = 0; i < _receivers.size(); ++i) {
        Behaviour* behaviour = _receivers[i].get();
        // An earlier callback in this loop may have destroyed this behaviour.
        if (!behaviour) continue;
        if (!StillValid(event)) return; // an earlier callback ended the contact
        switch (event.phase) {
        case Phase::Enter:
            event.trigger ? behaviour->OnTriggerEnter(other) : behaviour->OnCollisionEnter(_collision);
            break;
        case Phase::Stay:
            event.trigger ? behaviour->OnTriggerStay(other) : behaviour->OnCollisionStay(_collision);
            break;
        case Phase::Exit:
            event.trigger ? behaviour->OnTriggerExit(other) : behaviour->OnCollisionExit(_collision);
            break;
        }
    }
}

void ContactTracker::Forget(const Collider& collider) {
    const std::int64_t id = collider.GetInstanceID();
    // Erasing keeps the remaining pairs in key order, as the merge in Collect requires. Events
    // already queued are left alone here; StillValid decides about them on delivery.
    std::erase_if(_tracked, [id](const Tracked& t) { return t.key.first == id || t.key.second == id; });
}

void ContactTracker::Clear() {
    _tracked.clear();
    _next.clear();
    _events.clear();
    _eventPoints.clear();
    _points.clear();
}

} // namespace Engine
