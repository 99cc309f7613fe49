#pragma once
#include "platform/ui/TextBase.h"

namespace Engine {

/// Text drawn by the styled text renderer, either on a canvas (StyledText) or in the scene
/// (WorldText). Code that accepts either kind takes this type. Reads the tags <b>...</b> and
/// <color=#RRGGBB>...</color> (or #RRGGBBAA).
class StyledTextBase : public TextBase {
protected:
    StyledTextBase() = default;
    bool richText() const override { return true; }
};

} // namespace Engine
