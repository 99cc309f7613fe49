/*
 * Describes a draw of a built-in shape: it points at the mesh for the chosen type and takes the
 * transform and surface afresh each time, so changes show at the next draw. The camera goes
 * unused, as the shape is the same from every view.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::MeshRenderer);
TOV_ENUM(Engine::PrimitiveType, {"Cube", Engine::PrimitiveType::Cube},
         {"Sphere", Engine::PrimitiveType::Sphere}, {"Cylinder", Engine::PrimitiveType::Cylinder},
         {"Capsule", Engine::PrimitiveType::Capsule}, {"Plane", Engine::PrimitiveType::Plane},
         {"Quad", Engine::PrimitiveType::Quad});

namespace Engine {

bool MeshRenderer::PrepareDraw(const Camera&, MeshDraw& outDraw) {
    outDraw.mesh = &PrimitiveMesh(mesh);
    outDraw.model = transform()->localToWorldMatrix();
    outDraw.surface = ResolveSurface();
    return true;
}

} // namespace Engine
