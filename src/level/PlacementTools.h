#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace Game::Scripts {

/// Turns its transform by the next of a list of Euler steps on each NextMove, round and round.
class RectTransformRotationBehaviour : public Engine::Behaviour {
public:
    void NextMove();
    void OnEnable() override { _moveIndex = 0; }

    template <class V> void Fields(V& v) {
        v("_rectTransform", _rectTransform);
        v("_moves", _moves);
    }

private:
    Engine::Ref<Engine::Transform> _rectTransform;
    std::vector<glm::vec3> _moves;
    int _moveIndex = 0;
};

/// Lines transforms up at even steps from a first position (an authoring tool).
class TransformDistanceSetter : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> Transforms;
    glm::vec3 DistanceVector{0.0f};
    glm::vec3 FirstObjectPosition{0.0f};

    /// Transforms[i] goes to FirstObjectPosition + DistanceVector × i (world).
    void SetDistances();
    /// Fills Transforms with this object's direct children, in order.
    void GetChildrens();

    template <class V> void Fields(V& v) {
        v("Transforms", Transforms);
        v("DistanceVector", DistanceVector);
        v("FirstObjectPosition", FirstObjectPosition);
    }
};

} // namespace Game::Scripts
