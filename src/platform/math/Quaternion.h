#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// Rotation helpers over glm::quat with the engine's conventions: degrees, applied z, then x, then y.
struct Quaternion {
    static glm::quat identity() { return {1, 0, 0, 0}; }
    static glm::quat Euler(float x, float y, float z);
    static glm::quat Euler(glm::vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Euler angles in degrees, each in [0, 360).
    static glm::vec3 EulerAngles(glm::quat rotation);
    /// The rotation whose forward (+z) is along forward and whose up is as close to up as possible.
    /// A zero forward gives the identity.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
    static glm::quat AngleAxis(float degrees, glm::vec3 axis);
    /// Angle between two rotations in degrees.
    static float Angle(glm::quat a, glm::quat b);
    static glm::quat Slerp(glm::quat a, glm::quat b, float t);
};

} // namespace Engine
