#pragma once
#include "level/SessionController.h"
#include "level/TriggerVolumeBehaviour.h"
#include "navigation/PanelManager.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

class ResourceController;

/// Chooses the panel for the session's state: the main menu when set up, the HUD while playing,
/// the continue offer (or the game-over panel once the continue is used) after a death, and the
/// game-over panel at the level end. Every change is without transition.
class UIController {
public:
    /// Subscribes and opens the main menu.
    void Initialize();
    void Dispose();

    void OnGameStateChanged(GameState from, GameState to);
    void OnLevelCompleteTriggerHit();
    /// Loads the next difficulty's islands ahead of time while the player is in the menu.
    void OnMainMenuPanelOpening();

    Tovane::Logging::TovLog Log{"UIController", Tovane::Logging::DebugLevels::Debug};

private:
    static void ChangePanel(const char* contentType);

    Engine::Ref<TriggerVolumeBehaviour> _levelEndVolume;
    Engine::EventList<>::Handle _levelEndHandle = 0;
    Engine::Ref<Tovane::Navigation::PanelView> _mainMenuPanel;
    Engine::Event<>::Handle _mainMenuOpeningHandle = 0;
    /// Searched for once, at the first opening: the search goes through every object of the game,
    /// inactive ones too. It comes with the scene before the game's, or not at all (headless).
    Engine::Ref<ResourceController> _resources;
    bool _resourcesSearched = false;
};

} // namespace Game::Scripts
