#pragma once
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/render/PropertySheet.h"

namespace Engine {

class Texture;

/// Shader property ids and the global shader values and keywords every draw can read. The
/// built-in shaders read the globals "_GlobalFogCol" (colour) and "_GlobalFogTex" (texture) when
/// the keyword "tovane_fog_globalcolor" or "tovane_fog_globalgradient" is on. Process-wide; reset
/// when an engine shuts down.
class Shader {
public:
    /// The id of a property name, the same for the life of the process.
    static int PropertyToID(std::string_view name);
    static const std::string& NameOf(int id);

    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalTexture(std::string_view name, Texture* value);
    /// Black, 0 or null when the global was never set.
    static Color GetGlobalColor(std::string_view name);
    static float GetGlobalFloat(std::string_view name);
    static int GetGlobalInt(std::string_view name);
    static Texture* GetGlobalTexture(std::string_view name);
    static const PropertySheet& globals();

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

    /// Clears every global value and keyword.
    static void ResetGlobals();
};

} // namespace Engine
