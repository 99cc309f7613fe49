#pragma once
#include <functional>
#include <memory>

#include "navigation/ContentBase.h"
#include "navigation/PanelParams.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Navigation {

/// A full-screen screen. Its opening and closing run through a transition (none, slide or
/// crossfade) whose movements run in real time; the opening transition calls OnOpened. Derived panels
/// override Close to call the base Close and then OnClosed.
class PanelView : public ContentBase {
public:
    using ContentBase::Open;

    /// The transition of the panel that replaces this one; ChangePanel sets it.
    PanelTransitionType NextTransitionType = PanelTransitionType::None;

    /// Stores params, opens the panel and runs its opening transition.
    void OpenPanel(std::shared_ptr<PanelParams> params);
    /// Runs the closing transition, which ends in Close. A closing already running is not started
    /// again; an opening still running is abandoned.
    void ClosePanel();
    /// Sets how the panel will close.
    void ChangeTransition(PanelTransitionType transitionType);
    /// Derived panels extend it and call the base version.
    virtual void Open(const PanelParams& params);

    template <class V> void Fields(V& v) {
        ContentBase::Fields(v);
        v("NextTransitionType", NextTransitionType);
    }

protected:
    std::shared_ptr<PanelParams> _params;
    Logging::TovLog Log{"PanelView", Logging::DebugLevels::Info};

private:
    using Callback = std::function<void()>;

    void BuildOpeningTransition(PanelTransitionType type);
    void BuildClosingTransition(PanelTransitionType type, PanelTransitionType next);
    void PanelOpened();
    void PanelClosed();
    void ReleaseCover();
    void AllowPopups();
    Engine::Image* Cover() const;

    void StopSlide();
    /// Puts the panel at this height over its place; it is in place again.
    void PlaceAt(float y);
    void FadeIn(Callback callback);
    void FadeOut(Callback callback);
    void SlideIn(Callback callback);
    void SlideOut(Callback callback);

    Engine::Event<> _openingTransition;
    Engine::Event<> _closingTransition;
    /// Left above its place by a slide-out.
    bool _slidOut = false;
};

} // namespace Tovane::Navigation
