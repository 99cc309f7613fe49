/*
 * Runs the offer to continue after a death. A countdown coroutine and the ad events meet in
 * SetAvailability, which sets the button and the _canCount flag that lets the count go on. Open
 * resets the state and starts the coroutine, and OnOpened subscribes to the watchable state. A
 * click swaps that subscription for one to the ad result, which either closes the panel or resumes
 * the offer. Close raises ContinuePanelClosed with _shouldContinue, so that flag has to be set
 * before closing.
 */
#include "screens/play/ContinuePanelView.h"

#include "core/data/TovPlayerData.h"
#include "level/GameController.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflect.h"
#include "runtime/coroutines/CoroutineController.h"
#include "screens/play/RewardedVideo.h"
#include "services/ads/TovAd.h"
#include "services/rating/RateUsController.h"

TOV_COMPONENT(Game::Scripts::ContinuePanelView);
TOV_METHOD(Game::Scripts::ContinuePanelView, NoThanksButtonClicked);
TOV_METHOD(Game::Scripts::ContinuePanelView, OnAdContinueButtonClicked);

namespace Game::Scripts {
namespace {

using Tovane::Ads::AdFormat;
using Tovane::Ads::AdUserResult;
using Tovane::Ads::TovAd;
using Tovane::Coroutines::CoroutineController;

const Engine::ResetAfterEachEngine resetSecondChance([] { ContinuePanelView::SecondChanceType = "None"; });

// Null without a game controller. Callers then show 0 percent and treat the run as one that cannot
// continue.
SessionController* Session() {
    GameController* game = GameController::Instance();
    return game ? game->SessionController() : nullptr;
}

} // namespace

void ContinuePanelView::Open(const Tovane::Navigation::PanelParams& params) {
    PanelView::Open(params);
    // With equal counts CountDown returns at once, so the timer stays at Counts and the ring stays
    // full. Close clears the flag again.
    if (Tovane::Data::TovPlayerData::TotalInterstitialCount() ==
        Tovane::Services::RateUsController::Instance().RateUsTotalPlayCount.Value)
        _blockedByRateUs = true;
    // CountDown reads the timer and _canCount, so both are set before it starts. _shouldContinue
    // is cleared so that an earlier acceptance cannot leak into the next Close.
    _countTimer = Counts;
    if (_countDownFillImage) _countDownFillImage->fillAmount = 1;
    _shouldContinue = false;
    _canCount = true;
    CoroutineController::StartCoroutine(CountDown(this), std::string_view(_countDownKey), true);
    SessionController* session = Session();
    const int percent = session ? session->GetCompletedDistanceRatio() : 0;
    if (_completedDistanceRatio)
        _completedDistanceRatio->SetText("%" + std::to_string(percent) + " COMPLETED");
}

void ContinuePanelView::OnOpened() {
    SessionController* session = Session();
    if (session && session->CanContinue()) {
        ListenToWatchableState();
        SetAvailability(RewardedVideo::IsWatchable());
    } else if (_continueWithAdButton) {
        _continueWithAdButton->gameObject()->SetActive(false);
    }
    PanelView::OnOpened();
}

// The panel may be destroyed while the coroutine is suspended, so self is tested again after each
// resume before any member is touched.
Engine::Routine ContinuePanelView::CountDown(Engine::Ref<ContinuePanelView> self) {
    if (!self || self->_blockedByRateUs) co_return;
    float counter = 0;
    while (self && self->_countTimer > 0) {
        // While _canCount is false the loop keeps yielding but adds nothing, so the count resumes
        // where it stopped.
        if (self->_canCount) {
            // One fixed step per rendered frame, as authored: a count lasts 1 / fixed step frames.
            counter += Engine::Time::fixedDeltaTime;
            // A count adds up to 1, so it takes about 0.1 off the ring, and ten counts empty it.
            // With a step of 0.02 a count lasts about 50 frames.
            if (self->_countDownFillImage)
                self->_countDownFillImage->fillAmount -= 0.1f * Engine::Time::fixedDeltaTime;
            if (counter >= 1) {
                --self->_countTimer;
                counter = 0;
            }
        }
        if (self->_countTimer > 0) co_yield nullptr;
    }
    if (!self) co_return;
    // The timer is 0 by now, so SetAvailability would keep the button off even if a video became
    // watchable later.
    self->SetAvailability(false);
    TovAd::RewardedVideoWatchableStateChanged.Remove(self.get(), &ContinuePanelView::OnWatchableStateChanged);
}

// A ready video is not enough: isActive true with a timer of 0 still gives false.
void ContinuePanelView::SetAvailability(bool isActive) {
    const bool flag = isActive && _countTimer > 0;
    _canCount = flag;
    if (_adButtonBlacken) _adButtonBlacken->SetActive(!flag);
    if (_continueWithAdButton) _continueWithAdButton->interactable = flag;
}

void ContinuePanelView::OnWatchableStateChanged(bool watchable) {
    SetAvailability(watchable);
}

// Runs on opening and again after a failed video. Removing first keeps it to one subscription.
void ContinuePanelView::ListenToWatchableState() {
    TovAd::RewardedVideoWatchableStateChanged.Remove(this, &ContinuePanelView::OnWatchableStateChanged);
    TovAd::RewardedVideoWatchableStateChanged.Add(this, &ContinuePanelView::OnWatchableStateChanged);
}

void ContinuePanelView::NoThanksButtonClicked() {
    // Set before the panel changes, because GameOverPanelView reads it for its report while
    // opening.
    SecondChanceType = "No";
    if (auto* panels = Tovane::Navigation::Nav::Panel())
        panels->ChangePanel("GameOverPanel", Tovane::Navigation::PanelTransitionType::None);
}

void ContinuePanelView::OnAdContinueButtonClicked() {
    // Unsubscribing first keeps a state change during the video from enabling the button or
    // restarting the count. The result handler is in place before Start, so even an immediate
    // result is caught.
    TovAd::RewardedVideoWatchableStateChanged.Remove(this, &ContinuePanelView::OnWatchableStateChanged);
    SetAvailability(false);
    TovAd::AdFinished.Remove(this, &ContinuePanelView::OnAdFinished);
    TovAd::AdFinished.Add(this, &ContinuePanelView::OnAdFinished);
    RewardedVideo::Start(Tovane::Ads::RewardedVideoSource::Continue);
}

void ContinuePanelView::OnAdFinished(AdFormat format, AdUserResult result) {
    // Results of other formats leave the handler subscribed, still waiting for the video.
    if (format != AdFormat::RewardedVideo) return;
    TovAd::AdFinished.Remove(this, &ContinuePanelView::OnAdFinished);
    Log.Debug("On Ad Finished: " + std::string(Tovane::Ads::ToString(result)));
    if (result == AdUserResult::Watched) {
        SecondChanceType = "Watched";
        // Has to precede panels->Close(), since closing passes this value to the listeners.
        _shouldContinue = true;
        if (auto* panels = Tovane::Navigation::Nav::Panel()) panels->Close();
        return;
    }
    if (result == AdUserResult::NotAvailable) SecondChanceType = "Not Available";
    if (result == AdUserResult::Aborted) SecondChanceType = "Cancel";
    // Without a watched video the offer goes on with the counts that were left.
    ListenToWatchableState();
    SetAvailability(RewardedVideo::IsWatchable());
}

void ContinuePanelView::Close() {
    _blockedByRateUs = false;
    // A video asked for here whose result comes after the panel closed (declined meanwhile) belongs to
    // no continue any more: it would close whichever panel is on screen then, the game-over panel
    // leaving none at all.
    StopListening();
    PanelView::Close();
    CoroutineController::StopCoroutine(std::string_view(_countDownKey));
    ContentBase::OnClosed();
    // Raised last, after the countdown is stopped. Declining arrives here with false.
    ContinuePanelClosed.Raise(_shouldContinue);
}

void ContinuePanelView::OnDestroy() {
    StopListening();
}

// The handlers are bound to this, so both closing and destruction have to drop them.
void ContinuePanelView::StopListening() {
    TovAd::RewardedVideoWatchableStateChanged.Remove(this, &ContinuePanelView::OnWatchableStateChanged);
    TovAd::AdFinished.Remove(this, &ContinuePanelView::OnAdFinished);
}

} // namespace Game::Scripts
