#pragma once
#include <memory>
#include <string>

#include "navigation/ContentManagerBase.h"
#include "navigation/OverlayView.h"
#include "platform/ui/Image.h"

namespace Tovane::Navigation {

/// Shows at most one overlay; a second is refused while one is active. Its background blocks input
/// behind the overlay, also when transparent.
class OverlayManager : public ContentManagerBase {
public:
    Engine::Ref<OverlayView> PreviousOverlayView;
    Engine::Ref<Engine::Image> BackgroundImage;

    /// The active view as an overlay; null when idle.
    OverlayView* ActiveOverlayView() const;

    /// Refused (logged, null) while an overlay is active.
    OverlayView* Open(const std::string& contentType);
    /// Opens without testing for an active overlay.
    virtual OverlayView* Open(std::shared_ptr<OverlayParams> params);
    void Close() override;
    /// Throws std::out_of_range for an unregistered type.
    OverlayView* GetOverlayView(const std::string& contentType) const;

    void Awake() override;

    template <class V> void Fields(V& v) {
        ContentManagerBase::Fields(v);
        v("PreviousOverlayView", PreviousOverlayView);
        v("BackgroundImage", BackgroundImage);
    }

protected:
    void ContentClosed(bool isSuccess) override;

    Logging::TovLog Log{"ContentManagerBase", Logging::DebugLevels::Debug};

private:
    void UpdateBackground(bool show);

    /// The background's authored alpha, given back after an overlay shown without it.
    float _backgroundAlpha = 1.0f;
};

} // namespace Tovane::Navigation
