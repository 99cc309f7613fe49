#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Graphic.h"
#include "screens/themes/ThemeController.h"

namespace Game::Scripts {

/// Colours its graphics with the current theme's "Accent" colour (keeping each one's alpha), and
/// again whenever the theme changes.
class AccentColorElement : public Engine::Behaviour {
public:
    static constexpr const char* AccentProperty = "Accent";

    void LateUpdate() override;

    template <class V> void Fields(V& v) { v("_graphics", _graphics); }

private:
    std::vector<Engine::Ref<Engine::Graphic>> _graphics;
    Engine::Ref<ThemeController> _themes;
    const Theme* _shownTheme = nullptr;
};

} // namespace Game::Scripts
