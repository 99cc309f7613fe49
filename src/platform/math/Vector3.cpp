/*
 * Provides 3D vector helpers that return a defined result where plain division by a length would
 * fail. Vectors too short to have a usable direction give zero, or an angle of 0. ProjectOnPlane
 * relies on Project, and Lerp on LerpUnclamped.
 */
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine {
namespace {
constexpr float kTinyLength = 1e-5f;
}

float Vector3::Distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(b - a);
}

float Vector3::SqrMagnitude(glm::vec3 v) {
    return glm::dot(v, v);
}

glm::vec3 Vector3::Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::vec3 Vector3::LerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

glm::vec3 Vector3::MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    glm::vec3 toTarget = target - current;
    float distance = glm::length(toTarget);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

glm::vec3 Vector3::Normalize(glm::vec3 v) {
    float length = glm::length(v);
    // A vector of length 1e-5 or less gives zero, so callers cannot assume a unit result.
    return length > kTinyLength ? v / length : zero;
}

glm::vec3 Vector3::Project(glm::vec3 v, glm::vec3 onNormal) {
    float sqr = glm::dot(onNormal, onNormal);
    // Compares squared lengths, hence the squared limit; ProjectOnPlane then returns v unchanged.
    if (sqr < kTinyLength * kTinyLength) return zero;
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // scales it by 6 / 4, giving (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

glm::vec3 Vector3::ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal) {
    return v - Project(v, planeNormal);
}

float Vector3::Angle(glm::vec3 from, glm::vec3 to) {
    float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

glm::vec3 Vector3::ClampMagnitude(glm::vec3 v, float maxLength) {
    float length = glm::length(v);
    // The strict comparison leaves a zero vector alone when maxLength is 0, avoiding 0 / 0.
    return length > maxLength ? v * (maxLength / length) : v;
}

} // namespace Engine
