#pragma once
#include <memory>

#include "navigation/ContentBase.h"
#include "navigation/OverlayParams.h"
#include "platform/ui/Button.h"

namespace Tovane::Navigation {

/// A screen-blocking layer. Derived overlays call OnOpened at the end of their Open and OnClosed after
/// the base Close.
class OverlayView : public ContentBase {
public:
    using ContentBase::Open;

    /// May be absent.
    Engine::Ref<Engine::Button> CloseButton;
    /// The current parameters.
    std::shared_ptr<Navigation::OverlayParams> OverlayParams;

    /// Stores params, shows the close button and opens.
    void OpenOverlay(std::shared_ptr<Navigation::OverlayParams> params);
    void CloseOverlay() { Close(); }
    /// Hides the close button and deactivates the overlay.
    void Close() override;
    /// Base: ContentBase::Open.
    virtual void Open(const Navigation::OverlayParams& params);
    /// Closes the overlay through its manager while the close button is shown.
    virtual void CloseButtonClicked();
    void SetCloseButtonVisibility(bool willBeOpened);

    template <class V> void Fields(V& v) {
        ContentBase::Fields(v);
        v("CloseButton", CloseButton);
    }
};

} // namespace Tovane::Navigation
