#pragma once
#include <memory>
#include <string>

#include "navigation/AsyncPopupParams.h"
#include "navigation/PopupView.h"
#include "platform/core/Routine.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Navigation {

/// A popup that first prepares its content behind a loading overlay and shows itself once that is
/// done; it closes itself when the preparation outlasts the wait time (checked every 0.1 s of real time).
class AsyncPopupView : public PopupView {
public:
    /// Starts the preparation; the popup shows when it ends. False when the conditions refuse it.
    bool OpenPopup(std::shared_ptr<Navigation::PopupParams> params) override;
    /// Before the content is ready: stops the preparation and closes the loading overlay.
    void ClosePopup() override;
    void OnOpened() override;
    /// Only once the popup has opened.
    void CloseButtonClicked() override;
    void OnDestroy() override;

protected:
    AsyncPopupView() = default;

    /// Whether the popup may open; params is null when it was registered as a plain popup.
    virtual bool CheckRequiredConditions(const AsyncPopupParams* params);
    /// Prepares the content; the default waits one frame.
    virtual Engine::Routine InitializeContent();

    /// Its asynchronous parameters.
    std::shared_ptr<AsyncPopupParams> PopupParams;
    Logging::TovLog Log{"AsyncPopupView", Logging::DebugLevels::Debug};

private:
    Engine::Routine WaitTimer();
    void ContentPrepared(bool isStopped);
    void OnOverlayClosed(const std::string& contentType);
    void StopRoutines();

    std::string _preparationKey;
    std::string _timerKey;
    bool _contentInitialized = false;
    bool _popupOpened = false;
    /// Real time (Time::realtimeSinceStartup) after which the popup gives up.
    double _closeDeadline = 0;
};

} // namespace Tovane::Navigation
