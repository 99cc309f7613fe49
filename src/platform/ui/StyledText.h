#pragma once
#include "platform/ui/StyledTextBase.h"

namespace Engine {

/// Styled text on a canvas.
class StyledText final : public StyledTextBase {};

} // namespace Engine
