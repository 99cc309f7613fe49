/*
 * Closes a run: Open reports it to analytics, asks for an interstitial, fills the texts and starts
 * following whether a rewarded video is watchable. SetAvailability turns that state into the look,
 * the usability and the pulse of the double button. Clicking it swaps the watchable subscription
 * for one to the ad result. A watched video pays the extra coins and leads to the main menu, while
 * another result restores the button. The second-chance outcome is read from ContinuePanelView's
 * static field and reset once reported.
 */
#include "screens/play/GameOverPanelView.h"

#include <string>

#include "core/data/GameConfig.h"
#include "core/data/PlayerData.h"
#include "core/upgrades/NumberExtensions.h"
#include "level/GameController.h"
#include "navigation/Nav.h"
#include "navigation/PanelManager.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"
#include "screens/play/ContinuePanelView.h"
#include "screens/play/RewardedVideo.h"
#include "services/ads/AdController.h"
#include "services/ads/TovAd.h"
#include "services/analytics/AnalyticsController.h"

TOV_COMPONENT(Game::Scripts::GameOverPanelView);
TOV_METHOD(Game::Scripts::GameOverPanelView, OnCollectButtonClicked);
TOV_METHOD(Game::Scripts::GameOverPanelView, OnDoubleCollectButtonClicked);

