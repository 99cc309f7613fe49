/*
 * Turns shapes given in an element's own space into screen-space vertices on the frame's draw
 * list, and supplies the drawn colour and RectTransform that graphics share.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

namespace Engine {
namespace {
UIVertex Corner(const glm::mat3& m, glm::vec2 point, glm::vec2 uv, glm::vec4 color) {
    // The third coordinate of 1 makes the matrix's translation apply.
    return {glm::vec2(m * glm::vec3(point, 1.0f)), uv, color};
}
} // namespace

void UIPaint::Quad(const Texture* texture, const Rect& area, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color) const {
    const glm::vec2 low = area.min, high = area.max();
    // The corners run around the rectangle from its minimum, each paired with the matching corner
    // of the texture area.
    const UIVertex corners[4] = {
        Corner(toScreen, low, uvMin, color), Corner(toScreen, {high.x, low.y}, {uvMax.x, uvMin.y}, color),
        Corner(toScreen, high, uvMax, color), Corner(toScreen, {low.x, high.y}, {uvMin.x, uvMax.y}, color)};
    list.AddQuad(texture, corners);
}

void UIPaint::Triangle(const Texture* texture, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                       glm::vec4 color) const {
    list.AddTriangle(texture, Corner(toScreen, points[0], uvs[0], color),
                     Corner(toScreen, points[1], uvs[1], color), Corner(toScreen, points[2], uvs[2], color));
}

glm::vec4 Graphic::DrawnColor(float alpha) const {
    const Color drawn = _color * tint;
    return {drawn.r, drawn.g, drawn.b, drawn.a * alpha};
}

void Graphic::Awake() {
    // An existing RectTransform is kept, and graphics that are not on a canvas get none.
    if (onCanvas() && !GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

} // namespace Engine
