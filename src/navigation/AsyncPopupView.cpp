/*
 * Runs a popup's preparation against a timer and opens the popup only if the preparation wins.
 * OpenPopup shows the loading overlay and starts both routines. When the preparation ends,
 * ContentPrepared stops the timer and closes the overlay, and OnOverlayClosed then opens the popup
 * itself. When the timer ends first, ClosePopup stops the preparation and closes the overlay.
 * _contentInitialized tells the two phases apart.
 */
#include "navigation/AsyncPopupView.h"

#include <limits>

#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Tovane::Navigation::AsyncPopupView);

namespace Tovane::Navigation {

using Coroutines::CoroutineController;

namespace {
constexpr float kTimerStepSeconds = 0.1f;

void StopIfRunning(const std::string& key) {
    if (!key.empty() && CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}
} // namespace

bool AsyncPopupView::OpenPopup(std::shared_ptr<Navigation::PopupParams> params) {
    _contentInitialized = false;
    _popupOpened = false;
    auto asyncParams = std::dynamic_pointer_cast<AsyncPopupParams>(params);
    // Plain parameters are wrapped without a time limit, while the condition check below still
    // receives null for them.
    PopupParams = asyncParams ? asyncParams : std::make_shared<AsyncPopupParams>(*params, -1);
    Initialize(*PopupParams);
    if (!CheckRequiredConditions(asyncParams.get())) {
        Close();
        return false;
    }
    if (PopupParams->ShowLoadingOverlay)
        if (auto* overlays = Nav::Overlay())
            overlays->Open(
                std::make_shared<OverlayParams>(PopupParams->LoadingOverlayContentType, false, false));
    // Opened at 100 s with a wait of 5, the popup gives up at the first check after 105 s.
    // Infinity is never exceeded, so -1 keeps the timer looping until it is stopped.
    _closeDeadline = PopupParams->WaitTimeInSeconds == -1
                         ? std::numeric_limits<double>::infinity()
                         : Engine::Time::realtimeSinceStartup + PopupParams->WaitTimeInSeconds;

    Engine::Routine timer = WaitTimer();
    // The key has to be taken before the routine is moved into StartCoroutine; StopRoutines needs
    // it later.
    _timerKey = CoroutineController::GenerateKey(timer);
    CoroutineController::StartCoroutine(std::move(timer));
    Engine::Routine preparation = InitializeContent();
    _preparationKey = CoroutineController::GenerateKey(preparation);
    Engine::Ref<AsyncPopupView> self = this;
    CoroutineController::StartCoroutine(std::move(preparation), false, [self](bool isStopped) {
        if (self) self->ContentPrepared(isStopped);
    });
    return true;
}

bool AsyncPopupView::CheckRequiredConditions(const AsyncPopupParams*) {
    return true;
}

Engine::Routine AsyncPopupView::InitializeContent() {
    co_yield nullptr;
}

Engine::Routine AsyncPopupView::WaitTimer() {
    Engine::Ref<AsyncPopupView> self = this;
    while (true) {
        co_yield Engine::WaitForSecondsRealtime{kTimerStepSeconds};
        // The view may have been destroyed during the wait, so no member may be read before this
        // check.
        if (!self) co_return;
        if (Engine::Time::realtimeSinceStartup > _closeDeadline) break;
    }
    Log.Info("Waiting timer has finished. Closing popup!");
    ClosePopup();
}

void AsyncPopupView::ContentPrepared(bool isStopped) {
    // A stopped preparation reports here as well and must not open the popup.
    if (isStopped) return;
    StopIfRunning(_timerKey);
    _contentInitialized = true;
    auto* overlays = Nav::Overlay();
    // With no overlay showing, no Closed event would come, so the handler is called directly and
    // opens the popup at once.
    if (!PopupParams->ShowLoadingOverlay || !overlays || !overlays->ActiveView) {
        OnOverlayClosed(PopupParams->LoadingOverlayContentType);
        return;
    }
    // Subscribed before Close, so that a Closed event raised during that call is not missed.
    overlays->Closed.Add(this, &AsyncPopupView::OnOverlayClosed);
    overlays->Close();
}

void AsyncPopupView::OnOverlayClosed(const std::string& contentType) {
    // The closing of another overlay leaves the subscription in place.
    if (contentType != PopupParams->LoadingOverlayContentType) return;
    if (auto* overlays = Nav::Overlay()) overlays->Closed.Remove(this, &AsyncPopupView::OnOverlayClosed);
    // ClosePopup may have run while the overlay was still closing; it resets the flag, and the
    // popup then stays shut.
    if (_contentInitialized) PopupView::OpenPopup(PopupParams);
}

void AsyncPopupView::OnOpened() {
    PopupView::OnOpened();
    _popupOpened = true;
}

void AsyncPopupView::ClosePopup() {
    // Once the content is ready, both routines are finished and the overlay is already closed or
    // closing, so only the popup is left to close.
    if (!_contentInitialized) {
        StopRoutines();
        if (auto* overlays = Nav::Overlay()) overlays->Close();
    }
    Close();
    _contentInitialized = false;
}

void AsyncPopupView::CloseButtonClicked() {
    if (_popupOpened) PopupView::CloseButtonClicked();
}

void AsyncPopupView::OnDestroy() {
    StopRoutines();
    // The subscription holds a plain pointer to this view, so it must not outlast it.
    if (auto* overlays = Nav::Overlay()) overlays->Closed.Remove(this, &AsyncPopupView::OnOverlayClosed);
}

void AsyncPopupView::StopRoutines() {
    StopIfRunning(_preparationKey);
    StopIfRunning(_timerKey);
}

} // namespace Tovane::Navigation
