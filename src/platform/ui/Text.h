#pragma once
#include "platform/ui/TextBase.h"

namespace Engine {

/// The engine's plain UI text on a canvas: one font, no markup.
class Text final : public TextBase {};

} // namespace Engine
