#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "level/LevelGenerationController.h"
#include "navigation/PanelManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// The backdrop behind menus and result panels: a frozen, blurred picture of the level (BlurImage)
/// and a black cover for fades (BlackenImage, drawn over it). While the frozen picture covers the
/// screen the main camera draws nothing. Fades run on scaled time.
class BlurBehaviour : public Engine::Behaviour {
public:
    static constexpr const char* MainMenuPanel = "MainMenuPanel";
    static constexpr const char* GameOverPanel = "GameOverPanel";
    static constexpr const char* ContinuePanel = "ContinuePanel";

    /// The screen is fully black and the frozen picture is about to be shown.
    static inline Engine::Event<> PostFadeToBlack;
    /// The frozen picture is fully shown and the camera has stopped drawing.
    static inline Engine::Event<> PrepareBlurCompleted;

    Engine::Ref<Engine::RawImage> BlurImage;
    Engine::Ref<Engine::Image> BlackenImage;

    /// Fades the frozen picture out over animationTime seconds, then runs action (if any).
    void HideBlur(float animationTime, std::function<void()> action = {});
    /// Fades the black cover in over animationTime seconds.
    void OpenBlackenImage(float animationTime);
    /// Freezes the level into the render texture once the cover is black, then fades the cover out
    /// over blackenAnimationTime and the frozen picture in over blurAnimationTime.
    Engine::Routine PrepareBlur(float blurAnimationTime, float blackenAnimationTime);

    /// The panel manager's Opening and Closing: a panel of this content type opens or closes.
    void OnPanelOpening(std::string_view contentType);
    void OnPanelClosing(std::string_view contentType);
    /// The continue panel closed; shouldContinue when the run goes on.
    void OnContinuePanelClosed(bool shouldContinue);
    void OnIslandSpawned(const LevelGenerationParams& params);

    Engine::RenderTexture* RenderTexture() const { return _renderTexture.get(); }

    void Start() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("BlurImage", BlurImage);
        v("BlackenImage", BlackenImage);
    }

    Tovane::Logging::TovLog Log{"BlurBehaviour", Tovane::Logging::DebugLevels::Debug};

private:
    static Engine::Routine PrepareBlurRoutine(Engine::Ref<BlurBehaviour> self, float blurAnimationTime,
                                              float blackenAnimationTime);
    void StartPrepareBlur(float blurAnimationTime, float blackenAnimationTime);
    void CoverAtOnce();
    void RestoreCullingMask();

    int _initialCullingMask = -1;
    Engine::Ref<Engine::RenderTexture> _renderTexture;
    std::string _prepareBlurKey = "PrepareBlur";
    Engine::Ref<LevelGenerationController> _generator;
    Engine::Event<const LevelGenerationParams&>::Handle _islandSpawnedHandle = 0;
    Engine::Ref<Tovane::Navigation::PanelManager> _panelManager;
    Engine::Event<const std::string&>::Handle _openingHandle = 0;
    Engine::Event<const std::string&>::Handle _closingHandle = 0;
};

} // namespace Game::Scripts
