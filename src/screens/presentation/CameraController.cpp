/*
 * Caches the main camera and looks it up again when the cached reference is empty; rotating
 * without a camera does nothing.
 */
#include "screens/presentation/CameraController.h"

#include "platform/core/Transform.h"

namespace Game::Scripts {

Engine::Camera* CameraController::MainCamera() {
    if (!_mainCamera) _mainCamera = Engine::Camera::main();
    return _mainCamera.get();
}

void CameraController::RotateCamera(glm::vec3 euler) {
    if (Engine::Camera* camera = MainCamera()) camera->transform()->SetEulerAngles(euler);
}

} // namespace Game::Scripts
