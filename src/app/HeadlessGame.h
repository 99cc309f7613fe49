#pragma once
#include "level/GameController.h"
#include "services/StartUpController.h"

namespace App {

/// The game assembled on a running engine without the splash: the start-up root object (which keeps
/// itself across scene loads and brings up the stat registries and the backend client), the game
/// scene with its island templates loaded (the scene brings its own screens). The start-up
/// initializes the game in the first frames: from the backend when the app settings name one and it
/// answers, else from the stored remote settings.
class HeadlessGame {
public:
    /// The start-up prefab's copy.
    static constexpr const char* StartUpPrefab = "prefabs/StartUp";

    /// False (logged by the loaders) when the start-up or the game scene does not load.
    bool Load();
    /// Nothing to attach any more: the game's screens open the main menu once it is initialized.
    void Initialize();
    void Unload();

    Game::Scripts::GameController* Game() const { return _game.get(); }
    Game::Scripts::SessionController* Session() const { return _game ? _game->SessionController() : nullptr; }
    Tovane::Services::StartUpController* StartUp() const { return _startUp.get(); }

private:
    Engine::Ref<Game::Scripts::GameController> _game;
    Engine::Ref<Tovane::Services::StartUpController> _startUp;
};

} // namespace App
