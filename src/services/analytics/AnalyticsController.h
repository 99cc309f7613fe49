#pragma once
#include <string>

#include "core/session/GameStateEvents.h"
#include "core/upgrades/UpgradeType.h"
#include "services/analytics/TovAnalyticsController.h"

namespace Game::Scripts {

/// What the game-over panel knows when it starts opening, for the "GameEnd" event.
struct GameEndFacts {
    /// The session's LevelSuccess: the level end was reached (PlayerLevel has advanced already).
    bool levelSuccess = false;
    /// Scene name and difficulty of the session's CurrentIsland (used when the level was lost).
    std::string deathIsland;
    int deathIslandDifficulty = 0;
    /// ContinuePanelView.SecondChanceType.
    std::string secondChance = "None";
};

/// The game's analytics: the framework's events plus game start, upgrades and game end. One
/// instance for the process. Main thread only.
class AnalyticsController final : public Tovane::Services::TovAnalyticsController {
public:
    static AnalyticsController& Instance();

    /// The base, then the upgrade and session subscriptions.
    void Initialize() override;
    void Destroy() override;

    /// "GameEnd", sent when the game-over panel starts opening; the panel then sets its second-chance
    /// type back to "None".
    void ReportGameEnd(const GameEndFacts& facts);

private:
    AnalyticsController() = default;
    void OnStatUpgraded(UpgradeType type, int level);
    void OnBeforeGameStateChanged(GameState from, GameState to);

    Engine::Event<UpgradeType, int>::Handle _statUpgraded = 0;
    Engine::Event<GameState, GameState>::Handle _beforeStateChanged = 0;
};

} // namespace Game::Scripts
