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

bool AsyncPopupView::OpenPopup(std::shared_ptr<PopupParams> params) {
    _contentInitialized = false;
    _popupOpened = false;
    auto asyncParams = std::dynamic_pointer_cast<AsyncPopupParams>(params);
    _asyncParams = asyncParams ? asyncParams : std::make_shared<AsyncPopupParams>(*params, -1);
    Initialize(*_asyncParams);
    if (!CheckRequiredConditions(asyncParams.get())) {
        Close();
        return false;
    }
    if (_asyncParams->ShowLoadingOverlay)
        if (auto* overlays = Nav::Overlay())
            overlays->Open(
                std::make_shared<OverlayParams>(_asyncParams->LoadingOverlayContentType, false, false));
    _closeDeadline = _asyncParams->WaitTimeInSeconds == -1
                         ? std::numeric_limits<double>::infinity()
                         : Engine::Time::realtimeSinceStartup + _asyncParams->WaitTimeInSeconds;

    Engine::Routine timer = WaitTimer();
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
        if (!self) co_return;
        if (Engine::Time::realtimeSinceStartup > _closeDeadline) break;
    }
    Log.Info("Waiting timer has finished. Closing popup!");
    ClosePopup();
}

void AsyncPopupView::ContentPrepared(bool isStopped) {
    if (isStopped) return;
    StopIfRunning(_timerKey);
    _contentInitialized = true;
    auto* overlays = Nav::Overlay();
    if (!_asyncParams->ShowLoadingOverlay || !overlays || !overlays->ActiveView) {
        OnOverlayClosed(_asyncParams->LoadingOverlayContentType);
        return;
    }
    overlays->Closed.Add(this, &AsyncPopupView::OnOverlayClosed);
    overlays->Close();
}

void AsyncPopupView::OnOverlayClosed(const std::string& contentType) {
    if (contentType != _asyncParams->LoadingOverlayContentType) return;
    if (auto* overlays = Nav::Overlay()) overlays->Closed.Remove(this, &AsyncPopupView::OnOverlayClosed);
    if (_contentInitialized) PopupView::OpenPopup(_asyncParams);
}

void AsyncPopupView::OnOpened() {
    PopupView::OnOpened();
    _popupOpened = true;
}

void AsyncPopupView::ClosePopup() {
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

void AsyncPopupView::StopRoutines() {
    StopIfRunning(_preparationKey);
    StopIfRunning(_timerKey);
}

} // namespace Tovane::Navigation
