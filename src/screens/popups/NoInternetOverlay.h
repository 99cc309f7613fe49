#pragma once
#include "navigation/OverlayView.h"

namespace Game::Scripts {

/// Covers the game while the device is offline ("NoInternetOverlay") and closes itself when the
/// connection comes back.
class NoInternetOverlay : public Tovane::Navigation::OverlayView {
public:
    using OverlayView::Open;
    void Open(const Tovane::Navigation::OverlayParams& params) override;
    void Close() override;
    void OnDestroy() override;

private:
    void OnStatusChanged(bool hasConnection);
};

} // namespace Game::Scripts
