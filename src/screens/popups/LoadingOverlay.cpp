/*
 * Runs the base overlay's open or close step, then reports it finished at once, with no wait
 * between.
 */
#include "screens/popups/LoadingOverlay.h"

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::LoadingOverlay);

namespace Game::Scripts {

void LoadingOverlay::Open(const Tovane::Navigation::OverlayParams& params) {
    OverlayView::Open(params);
    OnOpened();
}

void LoadingOverlay::Close() {
    OverlayView::Close();
    OnClosed();
}

} // namespace Game::Scripts
