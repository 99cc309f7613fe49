/*
 * Keeps the list of enabled outermost canvases, which the event system reads for hit tests, and
 * works out how many pixels a canvas unit covers. OnEnable and OnDisable maintain the list; the
 * scale is computed afresh from the screen size on each call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"

TOV_COMPONENT(Engine::Canvas);
TOV_COMPONENT(Engine::CanvasScaler);
TOV_COMPONENT(Engine::CanvasGroup);
TOV_ENUM(Engine::ScaleMode, {"ConstantPixelSize", Engine::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", Engine::ScaleMode::ScaleWithScreenSize});

namespace Engine {
namespace {
std::vector<Canvas*>& Roots() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool InsideAnotherCanvas(const Canvas& canvas) {
    // Starting at the parent keeps the search from finding this canvas itself.
    const Transform* parent = canvas.transform()->parent();
    return parent && parent->gameObject()->GetComponentInParent<Canvas>();
}
} // namespace

const std::vector<Canvas*>& Canvas::rootCanvases() {
    return Roots();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (!InsideAnotherCanvas(*this)) Roots().push_back(this);
}

void Canvas::OnDisable() {
    // A nested canvas was not listed; remove then finds nothing and the list stays as it is.
    Roots().erase(std::remove(Roots().begin(), Roots().end(), this), Roots().end());
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->FactorFor(Screen::width(), Screen::height()) : 1.0f;
}

float CanvasScaler::FactorFor(int screenWidth, int screenHeight) const {
    // A non-positive reference would break the division and logarithm below, so it also falls back
    // to the fixed factor, which is kept above 0.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return std::max(scaleFactor, 1e-3f);
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: a 2160 x 1920 screen against 1080 x 1920 has
    // ratios 2 and 1, so match 0.5 gives about 1.41, not 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Engine
