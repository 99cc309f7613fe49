/*
 * Runs one active content at a time for the managers derived from it. Initialize looks up the
 * view, makes it active and subscribes to its Opened and Closed; the derived manager then opens
 * the view. The view's reports come back through ContentOpened and ContentClosed, which raise the
 * manager's own events, and ContentClosed also returns the manager to idle. CloseAndDo chains an
 * action behind that close. Awake has to restore the definitions before Start builds the class
 * lookup from them.
 */
#include "navigation/ContentManagerBase.h"

#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Tovane::Navigation::ContentManagerBase);

namespace Tovane::Navigation {

namespace {
const std::string kNoContent;
}

void ContentManagerBase::Awake() {
    Definitions.Restore();
}

void ContentManagerBase::Start() {
    // Keyed by the object's dynamic class, so GetDefinition finds that exact class and not a base
    // of it. When two keys share a class, emplace keeps the first in key order.
    for (const auto& [contentType, view] : Definitions.entries())
        if (const ContentBase* target = view.get()) _typeMap.emplace(typeid(*target), contentType);
}

void ContentManagerBase::OnDestroy() {
    if (ActiveView) Unsubscribe(ActiveView.get());
}

void ContentManagerBase::AddDefinition(const std::string& contentType, ContentBase* view) {
    Definitions.Add(contentType, view);
}

ContentBase* ContentManagerBase::Initialize(std::shared_ptr<ContentParams> params) {
    if (!params) {
        Log.Error("Content Params could NOT be found!");
        return nullptr;
    }
    ContentBase* view = Definitions.Find(params->ContentType);
    if (!view) {
        Log.Error("Content Definition could NOT be found!");
        return nullptr;
    }
    std::string contentType = params->ContentType;
    Opening.Raise(contentType);
    // Only the active view reports: one opened over (a panel sliding in over another, say) must not
    // close the content that replaced it, and one opened again must not report twice.
    if (ActiveView) Unsubscribe(ActiveView.get());
    ActiveParams = std::move(params);
    ActiveView = view;
    ActiveViewChanged.Raise(contentType);
    view->Opened.Add(this, &ContentManagerBase::ContentOpened);
    view->Closed.Add(this, &ContentManagerBase::ContentClosed);
    return view;
}

void ContentManagerBase::Close() {
    if (ActiveView && Closing.HasSubscribers()) Closing.Raise(ActiveContentType());
}

void ContentManagerBase::CloseAndDo(std::function<void()> onClosed) {
    if (!ActiveView) {
        // This request supersedes one still waiting for its fixed step.
        _afterCloseAction = nullptr;
        ++_afterCloseRequest;
        if (onClosed) onClosed();
        return;
    }
    // An empty onClosed leaves an action stored earlier in place.
    if (onClosed) {
        _afterCloseAction = std::move(onClosed);
        ++_afterCloseRequest;
    }
    // Removing first leaves one subscription when this is called twice during a close.
    Closed.Remove(this, &ContentManagerBase::OnPreviousContentClosed);
    Closed.Add(this, &ContentManagerBase::OnPreviousContentClosed);
    Close();
}

void ContentManagerBase::OnPreviousContentClosed(const std::string&) {
    Closed.Remove(this, &ContentManagerBase::OnPreviousContentClosed);
    Engine::Ref<ContentManagerBase> self = this;
    // The number is taken when Closed arrives: if request 2 comes while the callback for 1 still
    // waits, the numbers differ and the callback does nothing.
    Coroutines::CoroutineController::DoAfterFixedUpdate([self, request = _afterCloseRequest] {
        // A later request took over meanwhile: its own close runs its action.
        if (!self || self->_afterCloseRequest != request) return;
        // Emptied before the call, since the action may itself call CloseAndDo and store the next
        // one.
        auto action = std::move(self->_afterCloseAction);
        self->_afterCloseAction = nullptr;
        if (action) action();
    });
}

void ContentManagerBase::ContentOpened() {
    if (!ActiveView) {
        Log.Error("ActiveView is NULL!");
        return;
    }
    ActiveView->Opened.Remove(this, &ContentManagerBase::ContentOpened);
    const std::string contentType = ActiveContentType();
    Opened.Raise(contentType);
    Log.Info("Content Opened: " + contentType);
}

void ContentManagerBase::ContentClosed(bool) {
    if (!ActiveView) {
        Log.Error("ActiveView is NULL!");
        return;
    }
    // A copy, since the reference would point into ActiveParams, which is released before Closed
    // is raised.
    const std::string contentType = ActiveContentType();
    // An opening that never finished must not report into the next content.
    Unsubscribe(ActiveView.get());
    ActiveParams.reset();
    ActiveView = nullptr;
    // Raised when already idle, so a subscriber can open the next content from here.
    Closed.Raise(contentType);
}

void ContentManagerBase::Unsubscribe(ContentBase* view) {
    view->Opened.Remove(this, &ContentManagerBase::ContentOpened);
    view->Closed.Remove(this, &ContentManagerBase::ContentClosed);
}

const std::string& ContentManagerBase::ActiveContentType() const {
    return ActiveParams ? ActiveParams->ContentType : kNoContent;
}

} // namespace Tovane::Navigation
