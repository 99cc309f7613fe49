#pragma once
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "screens/themes/GlobalFogSettings.h"
#include "screens/themes/MaterialProperty.h"

namespace Game::Scripts {

/// A level's look: material values and fog, loaded from a ".asset" file of type "Theme".
class Theme final : public Engine::DataAsset {
public:
    /// The colour, integer, float and texture properties in that order, then the fog.
    void Apply() const;
    /// The first property named name among the colour, integer, float and texture properties (in
    /// that order) when it is a T; null otherwise.
    template <class T> const T* FindPropertyByName(std::string_view name) const;

    const GlobalFogSettings& FogSettings() const { return _globalFogSettings; }

    template <class V> void Fields(V& v) {
        v("_colorProperties", _colorProperties);
        v("_integerProperties", _integerProperties);
        v("_floatProperties", _floatProperties);
        v("_textureProperties", _textureProperties);
        v("_globalFogSettings", _globalFogSettings);
    }

private:
    template <class T, class P>
    static const T* Match(const std::vector<P>& list, std::string_view name, bool& found);

    std::vector<ColorProperty> _colorProperties;
    std::vector<IntegerProperty> _integerProperties;
    std::vector<FloatProperty> _floatProperties;
    std::vector<TextureProperty> _textureProperties;
    GlobalFogSettings _globalFogSettings;
};

template <class T, class P>
const T* Theme::Match(const std::vector<P>& list, std::string_view name, bool& found) {
    for (const P& property : list) {
        if (property.PropertyName() != name) continue;
        found = true;
        if constexpr (std::is_same_v<T, P>) return &property;
        return nullptr;
    }
    return nullptr;
}

template <class T> const T* Theme::FindPropertyByName(std::string_view name) const {
    bool found = false;
    const T* match = Match<T>(_colorProperties, name, found);
    if (!found) match = Match<T>(_integerProperties, name, found);
    if (!found) match = Match<T>(_floatProperties, name, found);
    if (!found) match = Match<T>(_textureProperties, name, found);
    return match;
}

} // namespace Game::Scripts
