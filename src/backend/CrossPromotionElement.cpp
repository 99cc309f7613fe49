/*
 * Shows a promotion video in a container that stays hidden until the video can play. A promotion
 * from the module goes to PreparePromo, then OnVideoPrepared waits for the element to be active in
 * the scene, and DisplayPromo shows the container, starts playback and reports to the module.
 * Steps that wait on the module or on a condition hold an Engine::Ref and test it, because the
 * element may be destroyed in the meantime.
 */
#include "backend/CrossPromotionElement.h"

#include "backend/TovGm.h"
#include "backend/TovGmCrossPromotion.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"

TOV_COMPONENT(Tovane::GameMaster::CrossPromotionElement);
TOV_METHOD(Tovane::GameMaster::CrossPromotionElement, RedirectToAppStorePage);

namespace Tovane::GameMaster {

using Coroutines::CoroutineController;

bool CrossPromotionElement::PanelActive() const {
    return _container && _container->activeInHierarchy();
}

void CrossPromotionElement::Awake() {
    if (TovGmCrossPromotion* module = TovGm::CrossPromotion()) module->InitializeCrossPromotionElement(this);
    ContainerState(false);
    TovGmCrossPromotion::DoAfterInitialized([self = Engine::Ref<CrossPromotionElement>(this)] {
        if (CrossPromotionElement* element = self.get()) element->OnModuleInitialized();
    });
}

// A promotion that is ready already is taken directly, since its event may have been raised before
// this element subscribed; later ones arrive through the event.
void CrossPromotionElement::OnModuleInitialized() {
    TovGmCrossPromotion* module = TovGm::CrossPromotion();
    if (module && module->CrossPromotionInfoReady()) PreparePromo(module->CurrentCrossPromotion());
    TovGmCrossPromotion::CrossPromotionIsReady.Add(this, &CrossPromotionElement::OnCrossPromotionIsReady);
    TovGmCrossPromotion::AppRedirectEvent.Add(this, &CrossPromotionElement::OnAppRedirect);
    _subscribed = true;
}

void CrossPromotionElement::OnDestroy() {
    // The element can be destroyed before the module is initialized, and then it has no
    // subscriptions to remove.
    if (!_subscribed) return;
    TovGmCrossPromotion::CrossPromotionIsReady.Remove(this, &CrossPromotionElement::OnCrossPromotionIsReady);
    TovGmCrossPromotion::AppRedirectEvent.Remove(this, &CrossPromotionElement::OnAppRedirect);
}

void CrossPromotionElement::OnCrossPromotionIsReady(const CrossPromotionData& data) {
    // A promotion on screen is never replaced while it is visible.
    Engine::Ref<CrossPromotionElement> self(this);
    // The condition also holds once the element is gone, so the wait ends instead of running on.
    // The promotion is captured by copy, as the reference may not last that long.
    CoroutineController::DoAfterCondition([self] { return !self || !self->PanelActive(); },
                                          [self, data] {
                                              CrossPromotionElement* element = self.get();
                                              if (!element || !element->_crossPromotionVideoElement) return;
                                              element->Log.Info(
                                                  "Cross Promotion data is ready, begin prepare");
                                              element->PreparePromo(data);
                                          });
}

void CrossPromotionElement::PreparePromo(const CrossPromotionData& data) {
    ContainerState(false);
    // Kept because the impression report and the store redirect need it long after this call.
    _currentPromotion = data;
    if (_gameNameText) _gameNameText->SetText(data.GameName);
    _videoReady = false;
    if (_crossPromotionVideoElement)
        _crossPromotionVideoElement->Prepare(data.CachedVideoLocalPath, [this] { OnVideoPrepared(); });
    Log.Info("Started preparing promotion video: " + data.CachedVideoLocalPath);
}

void CrossPromotionElement::OnVideoPrepared() {
    Log.Info("Video prepared, waiting for cross promotion element to be active in the scene...");
    _videoReady = true;
    // Playback waits for DisplayPromo, so the video does not run while its container is hidden.
    _crossPromotionVideoElement->Stop();
    Engine::Ref<CrossPromotionElement> self(this);
    // Tests the element's own object, not the container: PreparePromo has switched the container
    // off, and it comes back on in DisplayPromo, so waiting for it here would never end.
    CoroutineController::DoAfterCondition([self] { return !self || self->gameObject()->activeInHierarchy(); },
                                          [self] {
                                              if (CrossPromotionElement* element = self.get())
                                                  element->DisplayPromo();
                                          });
}

// The impression is reported here and not during preparation, so a promotion that was prepared but
// not displayed is not counted. Without a module the video still plays, unreported.
void CrossPromotionElement::DisplayPromo() {
    Log.Info("Display cross promotion");
    ContainerState(true);
    if (_crossPromotionVideoElement) _crossPromotionVideoElement->Play();
    if (TovGmCrossPromotion* module = TovGm::CrossPromotion()) {
        module->TrackImpression(_currentPromotion);
        module->NotifyPromotionShown(_currentPromotion);
    }
}

// Further presses are ignored while a redirect is under way.
void CrossPromotionElement::RedirectToAppStorePage() {
    if (_redirecting) return;
    if (TovGmCrossPromotion* module = TovGm::CrossPromotion()) module->RedirectToAppPage(_currentPromotion);
}

// False marks a redirect as running and locks the play buttons; true, when the result has arrived,
// unlocks them.
void CrossPromotionElement::OnAppRedirect(bool adjustResultArrived) {
    _redirecting = !adjustResultArrived;
    for (const Engine::Ref<Engine::Button>& button : _playButtons) {
        if (!button) continue;
        button->interactable = adjustResultArrived;
        button->SetEnabled(adjustResultArrived);
    }
}

// Switches the mask, background and container together, skipping parts that are not assigned.
// Despite its name, IsCrossPromotionVisible is given the new state here, so the module hears of
// each change.
void CrossPromotionElement::ContainerState(bool active) {
    Log.Info(std::string("Change container state to active: ") + (active ? "True" : "False"));
    if (_maskImage) _maskImage->SetEnabled(active);
    if (_maskButton) _maskButton->interactable = active;
    if (_panelBackground) _panelBackground->SetEnabled(active);
    if (_container) _container->SetActive(active);
    TovGmCrossPromotion::IsCrossPromotionVisible(active);
}

} // namespace Tovane::GameMaster
