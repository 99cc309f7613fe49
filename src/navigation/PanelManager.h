#pragma once
#include <memory>
#include <string>

#include "navigation/ContentManagerBase.h"
#include "navigation/PanelView.h"

namespace Tovane::Navigation {

/// Shows the full-screen panels, one at a time, and changes between them through a transition.
/// Popups are held back from the start of a change until the incoming panel has opened.
class PanelManager : public ContentManagerBase {
public:
    /// The panel that closed last.
    Engine::Ref<PanelView> PreviousPanelView;
    /// The full-screen crossfade cover.
    Engine::Ref<Engine::Image> FadeInOutBackgroundImage;

    /// The active view as a panel; null when idle.
    PanelView* ActivePanelView() const;

    PanelView* Open(const std::string& contentType, PanelTransitionType transitionType);
    PanelView* Open(std::shared_ptr<PanelParams> params, PanelTransitionType transitionType);
    /// Opens the panel; refused (logged, null) while another is active and the transition is None.
    virtual PanelView* Open(std::shared_ptr<PanelParams> params);

    void ChangePanel(const std::string& contentType, PanelTransitionType transitionType);
    void ChangePanel(std::shared_ptr<PanelParams> params, PanelTransitionType transitionType);
    /// Closes the active panel and opens this one a fixed step after it has closed; at once when idle.
    /// Nothing for the active panel's own type.
    void ChangePanel(std::shared_ptr<PanelParams> params);

    void Close() override;
    /// The registered view as a panel; throws std::out_of_range for an unregistered type.
    PanelView* GetPanelView(const std::string& contentType) const;

    template <class V> void Fields(V& v) {
        ContentManagerBase::Fields(v);
        v("PreviousPanelView", PreviousPanelView);
        v("FadeInOutBackgroundImage", FadeInOutBackgroundImage);
    }

protected:
    void ContentClosed(bool isSuccess) override;

    Logging::TovLog Log{"PanelManager", Logging::DebugLevels::Info};
};

} // namespace Tovane::Navigation
