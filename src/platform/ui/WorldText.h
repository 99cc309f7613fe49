#pragma once
#include <vector>

#include "platform/ui/StyledTextBase.h"

namespace Engine {

/// Styled text placed in the 3D scene at its object's position, facing the camera and drawn
/// over the camera's picture. A point of font size is a tenth of a metre (times the object's x
/// scale). Needs no RectTransform: it is laid out around its position without wrapping.
class WorldText final : public StyledTextBase {
public:
    /// Metres per point of font size.
    static constexpr float kMetresPerPoint = 0.1f;
    /// Live world texts, in no particular order.
    static const std::vector<WorldText*>& allWorldTexts();

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool onCanvas() const override { return false; }
    glm::vec2 layoutBox() const override { return glm::vec2(0.0f); }
};

} // namespace Engine
