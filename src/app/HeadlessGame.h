#pragma once
#include "level/GameController.h"
#include "services/GameBaseController.h"

namespace App {

/// The game scene assembled on a running engine without the splash: the stat registries from the
/// device, the game scene, its island templates loaded, and a start-up controller that reports the
/// application initialized one frame later (offline); the scene brings its own screens.
class HeadlessGame {
public:
    /// False (logged by the loaders) when the game scene does not load.
    bool Load();
    /// Runs the frame that initializes the game; the level then builds over the next frames.
    void Initialize();
    void Unload();

    Game::Scripts::GameController* Game() const { return _game.get(); }
    Game::Scripts::SessionController* Session() const { return _game ? _game->SessionController() : nullptr; }

private:
    Engine::Ref<Game::Scripts::GameController> _game;
    Engine::Ref<Tovane::Services::GameBaseController> _startUp;
};

} // namespace App
