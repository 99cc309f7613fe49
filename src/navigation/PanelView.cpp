/*
 * Plays a panel's way in and out and reports when it is done. OpenPanel and ClosePanel each build
 * the transition as a subscriber of an event and raise it; the subscriber leads to PanelOpened or
 * PanelClosed, which clears the event again. Fades act on the manager's cover, reached through the
 * parameters: FadeOut brings the cover up to opaque, FadeIn makes it transparent and switches it
 * off. Slides move the panel itself, and _slidOut remembers that it was sent off its place.
 */
#include "navigation/PanelView.h"

#include "navigation/Nav.h"
#include "navigation/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

TOV_ENUM(Tovane::Navigation::PanelTransitionType, {"None", Tovane::Navigation::PanelTransitionType::None},
         {"Slide", Tovane::Navigation::PanelTransitionType::Slide},
         {"Crossfade", Tovane::Navigation::PanelTransitionType::Crossfade});
TOV_COMPONENT(Tovane::Navigation::PanelView);

namespace Tovane::Navigation {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kSlideSeconds = 0.7f;
constexpr float kSlideHeight = 1200.0f;

void SetAlpha(Engine::Image& image, float alpha) {
    Engine::Color color = image.color();
    color.a = alpha;
    image.SetColor(color);
}

// A UI element sits where its RectTransform puts it (the transform's position is not drawn), so the
// slide moves the anchored y.
Engine::Tween SlideTo(Engine::RectTransform& rect, float y) {
    Engine::Ref<Engine::RectTransform> ref = &rect;
    return Engine::Tweens::Value([ref] { return ref->anchoredPosition.y; },
                                 [ref](float value) { ref->anchoredPosition.y = value; }, y, kSlideSeconds)
        .SetTarget(&rect)
        .SetEase(Engine::Ease::OutExpo)
        .SetUpdate(true);
}
} // namespace

void PanelView::Open(const PanelParams& params) {
    ContentBase::Open(params);
}

void PanelView::OpenPanel(std::shared_ptr<PanelParams> params) {
    _params = std::move(params);
    // A slide-out still running from this panel's last closing must not pull it away again, and a
    // panel that slid out comes back to its place for an opening that does not slide it in.
    StopSlide();
    if (_slidOut && _params->TransitionType != PanelTransitionType::Slide) PlaceAt(0.0f);
    Open(*_params);
    BuildOpeningTransition(_params->TransitionType);
    // With None the panel is open when this returns; otherwise PanelOpened follows from a tween,
    // or at once if the cover or the RectTransform it needs is missing.
    _openingTransition.Raise();
}

void PanelView::ClosePanel() {
    // The event is filled from the first ClosePanel until PanelClosed, so a second request during
    // the transition changes nothing.
    if (_closingTransition.HasSubscribers()) return;
    // A change asked while this panel still comes in: its opening never completes.
    _openingTransition.Clear();
    StopSlide();
    BuildClosingTransition(_params ? _params->TransitionType : PanelTransitionType::None, NextTransitionType);
    _closingTransition.Raise();
}

void PanelView::ChangeTransition(PanelTransitionType transitionType) {
    if (_params) _params->TransitionType = transitionType;
}

void PanelView::BuildOpeningTransition(PanelTransitionType type) {
    _openingTransition.Add([this, type] {
        switch (type) {
        case PanelTransitionType::Slide:
            ReleaseCover();
            SlideIn([this] { PanelOpened(); });
            break;
        case PanelTransitionType::Crossfade:
            // An outgoing panel leaves the cover active ahead of a crossfade, so only uncovering
            // remains. With the cover down, this panel covers the screen and uncovers it itself.
            if (Cover() && Cover()->gameObject()->activeSelf())
                FadeIn([this] { PanelOpened(); });
            else
                FadeOut([this] { FadeIn([this] { PanelOpened(); }); });
            break;
        default:
            Log.Debug("None Transition");
            ReleaseCover();
            // PanelOpened does this only after OnOpened; done here, popups are already allowed
            // when Opened is raised.
            AllowPopups();
            PanelOpened();
        }
    });
}

