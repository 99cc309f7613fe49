/*
 * Polls the theme controller after each frame's updates and recolours the graphics only when the
 * theme pointer differs from the one last shown.
 */
#include "screens/themes/AccentColorElement.h"

#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::AccentColorElement);

namespace Game::Scripts {

void AccentColorElement::LateUpdate() {
    if (!_themes) _themes = Engine::Scene::FindObjectOfType<ThemeController>(true);
    const Theme* theme = _themes ? _themes->CurrentTheme() : nullptr;
    if (theme == _shownTheme) return;
    // Remembered before the accent is looked up, so a theme without one is searched only once.
    _shownTheme = theme;
    const ColorProperty* accent = theme ? theme->FindPropertyByName<ColorProperty>(AccentProperty) : nullptr;
    if (!accent) return;
    for (const auto& graphic : _graphics)
        if (graphic) graphic->SetColor(accent->Value.WithAlpha(graphic->color().a));
}

} // namespace Game::Scripts
