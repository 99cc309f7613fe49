#pragma once
#include "navigation/OverlayView.h"

namespace Game::Scripts {

/// The wait cover ("LoadingOverlay"), e.g. while a rewarded video loads.
class LoadingOverlay : public Tovane::Navigation::OverlayView {
public:
    using OverlayView::Open;
    void Open(const Tovane::Navigation::OverlayParams& params) override;
    void Close() override;
};

} // namespace Game::Scripts
