#pragma once
#include <vector>

#include "navigation/PanelView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runtime/logging/TovLog.h"
#include "services/ads/AdTypes.h"

namespace Game::Scripts {

/// The end of every run ("GameOverPanel"): the level or progress line, the coins of the run,
/// "COLLECT" back to the main menu and a pulsing "x2" that pays the run's coins again (times the
/// reward multiplier less one) after a watched rewarded video. Coins were paid during the run.
class GameOverPanelView : public Tovane::Navigation::PanelView {
public:
    using PanelView::Open;
    void Open(const Tovane::Navigation::PanelParams& params) override;
    void Close() override;
    void OnDestroy() override;

    void OnCollectButtonClicked();
    void OnDoubleCollectButtonClicked();

    template <class V> void Fields(V& v) {
        PanelView::Fields(v);
        v("_levelCompletedText", _levelCompletedText);
        v("_gainedCrystalText", _gainedCrystalText);
        v("_watchAdButton", _watchAdButton);
        v("_blackenImages", _blackenImages);
    }

private:
    /// The analytics "GameEnd" of the run, as the panel starts opening; the second chance is reset.
    static void ReportGameEnd();
    void SetAvailability(bool isActive);
    void AnimateButton(bool state);
    void OnWatchableStateChanged(bool watchable);
    void OnAdFinished(Tovane::Ads::AdFormat format, Tovane::Ads::AdUserResult result);
    void StopButtonAnimation();
    static void ToMainMenu();

    Engine::Ref<Engine::Text> _levelCompletedText;
    Engine::Ref<Engine::Text> _gainedCrystalText;
    Engine::Ref<Engine::Button> _watchAdButton;
    std::vector<Engine::Ref<Engine::Image>> _blackenImages;
    Tovane::Logging::TovLog _log{"PanelView", Tovane::Logging::DebugLevels::Info};
};

} // namespace Game::Scripts
