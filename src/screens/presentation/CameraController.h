#pragma once
#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "runtime/utilities/Singleton.h"

namespace Game::Scripts {

/// The way to the main camera: looked up on first use and again once the cached one is gone.
class CameraController : public TovGenerics::Utilities::Singleton<CameraController> {
public:
    /// The first live camera tagged "MainCamera"; null when there is none.
    Engine::Camera* MainCamera();
    /// Sets the main camera's rotation from Euler degrees (applied z, x, y).
    void RotateCamera(glm::vec3 euler);

private:
    friend class TovGenerics::Utilities::Singleton<CameraController>;
    CameraController() = default;

    Engine::Ref<Engine::Camera> _mainCamera;
};

} // namespace Game::Scripts
