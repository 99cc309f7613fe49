#pragma once
#include "platform/ui/StyledTextBase.h"

namespace Engine {

/// Styled text placed in the 3D scene at its object's transform.
class WorldText final : public StyledTextBase {};

} // namespace Engine
