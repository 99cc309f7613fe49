/*
 * Tells the physics world, once in Awake, which configured layer pairs to ignore, checking each
 * number first because the pairs arrive as plain data.
 */
#include "player/LayerCollisionBehaviour.h"

#include "platform/core/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::LayerCollisionBehaviour);

namespace Game::Scripts {
namespace {

bool IsLayer(int layer) {
    return layer >= 0 && layer < 32;
}

} // namespace

void LayerCollisionBehaviour::Awake() {
    for (const IgnoredLayerPair& pair : _ignored) {
        // One bad number drops only its own pair: (3, 32) is logged and skipped, and the loop goes
        // on.
        if (!IsLayer(pair.LayerA) || !IsLayer(pair.LayerB)) {
            Engine::Debug::LogError("LayerCollisionBehaviour: layer pair (" + std::to_string(pair.LayerA) +
                                    ", " + std::to_string(pair.LayerB) + ") is not two layers 0-31.");
            continue;
        }
        Engine::Physics::IgnoreLayerCollision(pair.LayerA, pair.LayerB);
    }
}

} // namespace Game::Scripts
