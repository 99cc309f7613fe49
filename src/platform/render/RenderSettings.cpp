/*
 * Names the fog modes for reflection and restores the shared fog and ambient settings.
 */
#include "platform/render/RenderSettings.h"

#include "platform/reflection/Reflect.h"

TOV_ENUM(Engine::FogMode, {"Linear", Engine::FogMode::Linear}, {"Exponential", Engine::FogMode::Exponential},
         {"ExponentialSquared", Engine::FogMode::ExponentialSquared});

namespace Engine {

// These values repeat the initialisers in the class; change both together.
void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = {0.4f, 0.4f, 0.45f, 1.0f};
}

} // namespace Engine
