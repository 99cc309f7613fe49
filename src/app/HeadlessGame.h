#pragma once
#include "app/StandInPanels.h"
#include "level/GameController.h"
#include "services/StartUpController.h"

namespace App {

/// The game assembled on a running engine without the splash: the start-up root object (which keeps
/// itself across scene loads and brings up the stat registries and the backend client), the game
/// scene with its island templates loaded, and stand-in panels around the session. The start-up
/// initializes the game in the first frames: from the backend when the app settings name one and it
/// answers, else from the stored remote settings.
class HeadlessGame {
public:
    /// The start-up prefab's copy.
    static constexpr const char* StartUpPrefab = "prefabs/StartUp";

    /// False (logged by the loaders) when the start-up or the game scene does not load.
    bool Load();
    /// Attaches the stand-in panels: they open the main menu once the game is initialized (at once
    /// when it is already).
    void Initialize();
    void Unload();

    Game::Scripts::GameController* Game() const { return _game.get(); }
    Game::Scripts::SessionController* Session() const { return _game ? _game->SessionController() : nullptr; }
    StandInPanels& Panels() { return _panels; }
    Tovane::Services::StartUpController* StartUp() const { return _startUp.get(); }

private:
    Engine::Ref<Game::Scripts::GameController> _game;
    Engine::Ref<Tovane::Services::StartUpController> _startUp;
    StandInPanels _panels;
};

} // namespace App
