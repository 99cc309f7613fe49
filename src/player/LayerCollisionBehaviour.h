#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace Game::Scripts {

/// Two layers whose colliders pass through each other.
struct IgnoredLayerPair {
    int LayerA = 0;
    int LayerB = 0;

    template <class V> void Fields(V& v) {
        v("LayerA", LayerA);
        v("LayerB", LayerB);
    }
};

/// The scene's layer collision matrix as data: applies its pairs to the physics world when created.
class LayerCollisionBehaviour : public Engine::Behaviour {
public:
    void Awake() override;

    template <class V> void Fields(V& v) { v("_ignored", _ignored); }

private:
    std::vector<IgnoredLayerPair> _ignored;
};

} // namespace Game::Scripts
