/*
 * Gives navigation content its life cycle: Open stores the parameters, activates the object and
 * raises Opening, while Close just deactivates it. Neither calls OnOpened or OnClosed, which
 * report the finished step separately.
 */
#include "navigation/ContentBase.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Navigation::ContentBase);

namespace Tovane::Navigation {

// Replaces the callbacks of an earlier opening, so reused content reports to its latest opener.
void ContentBase::Initialize(const ContentParams& params) {
    OpenCallback = params.OpenCallback;
    CloseCallback = params.CloseCallback;
    ContentType = params.ContentType;
}

void ContentBase::Open(const ContentParams& params) {
    Initialize(params);
    gameObject()->SetActive(true);
    OnOpening();
}

void ContentBase::Close() {
    gameObject()->SetActive(false);
}

void ContentBase::OnOpening() {
    Opening.Raise();
}

// Event listeners run before the opener's callback, as in OnClosed.
void ContentBase::OnOpened() {
    Opened.Raise();
    if (OpenCallback) OpenCallback();
}

void ContentBase::OnClosed() {
    Closed.Raise(IsSuccess);
    if (CloseCallback) CloseCallback(IsSuccess);
}

} // namespace Tovane::Navigation
