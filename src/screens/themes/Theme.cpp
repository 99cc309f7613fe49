/*
 * Applies a theme: material values go to the mapped materials, fog to global render state.
 */
#include "screens/themes/Theme.h"

TOV_DATA_ASSET(Game::Scripts::Theme);

namespace Game::Scripts {
namespace {

// A template because each list has its own element type.
template <class P> void ApplyAll(const std::vector<P>& properties) {
    for (const P& property : properties)
        property.Apply();
}

} // namespace

void Theme::Apply() const {
    ApplyAll(_colorProperties);
    ApplyAll(_integerProperties);
    ApplyAll(_floatProperties);
    ApplyAll(_textureProperties);
    _globalFogSettings.Apply();
}

} // namespace Game::Scripts
