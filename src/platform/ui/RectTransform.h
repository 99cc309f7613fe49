#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

class Canvas;

/// A rectangle in canvas units (min corner and size).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

/// Where a UI element sits in its parent's rectangle: anchors (fractions of the parent's rectangle
/// for its corners), a pivot (the fraction of its own rectangle it is placed and turned by), an
/// anchored position (the pivot's offset from the anchors' reference point) and a size delta (its
/// size beyond the anchors' span), all in canvas units. The object's Transform adds its local
/// scale and z rotation about the pivot; its position is not used. The canvas's own rectangle is
/// the screen divided by the canvas's scale factor.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    /// Its rectangle in its own space, around the pivot.
    Rect rect() const;
    /// From its own space to screen pixels (2D affine; origin bottom-left).
    glm::mat3 localToScreenMatrix() const;
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 (&outCorners)[4]) const;
    /// The screen-pixel box around the corners.
    Rect screenRect() const;
    /// Whether a screen point lies inside the (possibly turned) rectangle.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    /// The nearest ancestor RectTransform; null at a canvas's root.
    RectTransform* parentRect() const;

    /// Sets the size along one axis (0 x, 1 y) so that it holds whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    template <class V> void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

private:
    const Canvas* OwningCanvas() const;
    float CanvasScale() const;
    /// The rectangle this element is laid out in, in the parent's space.
    Rect ParentRect() const;
    /// That rectangle and its space's matrix to the screen, in one walk up the tree.
    void ParentSpace(Rect& outRect, glm::mat3& outToScreen) const;
    Rect RectIn(const Rect& parent) const;
    glm::mat3 ToScreenIn(const Rect& parent, const glm::mat3& parentToScreen) const;
};

} // namespace Engine
