/*
 * Keeps the list of live cameras and converts points between world, camera, viewport and screen
 * space. Screen conversions only scale by the target's pixel size and leave the rest to the
 * viewport ones. The way back to world space works from the view's half height instead of
 * inverting the projection matrix, so both directions must agree on field of view, orthographic
 * size and aspect.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/reflection/Reflect.h"
#include "platform/render/Graphics.h"
#include "platform/window/Screen.h"

TOV_COMPONENT(Engine::Camera);
TOV_ENUM(Engine::CameraClearFlags, {"SolidColor", Engine::CameraClearFlags::SolidColor},
         {"Depth", Engine::CameraClearFlags::Depth}, {"Nothing", Engine::CameraClearFlags::Nothing});

namespace Engine {
namespace {
std::vector<Camera*>& Live() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::main() {
    for (Camera* camera : Live())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Live();
}

void Camera::OnEnable() {
    Live().push_back(this);
}

void Camera::OnDisable() {
    // remove keeps the others in order, which main() relies on to find the first tagged camera.
    Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    // A target of height 0 counts as 1 pixel high, which avoids a division by zero.
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

glm::mat4 Camera::cameraToWorld() const {
    const Transform& t = *transform();
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorld());
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // With orthographicSize 5 and aspect 2 the view spans -10 to 10 across and -5 to 5 up.
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    // In perspective w is the depth in front of the camera, so 0 means a point in the camera's own
    // plane. Behind the camera w is negative and the result is mirrored, so check the returned z.
    const glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToCamera(glm::vec3 viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    // In perspective the view grows with distance: 60 degrees at z = 10 gives 10 * tan(30°), about
    // 5.77.
    const float halfHeight =
        orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    return glm::vec3(cameraToWorld() * glm::vec4(ViewportToCamera(viewport), 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel, so only their origins differ.
    if (orthographic) return {origin, transform()->forward()};
    // Perspective rays spread from the camera's position; a near plane at 0 would leave no
    // direction to normalise.
    return {origin, glm::normalize(origin - transform()->position())};
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
    // The z of 0 has no effect, since the ray starts at the near plane.
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0.0f});
}

void Camera::Render() {
    if (Graphics* graphics = Graphics::Get()) graphics->RenderCamera(*this);
}

} // namespace Engine
