/*
 * Rebuilds a line's band of triangles for each draw, because its sideways direction depends on
 * where the camera is. Each point gives two vertices, one on either side, and each point after the
 * first adds two triangles joining its pair to the previous one. The mesh belongs to the renderer
 * and the draw only points at it, so the next PrepareDraw overwrites it.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflect.h"
#include "platform/render/Camera.h"

TOV_COMPONENT(Engine::LineRenderer);

namespace Engine {

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    // An index outside the list is ignored; the list never grows here.
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

bool LineRenderer::PrepareDraw(const Camera& camera, MeshDraw& outDraw) {
    if (!HasDraw()) return false;
    const std::size_t count = positions.size();
    outDraw.model = useWorldSpace ? glm::mat4(1.0f) : transform()->localToWorldMatrix();
    // The eye is moved into the space of the points, so the cross product below compares like with
    // like.
    const glm::vec3 eye =
        glm::vec3(glm::inverse(outDraw.model) * glm::vec4(camera.transform()->position(), 1.0f));
    _band.vertices.clear();
    _band.indices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 p = positions[i];
        // Inner points take the direction between both neighbours, which smooths corners; the end
        // points use their one neighbour.
        const glm::vec3 along = positions[std::min(i + 1, count - 1)] - positions[i > 0 ? i - 1 : 0];
        glm::vec3 side = glm::cross(along, eye - p);
        const float length = glm::length(side);
        // Points (0,0,0) and (1,0,0) seen from (0,0,-5) give a cross product of (0,5,0), so side
        // is (0,1,0). A line pointing at the eye, or coinciding points, gives almost zero, and a
        // fixed axis avoids the division.
        side = length > 1e-6f ? side / length : glm::vec3(1, 0, 0);
        // Goes by index, not distance: widths 0.2 to 0.4 over three points give the middle one t
        // 0.5 and half 0.15. HasDraw ensures count - 1 is at least 1.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const glm::vec4 color = Color::LerpUnclamped(startColor, endColor, t).ToVec4();
        const glm::vec3 normal = glm::normalize(eye - p);
        _band.vertices.push_back({p - side * half, normal, {t, 0.0f}, color});
        _band.vertices.push_back({p + side * half, normal, {t, 1.0f}, color});
        if (i == 0) continue;
        const auto a = static_cast<std::uint32_t>(2 * i - 2);
        _band.indices.insert(_band.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    _band.MarkChanged();
    outDraw.mesh = &_band;
    outDraw.twoSided = true;
    outDraw.surface = ResolveSurface();
    return true;
}

} // namespace Engine
