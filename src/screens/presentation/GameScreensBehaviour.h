#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "screens/presentation/UIController.h"

namespace Game::Scripts {

/// Puts the game's canvas (its screens, the blur and the theme) into the game scene when the scene
/// loads, then the prefabs that go with it (the tutorials), whose references into the canvas's
/// template point at the placed canvas; and joins the game's set-up: the theme controller at the theme's
/// place, the UI controller (which opens the main menu) at the UI's place.
class GameScreensBehaviour : public Engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    UIController* GetUIController() const { return _uiController.get(); }

    template <class V> void Fields(V& v) {
        v("_canvas", _canvas);
        v("_placedWithCanvas", _placedWithCanvas);
    }

private:
    void InitializeUi();
    void DisposeUi();

    void PlaceCanvas();

    Engine::Ref<Engine::GameObject> _canvas;
    std::vector<Engine::Ref<Engine::GameObject>> _placedWithCanvas;
    std::unique_ptr<UIController> _uiController;
};

} // namespace Game::Scripts
