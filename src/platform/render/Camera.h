#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// A view of the scene. Each frame every live camera draws, lowest depth first, into its target
/// texture or the screen; then the canvases are drawn over the screen. Looks along its transform's
/// +z; screen points are pixels of its target with the origin bottom-left, and z the distance in
/// front of the camera in metres.
class Camera final : public Behaviour {
public:
    /// The first live camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    /// Live cameras, in the order they went live.
    static const std::vector<Camera*>& allCameras();

    bool orthographic = false;
    /// Vertical, degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the view's height in metres (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Layers drawn: bit n for layer n; 0 draws nothing.
    int cullingMask = -1;
    /// Drawing order among cameras: lower first; the older of two equal ones first.
    float depth = 0.0f;
    /// Where the camera draws; null for the screen.
    Ref<RenderTexture> targetTexture;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// World to camera space (+z forward); the transform's scale is ignored.
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space.
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    /// Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    /// The ray from the near plane through the screen point.
    Ray ScreenPointToRay(glm::vec3 screen) const;
    Ray ViewportPointToRay(glm::vec3 viewport) const;

    /// Draws this camera now into its target (even when disabled), as a frame would.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void Fields(V& v) {
        v("orthographic", orthographic);
        v("fieldOfView", fieldOfView);
        v("orthographicSize", orthographicSize);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("cullingMask", cullingMask);
        v("depth", depth);
        v("targetTexture", targetTexture);
    }

private:
    /// Camera-space point of a viewport point at distance z.
    glm::vec3 ViewportToCamera(glm::vec3 viewport) const;
    glm::mat4 cameraToWorld() const;
};

} // namespace Engine
