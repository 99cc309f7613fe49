#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "runtime/logging/TovLog.h"
#include "screens/themes/Theme.h"

namespace Game::Scripts {

class LevelGenerationController;

/// Gives each level a theme: when the generator has cleaned up the last level, the first draw of the
/// level's random seed picks one of _themes, which becomes CurrentTheme and is applied.
class ThemeController : public Engine::Behaviour {
public:
    /// Follows the game controller's level generator until Dispose.
    void Initialize();
    void Dispose();

    const Theme* CurrentTheme() const { return _currentTheme.get(); }
    const std::vector<Engine::Ref<Theme>>& Themes() const { return _themes; }

    void OnDestroy() override { Dispose(); }

    template <class V> void Fields(V& v) { v("_themes", _themes); }

    Tovane::Logging::TovLog Log{"ThemeController", Tovane::Logging::DebugLevels::Error};

private:
    void OnLevelCleanedup();

    std::vector<Engine::Ref<Theme>> _themes;
    Engine::Ref<Theme> _currentTheme;
    Engine::Ref<LevelGenerationController> _generator;
    Engine::Event<>::Handle _cleanedUpHandle = 0;
};

} // namespace Game::Scripts
