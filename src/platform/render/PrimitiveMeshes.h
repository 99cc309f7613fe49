#pragma once
#include "platform/render/Mesh.h"

namespace Engine {

/// The built-in shapes, centred on the origin: a 1 m cube; a sphere 1 m across; a cylinder and a
/// capsule 2 m tall and 1 m across along y; a 10 x 10 m plane facing +y; a 1 x 1 m quad facing -z
/// (towards a camera looking along +z). Only the outside of each is drawn (the plane and the quad
/// are seen from their facing side only).
enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

/// The shared mesh of a primitive, built on first use and kept for the process.
const Mesh& PrimitiveMesh(PrimitiveType type);

} // namespace Engine
