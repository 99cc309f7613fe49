#pragma once
#include <glm/glm.hpp>

#include "navigation/PanelView.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Game::Scripts {

/// The idle screen between runs ("MainMenuPanel"): coin balance, upgrade shop and settings. The
/// shoot hint shows once the frozen level is behind it; closing it starts a run.
class MainMenuPanelView : public Tovane::Navigation::PanelView {
public:
    using PanelView::Open;
    void Open(const Tovane::Navigation::PanelParams& params) override;
    void Close() override;

    /// The play button and the input's drag: close the panel when it is the active one.
    void OnPlayButtonClicked();
    void OnSwipeInput(glm::vec2 inputVector);

    template <class V> void Fields(V& v) {
        PanelView::Fields(v);
        v("_shootHintContainer", _shootHintContainer);
        v("_vibrationButton", _vibrationButton);
        v("_settingsElement", _settingsElement);
    }

private:
    void ShowShootHint();
    void StopListening();

    Engine::Ref<Engine::GameObject> _shootHintContainer;
    Engine::Ref<Engine::GameObject> _vibrationButton;
    Engine::Ref<Engine::GameObject> _settingsElement;
    Engine::Event<>::Handle _prepareBlurHandle = 0;
};

} // namespace Game::Scripts
