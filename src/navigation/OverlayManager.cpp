/*
 * Opens and closes overlays and keeps the input-blocking background in step with them. Open makes
 * the view active, shows the background and then hands the parameters to the view. Close asks the
 * view to close, and the view's report arrives in ContentClosed, which hides the background again.
 * UpdateBackground decides from ActiveView, so it has to run after that has been set or cleared.
 */
#include "navigation/OverlayManager.h"

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Navigation::OverlayManager);

namespace Tovane::Navigation {

void OverlayManager::Awake() {
    ContentManagerBase::Awake();
    if (BackgroundImage) _backgroundAlpha = BackgroundImage->color().a;
}

OverlayView* OverlayManager::ActiveOverlayView() const {
    return dynamic_cast<OverlayView*>(ActiveView.get());
}

OverlayView* OverlayManager::Open(const std::string& contentType) {
    if (ActiveView) {
        Log.Error("Can NOT open " + contentType + " overlay because " + ActiveContentType() +
                  " is ALREADY active!");
        return nullptr;
    }
    return Open(std::make_shared<OverlayParams>(contentType, false, true));
}

OverlayView* OverlayManager::Open(std::shared_ptr<OverlayParams> params) {
    Log.Debug("Opening Overlay: " + (params ? params->ContentType : std::string()));
    auto* overlay = dynamic_cast<OverlayView*>(Initialize(params));
    if (!overlay) return nullptr;
    UpdateBackground(params->ShowBackgroundImage);
    overlay->OpenOverlay(std::move(params));
    return overlay;
}

void OverlayManager::Close() {
    ContentManagerBase::Close();
    if (OverlayView* overlay = ActiveOverlayView()) {
        Log.Debug("Closing Overlay: " + ActiveContentType());
        overlay->Close();
    }
}

void OverlayManager::ContentClosed(bool isSuccess) {
    if (OverlayView* overlay = ActiveOverlayView()) {
        PreviousOverlayView = overlay;
        Log.Debug("Overlay Closed: " + ActiveContentType());
    }
    ContentManagerBase::ContentClosed(isSuccess);
    // With ActiveView cleared this hides the background whatever the argument; if a Closed
    // subscriber has opened another overlay by now, the background stays.
    UpdateBackground(true);
}

OverlayView* OverlayManager::GetOverlayView(const std::string& contentType) const {
    return dynamic_cast<OverlayView*>(Definitions.At(contentType));
}

void OverlayManager::UpdateBackground(bool show) {
    if (!BackgroundImage) return;
    if (!ActiveView) {
        BackgroundImage->gameObject()->SetActive(false);
        return;
    }
    if (BackgroundImage->gameObject()->activeSelf()) return;
    // Transparent or not, the background is active so that it blocks input.
    Engine::Color color = BackgroundImage->color();
    // With an authored alpha of 0.6, an overlay without the background sets 0, and the next one
    // with it gets 0.6 back.
    color.a = show ? _backgroundAlpha : 0.0f;
    BackgroundImage->SetColor(color);
    BackgroundImage->gameObject()->SetActive(true);
}

} // namespace Tovane::Navigation
