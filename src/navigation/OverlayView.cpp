/*
 * Opens and closes one overlay together with its close button. A click goes to the manager rather
 * than straight to Close, so that Closing is raised first; the manager then calls Close here.
 * Reporting opened and closed is left to the derived overlays.
 */
#include "navigation/OverlayView.h"

#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Navigation::OverlayView);

namespace Tovane::Navigation {

void OverlayView::OpenOverlay(std::shared_ptr<Navigation::OverlayParams> params) {
    OverlayParams = std::move(params);
    SetCloseButtonVisibility(true);
    Open(*OverlayParams);
}

void OverlayView::Open(const Navigation::OverlayParams& params) {
    ContentBase::Open(params);
}

void OverlayView::Close() {
    SetCloseButtonVisibility(false);
    ContentBase::Close();
}

void OverlayView::CloseButtonClicked() {
    if (!CloseButton || !CloseButton->gameObject()->activeSelf()) return;
    if (auto* overlays = Nav::Overlay()) overlays->Close();
}

void OverlayView::SetCloseButtonVisibility(bool willBeOpened) {
    if (!CloseButton) return;
    // Removed in both cases, so reopening without a close in between leaves one listener and a
    // click counts once.
    CloseButton->onClick.RemoveListener(this, &OverlayView::CloseButtonClicked);
    if (willBeOpened) CloseButton->onClick.AddListener(this, &OverlayView::CloseButtonClicked);
    CloseButton->gameObject()->SetActive(willBeOpened);
}

} // namespace Tovane::Navigation