void PanelView::BuildClosingTransition(PanelTransitionType type, PanelTransitionType next) {
    _closingTransition.Add([this, type, next] {
        // The incoming type is tested first: a Slide panel followed by a Crossfade does not slide
        // but fades the cover up and leaves it there for the incoming panel.
        if (next == PanelTransitionType::Crossfade) {
            FadeOut([this] { PanelClosed(); });
        } else if (type == PanelTransitionType::Slide) {
            SlideOut([this] { PanelClosed(); });
        } else if (type == PanelTransitionType::Crossfade) {
            FadeOut([this] {
                PanelClosed();
                // The incoming panel is not a crossfade, so the cover is taken down here.
                FadeIn({});
            });
        } else {
            Log.Debug("None Transition");
            PanelClosed();
        }
    });
}

void PanelView::PanelOpened() {
    OnOpened();
    AllowPopups();
    _openingTransition.Clear();
    Log.Debug("Cleanup OpeningTransition");
}

void PanelView::PanelClosed() {
    Close();
    Log.Debug("Cleanup ClosingTransition");
    _closingTransition.Clear();
}

void PanelView::ReleaseCover() {
    // A cover left up for a crossfade opening that a later change replaced would hide this panel and
    // take its clicks for good; one that is fading already is left to its fade.
    Engine::Image* cover = Cover();
    if (cover && cover->gameObject()->activeSelf() && !Engine::Tweens::IsTweening(cover)) FadeIn({});
}

void PanelView::AllowPopups() {
    if (auto* popups = Nav::Popup()) popups->ShouldOpenPopup = true;
}

Engine::Image* PanelView::Cover() const {
    return _params ? _params->TransitionImage.get() : nullptr;
}

void PanelView::FadeIn(Callback callback) {
    Log.Debug("Fade In Transition");
    Engine::Image* cover = Cover();
    // Without a cover the callback runs at once, so the panel still opens or closes.
    if (!cover) {
        if (callback) callback();
        return;
    }
    // Both fades target the cover; one left running would write the same alpha as the new one.
    Engine::Tweens::Kill(cover);
    Engine::Ref<Engine::Image> ref = cover;
    Engine::Tweens::Value([ref] { return ref->color().a; }, [ref](float a) { SetAlpha(*ref, a); }, 0.0f,
                          kFadeSeconds)
        .SetTarget(cover)
        .SetEase(Engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([ref, callback = std::move(callback)] {
            // Switched off before the callback, because an active cover is how a crossfade opening
            // recognises one left for it.
            ref->gameObject()->SetActive(false);
            if (callback) callback();
        });
}

void PanelView::FadeOut(Callback callback) {
    Log.Debug("Fade Out Transition");
    Engine::Image* cover = Cover();
    if (!cover) {
        if (callback) callback();
        return;
    }
    Engine::Tweens::Kill(cover);
    // A cover that was partly up starts again from clear, so the fade runs the whole way from 0 to
    // 1.
    SetAlpha(*cover, 0.0f);
    cover->gameObject()->SetActive(true);
    Engine::Ref<Engine::Image> ref = cover;
    Engine::Tweens::Value([ref] { return ref->color().a; }, [ref](float a) { SetAlpha(*ref, a); }, 1.0f,
                          kFadeSeconds)
        .SetTarget(cover)
        .SetEase(Engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(std::move(callback));
}

void PanelView::StopSlide() {
    if (auto* rect = GetComponent<Engine::RectTransform>()) Engine::Tweens::Kill(rect);
}

void PanelView::PlaceAt(float y) {
    if (auto* rect = GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0.0f, y};
    _slidOut = false;
}

void PanelView::SlideIn(Callback callback) {
    Log.Debug("Slide In Transition");
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) {
        callback();
        return;
    }
    // The panel starts at 1200 and runs to 0. The callback hangs on the start of the tween, so the
    // panel counts as opened while it is still moving.
    PlaceAt(kSlideHeight);
    SlideTo(*rect, 0.0f).OnStart(std::move(callback));
}

void PanelView::SlideOut(Callback callback) {
    Log.Debug("Slide Out Transition");
    auto* rect = GetComponent<Engine::RectTransform>();
    Engine::Ref<PanelView> self = this;
    auto onStart = [self, callback = std::move(callback)] {
        callback();
        if (self) self->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    };
    if (!rect) {
        onStart();
        return;
    }
    // Set before the slide begins, so a reopening partway through finds the panel marked and puts
    // it back at 0.
    _slidOut = true;
    // PanelClosed runs as the slide starts, so the next panel does not wait out the 0.7 seconds.
    SlideTo(*rect, kSlideHeight).OnStart(std::move(onStart));
}

} // namespace Tovane::Navigation
