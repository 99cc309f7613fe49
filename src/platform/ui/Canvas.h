#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace Engine {

/// The root of a UI drawn over the screen (screen space). Canvases draw after every camera, lower
/// sorting order first (the older of two equal ones first), and are hit-tested in the opposite order. Its
/// object gets a RectTransform covering the screen; a CanvasScaler on it sets how canvas units map to pixels.
class Canvas final : public Behaviour {
public:
    /// Live canvases that are not inside another canvas, in the order they went live.
    static const std::vector<Canvas*>& rootCanvases();

    int sortingOrder = 0;

    /// Pixels per canvas unit: from the CanvasScaler, 1 without one.
    float scaleFactor() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) { v("sortingOrder", sortingOrder); }
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// How a canvas scales with the screen: a fixed factor, or the factor that maps a reference
/// resolution onto the screen, matching its width (0), its height (1) or a blend between them
/// (logarithmic, so 0.5 balances a wide and a tall screen).
class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// Used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    /// The factor for a screen of this size in pixels.
    float FactorFor(int screenWidth, int screenHeight) const;

    template <class V> void Fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("scaleFactor", scaleFactor);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }
};

/// Fades and switches a whole subtree of UI: its alpha multiplies into every graphic below it;
/// not interactable turns off the buttons below it; not blocking raycasts lets pointers through.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class V> void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

} // namespace Engine
