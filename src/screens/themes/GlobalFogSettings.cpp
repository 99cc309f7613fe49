/*
 * Writes a theme's fog into the engine's global render settings and shader state, so whichever
 * settings are applied last win.
 */
#include "screens/themes/GlobalFogSettings.h"

#include "platform/reflection/Reflect.h"
#include "platform/render/Shader.h"

TOV_ENUM(Game::Scripts::TovaneFogMode, {"UseEngineFog", Game::Scripts::TovaneFogMode::UseEngineFog},
         {"Color", Game::Scripts::TovaneFogMode::Color},
         {"Gradient", Game::Scripts::TovaneFogMode::Gradient});

namespace Game::Scripts {

void GlobalFogSettings::Apply() const {
    Engine::RenderSettings::fog = Enabled;
    Engine::RenderSettings::fogMode = Mode;
    Engine::RenderSettings::fogColor = FogColor;
    // Linear fog uses the two distances, the other modes the density. The values of the unused
    // kind stay as an earlier theme left them.
    if (Mode == Engine::FogMode::Linear) {
        Engine::RenderSettings::fogStartDistance = Near;
        Engine::RenderSettings::fogEndDistance = Far;
    } else {
        Engine::RenderSettings::fogDensity = Density;
    }
    switch (TovaneFogMode) {
    case TovaneFogMode::Gradient:
        // The other keyword is turned off first, so that colour and gradient fog are not both
        // enabled when switching between themes.
        Engine::Shader::DisableKeyword(ColorKeyword);
        Engine::Shader::EnableKeyword(GradientKeyword);
        Engine::Shader::SetGlobalTexture(FogTexture, GlobalFogGradient.get());
        break;
    case TovaneFogMode::Color:
        Engine::Shader::DisableKeyword(GradientKeyword);
        Engine::Shader::EnableKeyword(ColorKeyword);
        Engine::Shader::SetGlobalColor(FogColorName, FogColor);
        break;
    case TovaneFogMode::UseEngineFog:
        break;
    }
}

} // namespace Game::Scripts
