#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/reflection/EventList.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvents.h"
#include "runtime/logging/TovLog.h"
#include "runtime/utilities/AwaitableEvent.h"

namespace Game::Scripts {

/// The per-frame aim point (world space).
using InputEvent = Engine::EventList<glm::vec3>;
/// The finger's movement since it went down, in viewport units.
using SwipeEvent = Engine::EventList<glm::vec3>;

/// Turns the finger on the full-screen input surface (the UI object this component sits on, which
/// delivers its pointer down and up) into aiming input: while the finger is down, every frame an aim
/// point InputSurfaceDistance along the camera ray under the primary pointer, lifted by GetOffset();
/// drags longer than DragThreshold; the release. Off while a menu is up: the panel and blur
/// announcements switch its object and the component.
class InputController : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
public:
    /// Viewport units.
    float DragThreshold = 0.02f;

    /// Drag vectors and the release; listeners are runtime listeners of these lists.
    SwipeEvent& Drag() { return _swipeEvent; }
    Engine::EventList<>& PointerUp() { return _pointerUp; }
    /// Raised at the end of Awake.
    TovGenerics::Utilities::IAwaitable<>& Initialized() { return _initializeEvent; }
    /// A press is in progress.
    bool ReceivingInput() const { return _receiveInput; }
    /// (0, BulletOffsetLowY below a quarter of the screen's height else BulletOffsetY, BulletOffsetZ).
    glm::vec3 GetOffset() const;
    Engine::Camera* MainCamera() const { return _mainCamera.get(); }

    /// Deactivates its object until the blur layer is ready and follows the panels.
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    template <class V> void Fields(V& v) {
        v("DragThreshold", DragThreshold);
        v("_mainCamera", _mainCamera);
        v("_inputEvent", _inputEvent);
        v("_swipeEvent", _swipeEvent);
        v("_pointerUp", _pointerUp);
    }

    Tovane::Logging::TovLog Log{"InputController", Tovane::Logging::DebugLevels::Debug};

private:
    void OnPrepareBlurCompleted();
    void OnPanelOpening(const std::string& contentType);
    void OnPanelOpened(const std::string& contentType);
    glm::vec3 ViewportPosition() const;
    static glm::vec3 OffsetAt(glm::vec3 viewport);

    Engine::Ref<Engine::Camera> _mainCamera;
    InputEvent _inputEvent;
    SwipeEvent _swipeEvent;
    Engine::EventList<> _pointerUp;
    /// The engine clock's real seconds when the finger went down.
    double _dragStartTime = 0;
    bool _receiveInput = false;
    std::optional<glm::vec3> _previousInputPosition;
    TovGenerics::Utilities::AwaitableEvent<> _initializeEvent;
};

} // namespace Game::Scripts
