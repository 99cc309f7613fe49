#pragma once
#include <string>

#include "navigation/AsyncPopupView.h"
#include "navigation/IPanelAnimationsHandler.h"
#include "navigation/OverlayView.h"
#include "navigation/PanelView.h"
#include "navigation/PopupView.h"

namespace TestSupport {

/// A panel of the demo canvas: its button changes to NextPanel with NextPanelTransition. With
/// HasEntryAnimations, its entry animations run from each opening until FinishAnimations.
class DemoPanelView final : public Tovane::Navigation::PanelView,
                            public Tovane::Navigation::IPanelAnimationsHandler {
public:
    std::string NextPanel;
    Tovane::Navigation::PanelTransitionType NextPanelTransition =
        Tovane::Navigation::PanelTransitionType::None;
    bool HasEntryAnimations = false;

    /// The button's click.
    void GoToNextPanel();
    void FinishAnimations();
    bool IsAnimationsFinished() const override { return _animationsFinished; }
    using PanelView::Open;
    void Open(const Tovane::Navigation::PanelParams& params) override;
    void Close() override;

    template <class V> void Fields(V& v) {
        PanelView::Fields(v);
        v("NextPanel", NextPanel);
        v("NextPanelTransition", NextPanelTransition);
        v("HasEntryAnimations", HasEntryAnimations);
    }

private:
    bool _animationsFinished = true;
};

/// A plain popup: its OK button closes it as a success, its close button as a failure.
class DemoPopupView final : public Tovane::Navigation::PopupView {
public:
    using PopupView::Open;
    void Open(const Tovane::Navigation::PopupParams& params) override;
    /// The OK button's click.
    void Confirm();
};

/// A popup whose content takes PreparationSeconds of real time to prepare; negative: never ready.
class DemoAsyncPopupView final : public Tovane::Navigation::AsyncPopupView {
public:
    float PreparationSeconds = 0.5f;

    template <class V> void Fields(V& v) {
        AsyncPopupView::Fields(v);
        v("PreparationSeconds", PreparationSeconds);
    }

protected:
    Engine::Routine InitializeContent() override;
};

/// An overlay that is shown and hidden at once.
class DemoOverlayView final : public Tovane::Navigation::OverlayView {
public:
    using OverlayView::Open;
    void Open(const Tovane::Navigation::OverlayParams& params) override;
    void Close() override;
};

} // namespace TestSupport
