#pragma once
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Renderer.h"

namespace Engine {

/// Draws one of the built-in shapes at its transform.
class MeshRenderer final : public Renderer {
public:
    PrimitiveType mesh = PrimitiveType::Cube;

    bool PrepareDraw(const Camera& camera, MeshDraw& outDraw) override;

    template <class V> void Fields(V& v) {
        Renderer::Fields(v);
        v("mesh", mesh);
    }
};

} // namespace Engine
