/*
 * Scales a popup in and out and keeps its close button out of use meanwhile. OpenPopup leads to
 * FinishOpening, called by the tween or by a custom animation. Close ends in the base Close
 * followed by OnClosed, an ending that ClosePopupNow reaches without a tween.
 */
#include "navigation/PopupView.h"

#include "navigation/Nav.h"
#include "navigation/PopupManager.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Tovane::Navigation::PopupView);

namespace Tovane::Navigation {

namespace {
constexpr float kHiddenScale = 0.3f;
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
} // namespace

bool PopupView::OpenPopup(std::shared_ptr<PopupParams> params) {
    Open(*params);
    SetCloseButtonVisibility(false);
    std::function<void()> done = [self = Engine::Ref<PopupView>(this)] {
        if (self) self->FinishOpening();
    };
    // The custom animation must call done, or OnOpened doesn't run and the close button stays
    // hidden.
    if (params->CustomOpeningAnimation) {
        params->CustomOpeningAnimation(gameObject(), std::move(done));
        return true;
    }
    // Set before the tween starts, so the popup grows from 0.3 to full size.
    transform()->SetLocalScale(glm::vec3(kHiddenScale));
    Engine::Tweens::Scale(transform(), 1.0f, kOpenSeconds)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete(std::move(done));
    return true;
}

void PopupView::FinishOpening() {
    OnOpened();
    SetCloseButtonVisibility(true);
}

void PopupView::Open(const PopupParams& params) {
    ContentBase::Open(params);
}

void PopupView::Close() {
    SetCloseButtonVisibility(false);
    // A close during the opening animation: the opening never reports.
    Engine::Tweens::Kill(transform());
    Engine::Ref<PopupView> self = this;
    Engine::Tweens::Scale(transform(), kHiddenScale, kCloseSeconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([self] {
            if (!self) return;
            // Named with its class because a plain virtual Close would start the closing animation
            // again.
            self->ContentBase::Close();
            self->OnClosed();
        });
}

void PopupView::ClosePopup() {
    Close();
}

void PopupView::ClosePopupNow() {
    SetCloseButtonVisibility(false);
    Engine::Tweens::Kill(transform());
    ContentBase::Close();
    OnClosed();
}

void PopupView::CloseButtonClicked() {
    if (!CloseButton || !CloseButton->gameObject()->activeSelf()) return;
    if (auto* popups = Nav::Popup()) popups->Close();
}

void PopupView::SetCloseButtonVisibility(bool willBeOpened) {
    if (!CloseButton) return;
    // Removed first, so that repeated calls leave one listener and a click is handled once.
    CloseButton->onClick.RemoveListener(this, &PopupView::CloseButtonClicked);
    if (willBeOpened) CloseButton->onClick.AddListener(this, &PopupView::CloseButtonClicked);
    CloseButton->gameObject()->SetActive(willBeOpened);
}

} // namespace Tovane::Navigation
