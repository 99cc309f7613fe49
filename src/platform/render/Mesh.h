#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/render/GpuSlot.h"

namespace Engine {

/// One corner of a mesh triangle.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// Triangles in local space. Code that changes the arrays calls MarkChanged so the GPU copy follows.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex> vertices;
    /// Three per triangle, into vertices.
    std::vector<std::uint32_t> indices;

    void MarkChanged() { ++_version; }
    std::uint32_t version() const { return _version; }
    /// The box around the vertices, computed by RecalculateBounds.
    Bounds bounds() const { return _bounds; }
    void RecalculateBounds();

    /// Backend use only.
    GpuSlot& gpu() const { return _gpu; }

private:
    std::uint32_t _version = 1;
    Bounds _bounds;
    mutable GpuSlot _gpu;
};

} // namespace Engine
