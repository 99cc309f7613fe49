#pragma once
#include <string>

#include "platform/core/Object.h"

namespace Game::Scripts {

/// The extension of fog gradient files: {"bottom": "#RRGGBB", "top": "#RRGGBB", "height": 64}, read as
/// a one-pixel-wide Texture2D running from bottom to top (the fog's colour by screen height).
inline constexpr const char* kFogGradientExtension = ".gradient";

/// Reads a fog gradient file; null after logging one error naming the file and the place in it.
Engine::Object* LoadFogGradient(const std::string& file);

} // namespace Game::Scripts
