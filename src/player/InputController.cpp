/*
 * Turns a held pointer into aim points and swipes. A press records where and when it began, Update
 * then raises the aim event each frame and the swipe event while the drag is long enough, and the
 * release adds the held time to PlayerData. Presentation events decide when the object takes part
 * at all: some switch the whole object, others just this component.
 */
#include "player/InputController.h"

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/session/PresentationEvents.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::InputController);

namespace Game::Scripts {
namespace {

constexpr float kLowAimBelow = 0.25f;

} // namespace

void InputController::Awake() {
    // Stays inactive until the prepare blur completes. The subscriptions are tied to Awake and
    // OnDestroy rather than to enabling, since an inactive object must still hear the event that
    // wakes it.
    gameObject()->SetActive(false);
    PresentationEvents::PrepareBlurCompleted.Add(this, &InputController::OnPrepareBlurCompleted);
    PresentationEvents::PanelOpening.Add(this, &InputController::OnPanelOpening);
    PresentationEvents::PanelOpened.Add(this, &InputController::OnPanelOpened);
    _initializeEvent.Raise();
}

void InputController::OnDestroy() {
    PresentationEvents::PrepareBlurCompleted.Remove(this, &InputController::OnPrepareBlurCompleted);
    PresentationEvents::PanelOpening.Remove(this, &InputController::OnPanelOpening);
    PresentationEvents::PanelOpened.Remove(this, &InputController::OnPanelOpened);
}

void InputController::OnPrepareBlurCompleted() {
    gameObject()->SetActive(true);
}

void InputController::OnPanelOpening(const std::string& contentType) {
    if (contentType != "MainMenuPanel") return;
    gameObject()->SetActive(false);
    // Opening the main menu starts the drag time total again from zero.
    PlayerData::Instance().SetDragTime(0);
}

void InputController::OnPanelOpened(const std::string& contentType) {
    if (contentType == "GameOverPanel" || contentType == "ContinuePanel")
        SetEnabled(false);
    else if (contentType == "GameHudPanel" || contentType == "MainMenuPanel")
        SetEnabled(true);
}

// Ends a drag in progress, so after being enabled again nothing is aimed until a new press.
void InputController::OnDisable() {
    _receiveInput = false;
}

glm::vec3 InputController::ViewportPosition() const {
    const glm::vec3 screen = Engine::Input::mousePosition();
    const Engine::Camera* camera = _mainCamera.get();
    // Without a usable camera size the result is the zero corner, which also avoids dividing by
    // zero.
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return glm::vec3(0.0f);
    return {screen.x / static_cast<float>(camera->pixelWidth()),
            screen.y / static_cast<float>(camera->pixelHeight()), 0.0f};
}

glm::vec3 InputController::GetOffset() const {
    return OffsetAt(ViewportPosition());
}

glm::vec3 InputController::OffsetAt(glm::vec3 viewport) {
    // On a picture 1280 pixels high, a pointer at y 256 gives 0.2 and takes the low offset; at y
    // 320 it gives exactly 0.25 and takes the normal one.
    const float y = viewport.y < kLowAimBelow ? GameConfig::BulletOffsetLowY
                                              : static_cast<float>(GameConfig::Instance().BulletOffsetY);
    return {0.0f, y, GameConfig::BulletOffsetZ};
}

void InputController::OnPointerDown(Engine::PointerEventData&) {
    if (!_mainCamera) {
        Log.Error("No camera to aim through.");
        return;
    }
    _previousInputPosition = ViewportPosition();
    _dragStartTime = Engine::Time::realtimeSinceStartup;
    // Set last, so Update never sees a drag without its starting point.
    _receiveInput = true;
}

void InputController::Update() {
    if (!_receiveInput || !_mainCamera) return;
    const Engine::Ray ray = _mainCamera->ScreenPointToRay(Engine::Input::mousePosition());
    const auto distance = static_cast<float>(PlayerData::Instance().InputSurfaceDistance());
    const glm::vec3 viewport = ViewportPosition();
    // The aim point lies the input surface's distance along the ray through the pointer, then
    // shifted by the offset for the pointer's height.
    _inputEvent.Invoke(ray.origin + ray.direction * distance + OffsetAt(viewport));
    if (!_previousInputPosition) return;
    // Measured from the press, not from the last frame, so slow movement adds up to a swipe, and
    // the event repeats every frame while the pointer stays beyond the threshold.
    const glm::vec3 drag = viewport - *_previousInputPosition;
    if (glm::length(drag) > DragThreshold) _swipeEvent.Invoke(drag);
}

void InputController::OnPointerUp(Engine::PointerEventData&) {
    PlayerData& data = PlayerData::Instance();
    // Adds to the total, so several drags accumulate; the time is real time and ignores any time
    // scaling.
    data.SetDragTime(data.DragTime() +
                     static_cast<float>(Engine::Time::realtimeSinceStartup - _dragStartTime));
    _receiveInput = false;
    _previousInputPosition.reset();
    _pointerUp.Invoke();
}

} // namespace Game::Scripts
