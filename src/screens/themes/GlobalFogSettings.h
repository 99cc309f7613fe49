#pragma once
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

namespace Game::Scripts {

/// Where fogged surfaces take their fog colour from: the engine's fog colour, the global colour
/// "_GlobalFogCol" or the global gradient "_GlobalFogTex" (by screen height).
enum class TovaneFogMode {
    UseEngineFog = 0,
    Color = 1,
    Gradient = 2,
};

/// A theme's fog. Distances in metres.
struct GlobalFogSettings {
    static constexpr const char* ColorKeyword = "tovane_fog_globalcolor";
    static constexpr const char* GradientKeyword = "tovane_fog_globalgradient";
    static constexpr const char* FogTexture = "_GlobalFogTex";
    static constexpr const char* FogColorName = "_GlobalFogCol";

    bool Enabled = true;
    Game::Scripts::TovaneFogMode TovaneFogMode = TovaneFogMode::UseEngineFog;
    Engine::FogMode Mode = Engine::FogMode::Linear;
    Engine::Ref<Engine::Texture> GlobalFogGradient;
    Engine::Color FogColor = Engine::Color::white;
    float Near = 30;
    float Far = 120;
    float Density = 0.01f;

    /// Sets the engine's fog, then the global fog keywords and value of TovaneFogMode
    /// (UseEngineFog leaves the keywords as they are).
    void Apply() const;

    template <class V> void Fields(V& v) {
        v("Enabled", Enabled);
        v("TovaneFogMode", TovaneFogMode);
        v("Mode", Mode);
        v("GlobalFogGradient", GlobalFogGradient);
        v("FogColor", FogColor);
        v("Near", Near);
        v("Far", Far);
        v("Density", Density);
    }
};

} // namespace Game::Scripts