namespace Game::Scripts {
namespace {

using Tovane::Ads::AdFormat;
using Tovane::Ads::AdUserResult;
using Tovane::Ads::TovAd;

// The pulse shrinks to 0.95 in half a second and grows back in another half, so a full cycle takes
// one second.
constexpr float kPulseScale = 0.95f;
constexpr float kPulseSeconds = 0.5f;

// A player level of 8 after a success gives "LEVEL 7 COMPLETED". A failed run at 42 percent gives
// "%42 COMPLETED", and a missing session counts as 0 percent.
std::string CompletedLine() {
    GameController* game = GameController::Instance();
    SessionController* session = game ? game->SessionController() : nullptr;
    if (session && session->LevelSuccess())
        // The level has been advanced already.
        return "LEVEL " + std::to_string(PlayerData::Instance().PlayerLevel() - 1) + " COMPLETED";
    return "%" + std::to_string(session ? session->GetCompletedDistanceRatio() : 0) + " COMPLETED";
}

} // namespace

void GameOverPanelView::ReportGameEnd() {
    GameController* game = GameController::Instance();
    const SessionController* session = game ? game->SessionController() : nullptr;
    if (!session) return;
    GameEndFacts facts;
    facts.levelSuccess = session->LevelSuccess();
    // Without a current island the two death fields keep their defaults.
    if (const ObstacleIslandBehaviour* island = session->CurrentIsland()) {
        const Engine::Scene* scene = island->gameObject()->scene();
        facts.deathIsland = scene ? scene->name() : std::string();
        facts.deathIslandDifficulty = island->Difficulty();
    }
    facts.secondChance = ContinuePanelView::SecondChanceType;
    AnalyticsController::Instance().ReportGameEnd(facts);
    // The field is static and outlives the run. Left as it is, it would be reported again for a
    // later run that made no offer.
    ContinuePanelView::SecondChanceType = "None";
}

void GameOverPanelView::Open(const Tovane::Navigation::PanelParams& params) {
    ReportGameEnd();
    if (auto* ads = Engine::Scene::FindObjectOfType<Tovane::Ads::AdController>())
        ads->StartAd(AdFormat::Interstitial, "");
    if (_levelCompletedText) _levelCompletedText->SetText(CompletedLine());
    PanelView::Open(params);
    if (_gainedCrystalText)
        _gainedCrystalText->SetText(
            NumberExtensions::GetFormattedValue(PlayerData::Instance().GainedCrystals()));
    TovAd::RewardedVideoWatchableStateChanged.Remove(this, &GameOverPanelView::OnWatchableStateChanged);
    TovAd::RewardedVideoWatchableStateChanged.Add(this, &GameOverPanelView::OnWatchableStateChanged);
    // The starting state is read once here; later ones come through the handler.
    SetAvailability(RewardedVideo::IsWatchable());
}

void GameOverPanelView::SetAvailability(bool isActive) {
    // With no coins gained there is nothing to multiply, so the button stays off even when a video
    // is ready.
    const bool state = isActive && PlayerData::Instance().GainedCrystals() > 0;
    for (const auto& image : _blackenImages)
        if (image) image->gameObject()->SetActive(!state);
    if (_watchAdButton) _watchAdButton->interactable = state;
    AnimateButton(state);
}

// Restarts the pulse from full size if one is already running. Without the stop, a new tween begun
// at scale 0.97 would swing only between 0.97 and 0.95, with the old loop still running beside it.
void GameOverPanelView::AnimateButton(bool state) {
    if (!_watchAdButton) return;
    Engine::Transform* button = _watchAdButton->transform();
    const bool tweening = Engine::Tweens::IsTweening(button);
    const glm::vec3 scale = button->localScale();
    _log.Debug("RW: " + std::string(RewardedVideo::IsWatchable() ? "True" : "False") +
                   " Is Tweening: " + (tweening ? "True" : "False") +
                   " State: " + (state ? "True" : "False") + " Scale: (" + std::to_string(scale.x) + ", " +
                   std::to_string(scale.y) + ", " + std::to_string(scale.z) + ")",
               "AnimationState");
    if (tweening || !state) StopButtonAnimation();
    // Minus one loops without end, so the pulse lasts until StopButtonAnimation kills it.
    if (state)
        Engine::Tweens::Scale(button, kPulseScale, kPulseSeconds)
            .SetEase(Engine::Ease::InOutQuad)
            .SetLoops(-1, Engine::LoopType::Yoyo);
}

void GameOverPanelView::StopButtonAnimation() {
    if (!_watchAdButton) return;
    // The tween goes first, or its next step would overwrite the restored scale.
    Engine::Tweens::Kill(_watchAdButton->transform());
    _watchAdButton->transform()->SetLocalScale(glm::vec3(1.0f));
}

void GameOverPanelView::OnWatchableStateChanged(bool watchable) {
    SetAvailability(watchable);
}

void GameOverPanelView::OnCollectButtonClicked() {
    ToMainMenu();
}

void GameOverPanelView::OnDoubleCollectButtonClicked() {
    // A watchable change during the video must not enable the button again, so that subscription
    // goes before the button is switched off. The result handler is added before Start so that an
    // immediate result is not missed.
    TovAd::RewardedVideoWatchableStateChanged.Remove(this, &GameOverPanelView::OnWatchableStateChanged);
    SetAvailability(false);
    TovAd::AdFinished.Remove(this, &GameOverPanelView::OnAdFinished);
    TovAd::AdFinished.Add(this, &GameOverPanelView::OnAdFinished);
    RewardedVideo::Start(Tovane::Ads::RewardedVideoSource::DoubleReward);
}

void GameOverPanelView::OnAdFinished(AdFormat format, AdUserResult result) {
    // Open asks for an interstitial too, so a result of another format is ignored and the handler
    // stays for the video.
    if (format != AdFormat::RewardedVideo) return;
    TovAd::AdFinished.Remove(this, &GameOverPanelView::OnAdFinished);
    if (result == AdUserResult::Watched) {
        PlayerData& data = PlayerData::Instance();
        // The run's coins are in the balance already, so only the rest is added. With 140 coins,
        // 40 of them gained, and a multiplier of 3, this adds 40 * 2 = 80 and gives 220.
        data.SetPlayerCoin(data.PlayerCoin() +
                           data.GainedCrystals() * (GameConfig::Instance().RewardMultiplier.Value - 1));
        ToMainMenu();
        return;
    }
    // The click removed this handler, so a plain Add leaves just one.
    TovAd::RewardedVideoWatchableStateChanged.Add(this, &GameOverPanelView::OnWatchableStateChanged);
    SetAvailability(RewardedVideo::IsWatchable());
}

// Used by both collect paths. Without a panel manager nothing happens.
void GameOverPanelView::ToMainMenu() {
    if (auto* panels = Tovane::Navigation::Nav::Panel())
        panels->ChangePanel("MainMenuPanel", Tovane::Navigation::PanelTransitionType::None);
}

void GameOverPanelView::Close() {
    TovAd::RewardedVideoWatchableStateChanged.Remove(this, &GameOverPanelView::OnWatchableStateChanged);
    // A video asked for here that ends after the panel closed (collected meanwhile) belongs to no
    // run any more: it would pay this run's coins again and leave a later run under the main menu.
    TovAd::AdFinished.Remove(this, &GameOverPanelView::OnAdFinished);
    PanelView::Close();
    ContentBase::OnClosed();
    // Comes after the unsubscribing, so no state change can start the endless pulse again.
    StopButtonAnimation();
}

// Both events hold handlers bound to this, which must not outlive the panel.
void GameOverPanelView::OnDestroy() {
    TovAd::RewardedVideoWatchableStateChanged.Remove(this, &GameOverPanelView::OnWatchableStateChanged);
    TovAd::AdFinished.Remove(this, &GameOverPanelView::OnAdFinished);
}

} // namespace Game::Scripts
