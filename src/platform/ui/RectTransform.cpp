/*
 * Resolves anchors, pivots, sizes and the Transform tree into rectangles and screen matrices. A
 * query first climbs to a root, an element with a Canvas or without a RectTransform on its parent,
 * and then applies RectIn and ToScreenIn level by level on the way down. Nothing is cached here,
 * so a changed field counts from the next call, and the cost of a query grows with depth.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Screen.h"

TOV_COMPONENT(Engine::RectTransform);

namespace Engine {
namespace {

glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// A 1920-pixel screen at scale 2 is 960 canvas units wide.
Rect ScreenIn(float canvasScale) {
    return {glm::vec2(0.0f), glm::vec2(Screen::width(), Screen::height()) / canvasScale};
}

/// The transform's z turn and x/y scale as a 2D matrix.
glm::mat3 TurnAndScale(const Transform& transform) {
    const glm::vec3 scale = transform.localScale();
    // The turn is read from where the rotation sends the x axis: (0, 1, 0) gives atan2(1, 0), a
    // quarter turn.
    const glm::vec3 x = transform.localRotation() * glm::vec3(1, 0, 0);
    const float angle = std::atan2(x.y, x.x);
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                     glm::vec3(0, 0, 1));
}

} // namespace

RectTransform* RectTransform::parentRect() const {
    if (GetComponent<Canvas>()) return nullptr;
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

const Canvas* RectTransform::OwningCanvas() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas ? canvas : gameObject()->GetComponentInParent<Canvas>();
}

float RectTransform::CanvasScale() const {
    const Canvas* canvas = OwningCanvas();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = parentRect()) return parent->rect();
    // A canvas root (or a loose element): the screen, in canvas units.
    return ScreenIn(CanvasScale());
}

void RectTransform::ParentSpace(Rect& outRect, glm::mat3& outToScreen) const {
    if (const RectTransform* parent = parentRect()) {
        Rect grandparent;
        glm::mat3 grandparentToScreen;
        parent->ParentSpace(grandparent, grandparentToScreen);
        outRect = parent->RectIn(grandparent);
        outToScreen = parent->ToScreenIn(grandparent, grandparentToScreen);
        return;
    }
    const float scale = CanvasScale();
    outRect = ScreenIn(scale);
    outToScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1));
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // A parent 400 wide with anchors 0.25 and 0.75 and a sizeDelta of -20 gives 400 * 0.5 - 20 =
    // 180; pivot 0.5 then puts min at -90. A canvas fills the given rectangle and ignores its
    // anchors and sizeDelta.
    const glm::vec2 size =
        GetComponent<Canvas>() ? parent.size : parent.size * (anchorMax - anchorMin) + sizeDelta;
    return {-size * pivot, size};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

glm::mat3 RectTransform::ToScreenIn(const Rect& parent, const glm::mat3& parentToScreen) const {
    glm::vec2 pivotInParent;
    if (GetComponent<Canvas>()) {
        pivotInParent = parent.min + parent.size * pivot;
    } else {
        const glm::vec2 low = parent.min + parent.size * anchorMin;
        const glm::vec2 high = parent.min + parent.size * anchorMax;
        pivotInParent = low + (high - low) * pivot + anchoredPosition;
    }
    // Read right to left: turn and scale act first, while the pivot is still at the origin where
    // RectIn puts it, then the pivot moves to its place in the parent, then the parent's matrix
    // applies. Another order would turn the element about a different point.
    return parentToScreen * Translation(pivotInParent) * TurnAndScale(*transform());
}

glm::mat3 RectTransform::localToScreenMatrix() const {
    Rect parent;
    glm::mat3 parentToScreen;
    ParentSpace(parent, parentToScreen);
    return ToScreenIn(parent, parentToScreen);
}

void RectTransform::GetWorldCorners(glm::vec3 (&outCorners)[4]) const {
    Rect parent;
    glm::mat3 parentToScreen;
    ParentSpace(parent, parentToScreen);
    const Rect r = RectIn(parent);
    const glm::mat3 m = ToScreenIn(parent, parentToScreen);
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    for (int i = 0; i < 4; ++i)
        outCorners[i] = glm::vec3(glm::vec2(m * glm::vec3(corners[i], 1.0f)), 0.0f);
}

Rect RectTransform::screenRect() const {
    glm::vec3 corners[4];
    GetWorldCorners(corners);
    glm::vec2 low(corners[0]), high(corners[0]);
    for (const glm::vec3& c : corners) {
        low = glm::min(low, glm::vec2(c));
        high = glm::max(high, glm::vec2(c));
    }
    return {low, high - low};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    Rect parent;
    glm::mat3 parentToScreen;
    ParentSpace(parent, parentToScreen);
    const glm::mat3 m = ToScreenIn(parent, parentToScreen);
    // A zero x or y scale on the element or an ancestor flattens the matrix, which then has no
    // inverse; such an element contains no point.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    const glm::vec2 local(glm::inverse(m) * glm::vec3(screen, 1.0f));
    return RectIn(parent).Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const glm::vec2 parentSize = ParentRect().size;
    const auto i = static_cast<glm::length_t>(std::clamp(axis, 0, 1));
    // Solves RectIn for sizeDelta: a size of 300 in a parent 400 wide with anchors 0 and 1 needs
    // 300 - 400 = -100. The pivot stays where it is, so the element grows around it.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

} // namespace Engine
