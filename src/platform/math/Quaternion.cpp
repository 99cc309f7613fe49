#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

} // namespace

glm::quat Quaternion::AngleAxis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Quaternion::Euler(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

glm::vec3 Quaternion::EulerAngles(glm::quat rotation) {
    // m = Ry * Rx * Rz; glm indexes [column][row]. In double, so that y and z stay exact close to the
    // poles and only a pitch within about 1e-4 degrees of them is taken as gimbal lock.
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    double sinX = std::clamp(-m[2][1], -1.0, 1.0);
    double x = std::asin(sinX);
    double y, z;
    if (std::abs(sinX) < 1 - 1e-12) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    auto degrees = [](double radians) { return Wrap360(static_cast<float>(glm::degrees(radians))); };
    return {degrees(x), degrees(y), degrees(z)};
}

glm::quat Quaternion::LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return identity();
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // up parallel to forward: pick any perpendicular right
        r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Quaternion::Angle(glm::quat a, glm::quat b) {
    // atan2 of the relative rotation stays exact near zero, where acos of a dot product does not.
    glm::quat r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return glm::degrees(2.0f * std::atan2(s, std::abs(r.w)));
}

glm::quat Quaternion::Slerp(glm::quat a, glm::quat b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

} // namespace Engine
