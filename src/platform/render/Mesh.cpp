/*
 * Gives back a mesh's GPU slot when the mesh dies and fits a box around its vertices on request.
 */
#include "platform/render/Mesh.h"

#include "platform/render/RenderBackend.h"

namespace Engine {

Mesh::~Mesh() {
    RenderBackend::ReleaseMesh(_gpu);
}

void Mesh::RecalculateBounds() {
    // front() below needs at least one vertex.
    if (vertices.empty()) {
        _bounds = {};
        return;
    }
    glm::vec3 low = vertices.front().position, high = low;
    for (const Vertex& v : vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // Stored as centre and half size: x from 1 to 5 gives 3 and 2.
    _bounds = {(low + high) * 0.5f, (high - low) * 0.5f};
}

} // namespace Engine
