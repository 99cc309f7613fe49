#pragma once
#include <vector>

#include "backend/CrossPromotionData.h"
#include "backend/CrossPromotionVideoElement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// The promotion's panel: plays the cached video in a loop with the game's name; a play button
/// reports the click and opens the promoted game's store page. A new promotion waits until the
/// panel is hidden; a prepared one is shown once the panel's own object is active.
class CrossPromotionElement final : public Engine::Behaviour {
public:
    Logging::TovLog Log{"CrossPromotionElement", Logging::DebugLevels::Info};

    Engine::Ref<CrossPromotionVideoElement> _crossPromotionVideoElement;
    Engine::Ref<Engine::Image> _maskImage;
    Engine::Ref<Engine::Button> _maskButton;
    Engine::Ref<Engine::Image> _panelBackground;
    Engine::Ref<Engine::GameObject> _container;
    std::vector<Engine::Ref<Engine::Button>> _playButtons;
    Engine::Ref<Engine::Text> _gameNameText;

    template <class V> void Fields(V& v) {
        v("_crossPromotionVideoElement", _crossPromotionVideoElement);
        v("_maskImage", _maskImage);
        v("_maskButton", _maskButton);
        v("_panelBackground", _panelBackground);
        v("_container", _container);
        v("_playButtons", _playButtons);
        v("_gameNameText", _gameNameText);
    }

    /// Whether the container is active in the scene.
    bool PanelActive() const;
    const CrossPromotionData& CurrentPromotion() const { return _currentPromotion; }

    void Awake() override;
    void OnDestroy() override;

    /// The play buttons' click: ignored while a redirect runs.
    void RedirectToAppStorePage();
    /// Hides the panel and loads the promotion's video; shown once ready and on screen.
    void PreparePromo(const CrossPromotionData& data);
    /// Shows the panel, plays the video, tracks the impression and asks for the next promotion.
    void DisplayPromo();
    /// Shows or hides the panel with its mask and background.
    void ContainerState(bool active);

private:
    void OnModuleInitialized();
    void OnCrossPromotionIsReady(const CrossPromotionData& data);
    void OnAppRedirect(bool adjustResultArrived);
    void OnVideoPrepared();

    CrossPromotionData _currentPromotion;
    bool _redirecting = false;
    bool _videoReady = false;
    bool _subscribed = false;
};

} // namespace Tovane::GameMaster
