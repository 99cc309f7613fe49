/*
 * Picks and applies a theme each time the level generator reports its cleanup, using the game's
 * random seed.
 */
#include "screens/themes/ThemeController.h"

#include "level/GameController.h"
#include "level/LevelGenerationController.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::ThemeController);

namespace Game::Scripts {

void ThemeController::Initialize() {
    // Drops an earlier subscription first, so that calling Initialize again does not leave two
    // handlers drawing twice per level.
    Dispose();
    GameController* game = GameController::Instance();
    _generator = game ? game->LevelGenerator() : nullptr;
    if (!_generator) {
        Log.Error("No level generator to follow.", "Initialize");
        return;
    }
    _cleanedUpHandle = _generator->LevelCleanedUp.Add([this] { OnLevelCleanedup(); });
}

void ThemeController::Dispose() {
    if (_generator) _generator->LevelCleanedUp.Remove(_cleanedUpHandle);
    _generator = nullptr;
}

void ThemeController::OnLevelCleanedup() {
    GameController* game = GameController::Instance();
    // Returning here draws nothing from the seed and keeps the previous theme.
    if (_themes.empty() || !game) {
        Log.Error("No theme to choose from.", "OnLevelCleanedup");
        return;
    }
    const int index = game->RandomSeed().Next(0, static_cast<int>(_themes.size()));
    _currentTheme = _themes[static_cast<std::size_t>(index)];
    // An empty slot in the list can be drawn too: CurrentTheme is then null and nothing is
    // applied.
    if (_currentTheme) _currentTheme->Apply();
}

} // namespace Game::Scripts
