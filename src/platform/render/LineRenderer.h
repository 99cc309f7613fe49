#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

/// A line through its points drawn as a flat band that faces the camera, its width and colour
/// going from the start values to the end values along it.
class LineRenderer final : public Renderer {
public:
    /// World points, or points in the object's space when useWorldSpace is off.
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, glm::vec3 position);

    bool HasDraw() const override { return positions.size() >= 2; }
    bool PrepareDraw(const Camera& camera, MeshDraw& outDraw) override;

    template <class V> void Fields(V& v) {
        Renderer::Fields(v);
        v("positions", positions);
        v("useWorldSpace", useWorldSpace);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
    }

private:
    Mesh _band;
};

} // namespace Engine
