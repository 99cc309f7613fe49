#pragma once
#include <string>

#include "level/SessionController.h"
#include "platform/core/Event.h"

namespace App {

/// Bare stand-ins for the panels the run changes between, until the screens exist: announces the
/// panels (PresentationEvents) as the presentation layer would open and close them around the
/// session's states, and lets a test or the autoplay player answer them as a person would. The main
/// menu closes on a drag on the input surface, as the real one does. Subscribes at Attach, after the
/// game controller set up the game; Detach removes every subscription.
class StandInPanels {
public:
    static constexpr const char* MainMenuPanel = "MainMenuPanel";
    static constexpr const char* GameHudPanel = "GameHudPanel";
    static constexpr const char* ContinuePanel = "ContinuePanel";
    static constexpr const char* GameOverPanel = "GameOverPanel";

    /// Opens the main menu once the game is set up (at once when it already is).
    void Attach();
    void Detach();

    /// The panel shown now; empty before the main menu first opens.
    const std::string& ActivePanel() const { return _active; }
    /// The continue panel's answer: continue (a watched video) or move on to the game-over panel.
    void AnswerContinue(bool shouldContinue);
    /// Collects on the game-over panel, which closes it.
    void CloseGameOver();

private:
    void OnApplicationInitialized(bool initialized);
    void OnGameStateChanged(Game::Scripts::GameState from, Game::Scripts::GameState to);
    void OnLevelSucceeded();
    void OnSwipe(glm::vec3 drag);
    void Open(const std::string& contentType);
    void Close();

    std::string _active;
    bool _attachedToInput = false;
};

} // namespace App
