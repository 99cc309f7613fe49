/*
 * Listens for connection changes from Open until Close. A restored connection closes the overlay,
 * and closing or destroying it ends the subscription.
 */
#include "screens/popups/NoInternetOverlay.h"

#include "navigation/Nav.h"
#include "navigation/OverlayManager.h"
#include "platform/reflection/Reflect.h"
#include "runtime/connectivity/InternetConnectionController.h"

TOV_COMPONENT(Game::Scripts::NoInternetOverlay);

namespace Game::Scripts {
namespace {

using Tovane::Services::InternetConnectionController;

} // namespace

void NoInternetOverlay::Open(const Tovane::Navigation::OverlayParams& params) {
    OverlayView::Open(params);
    // Removing first keeps a single subscription if Open runs again without a Close between.
    InternetConnectionController::StatusChanged.Remove(this, &NoInternetOverlay::OnStatusChanged);
    InternetConnectionController::StatusChanged.Add(this, &NoInternetOverlay::OnStatusChanged);
    OnOpened();
}

void NoInternetOverlay::OnStatusChanged(bool hasConnection) {
    // Only a regained connection matters here, since the overlay already covers the offline state.
    if (!hasConnection) return;
    // Through the manager when it shows this overlay, so it becomes idle as well.
    Tovane::Navigation::OverlayManager* overlays = Tovane::Navigation::Nav::Overlay();
    if (overlays && overlays->ActiveView.get() == this)
        overlays->Close();
    else
        Close();
}

void NoInternetOverlay::Close() {
    InternetConnectionController::StatusChanged.Remove(this, &NoInternetOverlay::OnStatusChanged);
    OverlayView::Close();
    OnClosed();
}

// Handles destruction without a Close, which would otherwise leave the static event with a handler
// for a dead object.
void NoInternetOverlay::OnDestroy() {
    InternetConnectionController::StatusChanged.Remove(this, &NoInternetOverlay::OnStatusChanged);
}

} // namespace Game::Scripts
