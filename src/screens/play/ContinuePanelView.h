#pragma once
#include <string>

#include "core/session/PresentationEvents.h"
#include "navigation/PanelView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runtime/logging/TovLog.h"
#include "services/ads/AdTypes.h"

namespace Game::Scripts {

/// The offer after the first death of a run ("ContinuePanel"): how far the player got, a countdown
/// ring around a continue button that plays a rewarded video, and "No Thanks". The countdown stands
/// still while no video can be shown; once it runs out the button is covered and only declining
/// is left.
class ContinuePanelView : public Tovane::Navigation::PanelView {
public:
    static constexpr int Counts = 10;

    /// The panel has closed; true when the player continues. The session listens to the same event.
    static inline Engine::Event<bool>& ContinuePanelClosed = PresentationEvents::ContinuePanelClosed;
    /// How the last offer ended: "None", "No", "Not Available", "Cancel" or "Watched".
    static inline std::string SecondChanceType = "None";

    using PanelView::Open;
    void Open(const Tovane::Navigation::PanelParams& params) override;
    void OnOpened() override;
    void Close() override;
    void OnDestroy() override;

    void NoThanksButtonClicked();
    void OnAdContinueButtonClicked();

    int CountTimer() const { return _countTimer; }
    bool CanCount() const { return _canCount; }

    template <class V> void Fields(V& v) {
        PanelView::Fields(v);
        v("_completedDistanceRatio", _completedDistanceRatio);
        v("_continueWithAdButton", _continueWithAdButton);
        v("_countDownFillImage", _countDownFillImage);
        v("_adButtonBlacken", _adButtonBlacken);
    }

    Tovane::Logging::TovLog Log{"ContinuePanelView", Tovane::Logging::DebugLevels::Debug};

private:
    static Engine::Routine CountDown(Engine::Ref<ContinuePanelView> self);
    void SetAvailability(bool isActive);
    void OnWatchableStateChanged(bool watchable);
    void OnAdFinished(Tovane::Ads::AdFormat format, Tovane::Ads::AdUserResult result);
    void ListenToWatchableState();
    void StopListening();

    Engine::Ref<Engine::Text> _completedDistanceRatio;
    Engine::Ref<Engine::Button> _continueWithAdButton;
    Engine::Ref<Engine::Image> _countDownFillImage;
    Engine::Ref<Engine::GameObject> _adButtonBlacken;
    std::string _countDownKey = "countDown";
    bool _canCount = false;
    int _countTimer = Counts;
    bool _shouldContinue = false;
    bool _blockedByRateUs = false;
};

} // namespace Game::Scripts
