#pragma once
#include <memory>
#include <string>

#include "navigation/ContentManagerBase.h"
#include "navigation/ListContainer.h"
#include "navigation/PanelView.h"
#include "navigation/PopupView.h"
#include "navigation/StackQueue.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace Tovane::Navigation {

/// Shows popups one at a time from a wait list, when no other popup shows, no panel change runs, the
/// current panel allows the popup and its entry animations have finished. Callers Register popups;
/// Open bypasses the wait list.
class PopupManager : public ContentManagerBase {
public:
    /// A registration was accepted.
    Engine::Event<> IncomingPopupScreen;
    /// The wait list was found empty with no popup showing.
    Engine::Event<> AllPopupsClosed;

    PanelBlackListDictionary PanelBlackList;
    /// Popup types never waiting or showing twice.
    ListContainer NoDuplicateList;
    /// The dim background behind popups.
    Engine::Ref<Engine::Image> BackgroundImage;
    /// Blocks input while popups are pending or showing.
    Engine::Ref<Engine::GameObject> PopupRaycastBlocker;

    /// While true no popup opens.
    bool BlockedByTutorial = false;
    /// Cleared by the panel manager for the duration of a panel change.
    bool ShouldOpenPopup = true;

    /// The active view as a popup; null when none shows.
    PopupView* ActivePopupView() const;
    /// The sorting order given to popups: the manager's canvas order + 5.
    int CurrentOrder() const { return _parentOrder + 5; }
    bool IsQueueStackEmpty() const { return _waitList.Count() == 0; }

    void Register(const std::string& contentType, NavigationType navigationType = NavigationType::Stack,
                  PopupParams::OpeningAnimation customOpenningAnimation = {});
    /// Adds the popup to the wait list (a held-back popup goes to the front) and restarts the wait list.
    void Register(std::shared_ptr<PopupParams> params);
    /// Whether the front of the wait list may open now; with shouldRegisterForPanelOpen, a front held
    /// back by the panel's allow-list waits for the next panel.
    bool ShouldOpen(bool shouldRegisterForPanelOpen = false);
    /// Opens the popup at once, past the wait list.
    PopupView* Open(const std::string& contentType, NavigationType navigationType = NavigationType::Stack);
    /// Closes the showing popup when it has this type (a different one is logged).
    void Close(const std::string& contentType);
    void Close() override;
    void CloseNow(const std::string& contentType);
    void CloseNow();
    void CloseButtonClicked();
    void SetRaycastBlockerActive(bool active);
    /// Throws std::out_of_range for an unregistered type.
    PopupView* GetPopupView(const std::string& contentType) const;
    void EmptyQueue() { _waitList.Clear(); }
    bool ExistsInQueue(const std::string& contentType) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        ContentManagerBase::Fields(v);
        v("PanelBlackList", PanelBlackList);
        v("NoDuplicateList", NoDuplicateList);
        v("BackgroundImage", BackgroundImage);
        v("PopupRaycastBlocker", PopupRaycastBlocker);
        v("BlockedByTutorial", BlockedByTutorial);
    }

protected:
    void ContentClosed(bool isSuccess) override;

    Logging::TovLog Log{"PopupManager", Logging::DebugLevels::Debug};

private:
    bool IsBlacklisted(const PopupParams* params) const;
    void StartWaitList(bool skipPanelAnimations);
    Engine::Routine WaitListRoutine(bool skipPanelAnimations);
    PopupView* OpenPopup(std::shared_ptr<PopupParams> params);
    void UpdateBackground(bool show);
    void OnPanelOpened(const std::string& contentType);
    void OnAllAnimationsFinished();
    bool IsShowing(const std::string& contentType) const;

    StackQueue<std::shared_ptr<PopupParams>> _waitList;
    /// The scheduler's key of the wait-list routine: the same for every start.
    std::string _waitListKey;
    int _parentOrder = 0;
    /// The background's authored alpha, given back after a popup shown without it.
    float _backgroundAlpha = 1.0f;
    /// The panel whose entry animations the wait list waits for.
    Engine::Ref<PanelView> _animatingPanel;
};

} // namespace Tovane::Navigation
