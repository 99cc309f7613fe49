/*
 * Opens panels and changes from one to the next. The Open overloads meet in the last one, which
 * activates the view and lets it play its own transition. ChangePanel tells the active panel what
 * comes next, holds popups back and passes the opening to CloseAndDo, so that it runs after the
 * old panel has reported closed. The incoming panel lets the popups go again, or ChangePanel does
 * when the opening fails.
 */
#include "navigation/PanelManager.h"

#include "navigation/Nav.h"
#include "navigation/PopupManager.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Navigation::PanelManager);

namespace Tovane::Navigation {

PanelView* PanelManager::ActivePanelView() const {
    return dynamic_cast<PanelView*>(ActiveView.get());
}

PanelView* PanelManager::Open(const std::string& contentType, PanelTransitionType transitionType) {
    return Open(std::make_shared<PanelParams>(contentType, transitionType));
}

PanelView* PanelManager::Open(std::shared_ptr<PanelParams> params, PanelTransitionType transitionType) {
    if (params) params->TransitionType = transitionType;
    return Open(std::move(params));
}

PanelView* PanelManager::Open(std::shared_ptr<PanelParams> params) {
    if (!params) return dynamic_cast<PanelView*>(Initialize(nullptr));
    // Slide and Crossfade pass this test; Initialize then replaces the active view without closing
    // it.
    if (ActiveView && params->TransitionType == PanelTransitionType::None) {
        Log.Error(ActiveContentType() + " is ALREADY opened. Close it or use ChangePanel");
        return nullptr;
    }
    Log.Debug("Opening Panel: " + params->ContentType);
    // The cover belongs to the manager; the panel's fades reach it through the parameters.
    params->TransitionImage = FadeInOutBackgroundImage;
    auto* panel = dynamic_cast<PanelView*>(Initialize(params));
    if (!panel) return nullptr;
    panel->OpenPanel(std::move(params));
    return panel;
}

void PanelManager::ChangePanel(const std::string& contentType, PanelTransitionType transitionType) {
    ChangePanel(std::make_shared<PanelParams>(contentType, transitionType));
}

void PanelManager::ChangePanel(std::shared_ptr<PanelParams> params, PanelTransitionType transitionType) {
    if (params) params->TransitionType = transitionType;
    ChangePanel(std::move(params));
}

void PanelManager::ChangePanel(std::shared_ptr<PanelParams> params) {
    if (!params) {
        Initialize(nullptr); // logs the missing parameters
        return;
    }
    if (PanelView* active = ActivePanelView()) {
        // Leaves before popups are held back, as no opening would follow to release them.
        if (ActiveContentType() == params->ContentType) return;
        // ClosePanel reads this: ahead of a Crossfade the old panel leaves the cover up.
        active->NextTransitionType = params->TransitionType;
    }
    if (auto* popups = Nav::Popup()) popups->ShouldOpenPopup = false;
    Log.Debug("Changing Panel To: " + params->ContentType);
    Engine::Ref<PanelManager> self = this;
    // The capture keeps params alive until the fixed step; self is tested because the manager may
    // be gone by then.
    CloseAndDo([self, params] {
        // A change that opens nothing must not hold popups back for good.
        if (self && !self->Open(params))
            if (auto* popups = Nav::Popup()) popups->ShouldOpenPopup = true;
    });
}

void PanelManager::Close() {
    ContentManagerBase::Close();
    if (PanelView* active = ActivePanelView()) {
        Log.Debug("Closing Panel: " + ActiveContentType());
        // This may only start a transition: ActiveView stays set until the panel reports closed.
        active->ClosePanel();
    }
}

void PanelManager::ContentClosed(bool isSuccess) {
    if (PanelView* active = ActivePanelView()) {
        PreviousPanelView = active;
        Log.Debug("Panel Closed: " + ActiveContentType());
    }
    ContentManagerBase::ContentClosed(isSuccess);
}

PanelView* PanelManager::GetPanelView(const std::string& contentType) const {
    return dynamic_cast<PanelView*>(Definitions.At(contentType));
}

} // namespace Tovane::Navigation
