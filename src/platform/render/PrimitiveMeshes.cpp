/*
 * Builds the meshes of the built-in shapes in code and keeps each one after its first request.
 * Round shapes start as a profile of points listed from bottom to top, which AddLathe turns about
 * the y axis; the cylinder closes its ends with AddDisc, and flat faces go through AddQuad.
 * AddLathe and AddDisc index from the mesh's current vertex count, so parts can be stacked in one
 * mesh. The winding fits axes with x right, y up and z away from the viewer: the cross product of
 * a triangle's edges points against its normal.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <array>
#include <memory>

#include <glm/gtc/constants.hpp>

namespace Engine {
namespace {

constexpr int kSegments = 24;
constexpr int kRings = 8; // per quarter circle

/// A point of a profile turned about the y axis: its distance from the axis, its height, and the
/// normal in the (outward, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

/// Triangles a-b-c and a-c-d; front faces wind counter-clockwise on the screen.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

/// A surface of revolution: rows of kSegments + 1 vertices (the seam is doubled for the uv).
void AddLathe(Mesh& mesh, const std::vector<ProfilePoint>& profile) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t row = 0; row < profile.size(); ++row) {
        const ProfilePoint& p = profile[row];
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
            Vertex v;
            v.position = out * p.radius + glm::vec3(0.0f, p.y, 0.0f);
            v.normal = glm::normalize(out * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
            v.uv = {static_cast<float>(s) / kSegments, static_cast<float>(row) / (profile.size() - 1)};
            mesh.vertices.push_back(v);
        }
    }
    const std::uint32_t stride = kSegments + 1;
    // Each pair of neighbouring rows gives one band of quads. Where a row has shrunk to a pole,
    // one triangle of each quad collapses to nothing.
    for (std::uint32_t row = 0; row + 1 < profile.size(); ++row)
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            const std::uint32_t a = first + row * stride + s;
            AddQuad(mesh, a, a + stride, a + 1 + stride, a + 1);
        }
}

/// A flat disc facing up (+y) or down at height y.
void AddDisc(Mesh& mesh, float y, float radius, bool up) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    // The disc has its own centre and rim vertices, because its normal differs from that of the
    // side it meets; sharing them would smooth away the hard edge.
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        const glm::vec2 p(std::sin(angle), std::cos(angle));
        mesh.vertices.push_back({{p.x * radius, y, p.y * radius}, normal, p * 0.5f + 0.5f});
    }
    for (std::uint32_t s = 0; s < kSegments; ++s) {
        // The rim runs from +z towards +x, so the two facings need opposite orders. The last
        // triangle reaches centre + 25, the doubled seam vertex.
        if (up)
            mesh.indices.insert(mesh.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

/// A quarter circle of a sphere of this radius centred at height y, from the equator to a pole.
void AddArc(std::vector<ProfilePoint>& profile, float y, float radius, bool towardsTop) {
    for (int r = 0; r <= kRings; ++r) {
        // Both arcs come out upwards, as AddLathe needs: the lower one runs from step 8 (the pole)
        // to 0 (the equator), the upper one from 0 to 8.
        const int step = towardsTop ? r : kRings - r;
        const float angle = glm::half_pi<float>() * static_cast<float>(step) / kRings;
        const glm::vec2 n(std::cos(angle), towardsTop ? std::sin(angle) : -std::sin(angle));
        profile.push_back({n.x * radius, y + n.y * radius, n});
    }
}

std::unique_ptr<Mesh> MakeCube() {
    auto mesh = std::make_unique<Mesh>();
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), w(0.0f);
            // The face's edges are the next two axes in turn: for axis 1 (y), u is z and w is x.
            // Each face gets four vertices of its own, 24 in all, to keep its normal flat.
            n[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            w[(axis + 2) % 3] = 1.0f;
            const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
            const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
            for (glm::vec2 c : corners)
                mesh->vertices.push_back({(n + u * c.x + w * c.y) * 0.5f, n, c * 0.5f + 0.5f});
            // Front faces wind counter-clockwise as seen from outside.
            if (sign > 0)
                AddQuad(*mesh, first, first + 3, first + 2, first + 1);
            else
                AddQuad(*mesh, first, first + 1, first + 2, first + 3);
        }
    return mesh;
}

// Two arcs of 9 points share the equator, which leaves 17 rows from y = -0.5 to 0.5.
std::unique_ptr<Mesh> MakeSphere() {
    auto mesh = std::make_unique<Mesh>();
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.0f, 0.5f, false);
    profile.pop_back(); // the equator is the first point of the upper arc
    AddArc(profile, 0.0f, 0.5f, true);
    AddLathe(*mesh, profile);
    return mesh;
}

std::unique_ptr<Mesh> MakeCylinder() {
    auto mesh = std::make_unique<Mesh>();
    AddLathe(*mesh, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}});
    AddDisc(*mesh, 1.0f, 0.5f, true);
    AddDisc(*mesh, -1.0f, 0.5f, false);
    return mesh;
}

std::unique_ptr<Mesh> MakeCapsule() {
    auto mesh = std::make_unique<Mesh>();
    std::vector<ProfilePoint> profile;
    // Both equators stay in the profile, at y = -0.5 and 0.5: the band between them is the
    // straight side.
    AddArc(profile, -0.5f, 0.5f, false);
    AddArc(profile, 0.5f, 0.5f, true);
    AddLathe(*mesh, profile);
    return mesh;
}

// u and w are the full edge vectors, as the corners at -1 and 1 are halved. Their cross product
// must point against the normal, or the visible side is the wrong one.
std::unique_ptr<Mesh> MakeRectangle(glm::vec3 normal, glm::vec3 u, glm::vec3 w) {
    auto mesh = std::make_unique<Mesh>();
    const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (glm::vec2 c : corners)
        mesh->vertices.push_back({(u * c.x + w * c.y) * 0.5f, normal, c * 0.5f + 0.5f});
    AddQuad(*mesh, 0, 1, 2, 3);
    return mesh;
}

std::unique_ptr<Mesh> Make(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube:
        return MakeCube();
    case PrimitiveType::Sphere:
        return MakeSphere();
    case PrimitiveType::Cylinder:
        return MakeCylinder();
    case PrimitiveType::Capsule:
        return MakeCapsule();
    case PrimitiveType::Plane:
        return MakeRectangle({0, 1, 0}, {10, 0, 0}, {0, 0, 10});
    // The quad is built after the switch, so every path returns a mesh.
    case PrimitiveType::Quad:
        break;
    }
    return MakeRectangle({0, 0, -1}, {1, 0, 0}, {0, 1, 0});
}

} // namespace

const Mesh& PrimitiveMesh(PrimitiveType type) {
    // Indexed by the enumerator's value: a new shape needs a larger array as well as a case in
    // Make.
    static std::array<std::unique_ptr<Mesh>, 6> meshes;
    std::unique_ptr<Mesh>& mesh = meshes[static_cast<std::size_t>(type)];
    if (!mesh) {
        mesh = Make(type);
        mesh->RecalculateBounds();
    }
    return *mesh;
}

} // namespace Engine
