/*
 * Gives the demo prefab small views that behave predictably under test. The macros register the
 * view types and the two button methods with the engine's reflection. Panels and overlays report
 * the end of closing, and overlays that of opening, within the same call.
 */
#include "support/NavigationDemoViews.h"

#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "navigation/PopupManager.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(TestSupport::DemoPanelView);
TOV_METHOD(TestSupport::DemoPanelView, GoToNextPanel);
TOV_COMPONENT(TestSupport::DemoPopupView);
TOV_METHOD(TestSupport::DemoPopupView, Confirm);
TOV_COMPONENT(TestSupport::DemoAsyncPopupView);
TOV_COMPONENT(TestSupport::DemoOverlayView);

namespace TestSupport {

using namespace Tovane::Navigation;

void DemoPanelView::GoToNextPanel() {
    Nav::Panel()->ChangePanel(NextPanel, NextPanelTransition);
}

void DemoPanelView::FinishAnimations() {
    // Set before the event is raised, so a handler that asks IsAnimationsFinished gets true.
    _animationsFinished = true;
    AllAnimationsFinished.Raise();
}

void DemoPanelView::Open(const PanelParams& params) {
    _animationsFinished = !HasEntryAnimations;
    PanelView::Open(params);
}

void DemoPanelView::Close() {
    PanelView::Close();
    OnClosed();
}

void DemoPopupView::Open(const PopupParams& params) {
    // Clears the result of an earlier opening; only Confirm sets it again, before closing.
    IsSuccess = false;
    PopupView::Open(params);
}

void DemoPopupView::Confirm() {
    IsSuccess = true;
    Nav::Popup()->Close();
}

Engine::Routine DemoAsyncPopupView::InitializeContent() {
    // This condition never holds, so a negative time never reaches the wait below.
    if (PreparationSeconds < 0) co_yield Engine::WaitUntil{[] { return false; }};
    co_yield Engine::WaitForSecondsRealtime{PreparationSeconds};
}

void DemoOverlayView::Open(const Tovane::Navigation::OverlayParams& params) {
    OverlayView::Open(params);
    OnOpened();
}

void DemoOverlayView::Close() {
    OverlayView::Close();
    OnClosed();
}

} // namespace TestSupport
