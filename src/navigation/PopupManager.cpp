/*
 * Feeds popups from a wait list to the screen as conditions allow. Register adds an entry and
 * StartWaitList launches a routine that polls ShouldOpen once per frame, checks the panel's entry
 * animations and hands the popped entry to OpenPopup. When a popup closes, ContentClosed starts
 * the routine again, so the list drains one popup after another. A front held back by the panel's
 * allow-list, or a panel still animating, ends the polling; OnPanelOpened or
 * OnAllAnimationsFinished then starts a new routine.
 */
#include "navigation/PopupManager.h"

#include "navigation/IPanelAnimationsHandler.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/reflection/Reflect.h"
#include "platform/ui/Canvas.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Tovane::Navigation::PopupManager);

namespace Tovane::Navigation {

using Coroutines::CoroutineController;

namespace {
const std::string* ActivePanelType() {
    auto* panels = Nav::Panel();
    if (!panels || !panels->ActivePanelView()) return nullptr;
    return &panels->ActivePanelView()->ContentType;
}
} // namespace

void PopupManager::Awake() {
    ContentManagerBase::Awake();
    // Read before UpdateBackground can write an alpha of 0 to the image; a later read could keep
    // that 0 as the authored value.
    if (BackgroundImage) _backgroundAlpha = BackgroundImage->color().a;
}

void PopupManager::Start() {
    ContentManagerBase::Start();
    if (auto* canvas = gameObject()->GetComponentInParent<Engine::Canvas>())
        _parentOrder = canvas->sortingOrder;
}

void PopupManager::OnDestroy() {
    ContentManagerBase::OnDestroy();
    if (auto* panels = Nav::Panel()) panels->Opened.Remove(this, &PopupManager::OnPanelOpened);
    if (auto* handler = dynamic_cast<IPanelAnimationsHandler*>(_animatingPanel.get()))
        handler->AllAnimationsFinished.Remove(this, &PopupManager::OnAllAnimationsFinished);
}

PopupView* PopupManager::ActivePopupView() const {
    return dynamic_cast<PopupView*>(ActiveView.get());
}

bool PopupManager::IsShowing(const std::string& contentType) const {
    return ActivePopupView() && ActiveContentType() == contentType;
}

void PopupManager::Register(const std::string& contentType, NavigationType navigationType,
                            PopupParams::OpeningAnimation customOpenningAnimation) {
    Register(std::make_shared<PopupParams>(contentType, navigationType, std::move(customOpenningAnimation)));
}

void PopupManager::Register(std::shared_ptr<PopupParams> params) {
    if (!params) {
        Initialize(nullptr); // logs the missing parameters
        return;
    }
    Log.Debug("REGISTER POPUP: " + params->ToString());
    // Equality is by content type alone, so a listed type is refused while one of it waits or
    // shows, even with other settings. Types outside NoDuplicateList may wait several times.
    if (NoDuplicateList.Contains(params->ContentType) &&
        (IsShowing(params->ContentType) || _waitList.CheckIfExists(params))) {
        Log.Error("Same content with type " + params->ContentType + " exists in queue. Discarding...");
        return;
    }
    IncomingPopupScreen.Raise();
    // A popup that can't open now goes to the front whatever the caller asked for, and the
    // caller's own object is changed. With A and B waiting during a panel change, a Queue
    // registration of C gives C, A, B. ShouldOpen is asked before C joins, so it judges the old
    // front.
    if (IsBlacklisted(params.get()) || !ShouldOpen(false)) params->NavigationType = NavigationType::Stack;
    if (params->NavigationType == NavigationType::Stack)
        _waitList.Push(std::move(params));
    else
        _waitList.Enqueue(std::move(params));
    StartWaitList(false);
}

// A panel's entry lists what it permits, so the test runs against the name: with an entry holding
// only A, B is held back and A is not. A panel without an entry permits every popup, as does
// having no active panel.
bool PopupManager::IsBlacklisted(const PopupParams* params) const {
    const std::string* panel = ActivePanelType();
    if (!params || !panel) return false;
    const ListContainer* allowed = PanelBlackList.Find(*panel);
    return allowed && !allowed->Contains(params->ContentType);
}

// ForceShow skips the allow-list but not BlockedByTutorial or a running panel change. An empty
// list has a null front, which is not held back, so with no popup showing the result depends on
// the two flags alone; the routine needs this to reach AllPopupsClosed.
bool PopupManager::ShouldOpen(bool shouldRegisterForPanelOpen) {
    bool allowed = false;
    std::shared_ptr<PopupParams> front = _waitList.PeekStack();
    if (!BlockedByTutorial && ShouldOpenPopup) {
        if (front && front->ForceShow) return true;
        allowed = true;
    }
    if (ActivePopupView() && IsBlacklisted(dynamic_cast<const PopupParams*>(ActiveParams.get()))) {
        if (!shouldRegisterForPanelOpen) return false;
    } else {
        bool frontBlocked = IsBlacklisted(front.get());
        if (!shouldRegisterForPanelOpen || !frontBlocked) return allowed && !frontBlocked;
    }
    // The front waits for a panel that allows it.
    SetRaycastBlockerActive(false);
    if (auto* panels = Nav::Panel()) {
        // Removed first, so repeated calls leave a single subscription.
        panels->Opened.Remove(this, &PopupManager::OnPanelOpened);
        panels->Opened.Add(this, &PopupManager::OnPanelOpened);
    }
    // The key is empty until the first StartWaitList. Polling can stop here because OnPanelOpened
    // starts a new routine.
    if (!_waitListKey.empty() && CoroutineController::IsCoroutineRunning(_waitListKey))
        CoroutineController::StopCoroutine(_waitListKey);
    return false;
}

void PopupManager::OnPanelOpened(const std::string&) {
    if (auto* panels = Nav::Panel()) panels->Opened.Remove(this, &PopupManager::OnPanelOpened);
    StartWaitList(false);
}

void PopupManager::StartWaitList(bool skipPanelAnimations) {
    Engine::Routine routine = WaitListRoutine(skipPanelAnimations);
    _waitListKey = CoroutineController::GenerateKey(routine);
    CoroutineController::StartCoroutine(std::move(routine), true);
}

Engine::Routine PopupManager::WaitListRoutine(bool skipPanelAnimations) {
    Engine::Ref<PopupManager> self = this;
    while (true) {
        // The answer is taken before the yield and used after it. The manager may be destroyed in
        // between, hence the self check.
        bool open = ShouldOpen(true);
        co_yield Engine::WaitForEndOfFrame{};
        if (!self) co_return;
        if (open) break;
    }
    // The waiting entries stay in the list; ContentClosed starts the routine again once this popup
    // has closed.
    if (ActivePopupView()) co_return;
    if (!skipPanelAnimations) {
        auto* panels = Nav::Panel();
        PanelView* panel = panels ? panels->ActivePanelView() : nullptr;
        if (auto* handler = dynamic_cast<IPanelAnimationsHandler*>(panel);
            handler && !handler->IsAnimationsFinished()) {
            _animatingPanel = panel;
            handler->AllAnimationsFinished.Remove(this, &PopupManager::OnAllAnimationsFinished);
            handler->AllAnimationsFinished.Add(this, &PopupManager::OnAllAnimationsFinished);
            co_return;
        }
    }
    if (!IsQueueStackEmpty()) {
        SetRaycastBlockerActive(true);
        // An entry that opens nothing (and has nothing left to close) must not leave the blocker up
        // over the rest of the wait list.
        if (!OpenPopup(_waitList.Pop()) && !ActiveView) StartWaitList(false);
    } else {
        SetRaycastBlockerActive(false);
        AllPopupsClosed.Raise();
    }
}

void PopupManager::OnAllAnimationsFinished() {
    if (auto* handler = dynamic_cast<IPanelAnimationsHandler*>(_animatingPanel.get()))
        handler->AllAnimationsFinished.Remove(this, &PopupManager::OnAllAnimationsFinished);
    _animatingPanel = nullptr;
    // Passing true skips the animation check, so the same panel doesn't hold the popup back a
    // second time.
    StartWaitList(true);
}

PopupView* PopupManager::Open(const std::string& contentType, NavigationType navigationType) {
    return OpenPopup(std::make_shared<PopupParams>(contentType, navigationType));
}

PopupView* PopupManager::OpenPopup(std::shared_ptr<PopupParams> params) {
    ContentBase* view = Initialize(params);
    if (!view) return nullptr;
    auto* popup = dynamic_cast<PopupView*>(view);
    // Set before the popup opens, so that its opening code can read it: a parent canvas at 10
    // gives 15.
    params->SortingOrder = CurrentOrder();
    if (!popup || !popup->OpenPopup(params)) return nullptr;
    UpdateBackground(params->ShowBackgroundImage);
    return popup;
}

void PopupManager::Close(const std::string& contentType) {
    if (ActivePopupView() && !IsShowing(contentType)) {
        Log.Warning("Popup is NOT active: " + contentType);
        return;
    }
    Close();
}

void PopupManager::Close() {
    Log.Debug("Closing...");
    ContentManagerBase::Close();
    if (PopupView* popup = ActivePopupView()) {
        Log.Warning("Closing active view...", "Close");
        popup->ClosePopup();
    }
}

void PopupManager::CloseNow(const std::string& contentType) {
    if (ActivePopupView() && !IsShowing(contentType)) {
        Log.Warning("Popup is NOT active: " + contentType);
        return;
    }
    CloseNow();
}

void PopupManager::CloseNow() {
    Log.Debug("Closing Now!");
    ContentManagerBase::Close();
    if (PopupView* popup = ActivePopupView()) {
        Log.Warning("Closing active view Now!", "Close");
        popup->ClosePopupNow();
    }
}

void PopupManager::CloseButtonClicked() {
    if (PopupView* popup = ActivePopupView())
        popup->CloseButtonClicked();
    else
        Log.Error("ActivePopupView is NULL!");
}

void PopupManager::SetRaycastBlockerActive(bool active) {
    if (PopupRaycastBlocker) PopupRaycastBlocker->SetActive(active);
}

PopupView* PopupManager::GetPopupView(const std::string& contentType) const {
    return dynamic_cast<PopupView*>(Definitions.At(contentType));
}

bool PopupManager::ExistsInQueue(const std::string& contentType) const {
    return _waitList.CheckIfExists(std::make_shared<PopupParams>(contentType));
}

void PopupManager::ContentClosed(bool isSuccess) {
    ContentManagerBase::ContentClosed(isSuccess);
    Engine::Ref<PopupManager> self = this;
    // The work is deferred, so the manager may be gone by then. UpdateBackground(true) keeps the
    // background up when a waiting popup can follow and hides it when none can.
    CoroutineController::DoAfterFixedUpdate([self] {
        if (!self) return;
        self->UpdateBackground(true);
        self->StartWaitList(false);
    });
}

void PopupManager::UpdateBackground(bool show) {
    if (!ActivePopupView() && (IsQueueStackEmpty() || !ShouldOpen(false))) {
        SetRaycastBlockerActive(false);
        if (BackgroundImage) BackgroundImage->gameObject()->SetActive(false);
        return;
    }
    // A background already up is left as it is, even when show is false. From hidden, with an
    // authored alpha of 0.6, show gives 0.6 and activates it; otherwise the alpha becomes 0 and it
    // stays inactive.
    if (!BackgroundImage || BackgroundImage->gameObject()->activeSelf()) return;
    // The authored alpha is kept: a hidden background must come back as authored.
    Engine::Color color = BackgroundImage->color();
    color.a = show ? _backgroundAlpha : 0.0f;
    BackgroundImage->SetColor(color);
    BackgroundImage->gameObject()->SetActive(show);
}

} // namespace Tovane::Navigation
