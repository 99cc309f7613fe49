#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

class btCollisionDispatcher;

namespace Engine {

class Behaviour;
class Collider;

/// Turns the contact manifolds Bullet holds after a step into enter/stay/exit callbacks. A pair of
/// colliders (and whether it is a trigger contact) is touching while one of its contact points is
/// within the manifold's breaking distance; the pairs are diffed from one step to the next.
/// Events are queued first and delivered afterwards, so callbacks may change or destroy anything.
class ContactTracker {
public:
    ContactTracker();
    /// Reads the manifolds after a step and queues the events of that step.
    void Collect(btCollisionDispatcher& dispatcher);
    /// Delivers the queued events, in a fixed order, to the behaviours of both sides.
    void Dispatch();
    /// Forgets the collider's contacts without exit callbacks (it stopped being live).
    void Forget(const Collider& collider);
    /// Forgets everything.
    void Clear();

private:
    struct Key {
        std::int64_t first;
        std::int64_t second;
        bool trigger;
        auto operator<=>(const Key&) const = default;
    };
    /// One contact point, oriented from `first` (the lower instance id).
    struct Point {
        Key key;
        Collider* first;
        Collider* second;
        ContactPoint contact; // normal from second towards first
        bool touching;
        std::size_t order;
    };
    /// A pair seen in the last step's manifolds.
    struct Tracked {
        Key key;
        Ref<Collider> first;
        Ref<Collider> second;
        bool touching;
        /// Velocities before the step in which the pair first showed up, for the enter callback.
        glm::vec3 approachFirst;
        glm::vec3 approachSecond;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> first;
        Ref<Collider> second;
        std::uint32_t epochFirst;
        std::uint32_t epochSecond;
        std::size_t pointsBegin;
        std::size_t pointsCount;
        glm::vec3 velocityFirst;
        glm::vec3 velocitySecond;
    };

    static glm::vec3 PreStepVelocity(const Collider& collider);
    void GatherPoints(btCollisionDispatcher& dispatcher);
    void Queue(Phase phase, const Tracked& pair, std::size_t pointsBegin, std::size_t pointsEnd);
    bool StillValid(const Event& event) const;
    void Deliver(const Event& event, bool toFirst);

    std::vector<Point> _points;
    std::vector<Tracked> _tracked;
    std::vector<Tracked> _next;
    std::vector<Event> _events;
    std::vector<ContactPoint> _eventPoints;
    // Scratch reused by Dispatch.
    Collision _collision;
    std::vector<Ref<Behaviour>> _receivers;
};

} // namespace Engine
