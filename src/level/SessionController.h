#pragma once
#include <functional>
#include <string>

#include "core/session/GameStateEvents.h"
#include "level/LevelGenerationController.h"
#include "level/ObstacleBehaviour.h"
#include "level/ObstacleIslandBehaviour.h"
#include "level/PlayerBehaviourBase.h"
#include "level/SceneInfo.h"
#include "platform/core/Event.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

/// One run of the game: the state machine Idle -> Playing -> Prompting -> (Playing | Idle), the
/// coins paid for every obstacle the player's bullets destroy and the level advance at the level
/// end. Owned by the game controller; every subscription of Initialize is removed by Dispose.
class SessionController {
public:
    /// The class-wide state events, (from, to), raised on every change (GameStateEvents' own).
    static inline Engine::Event<GameState, GameState>& BeforeGameStateChanged =
        GameStateEvents::BeforeGameStateChanged;
    static inline Engine::Event<GameState, GameState>& GameStateChanged = GameStateEvents::GameStateChanged;
    /// An obstacle destroyed by a bullet paid this many coins.
    static inline Engine::Event<int> CrystalGained;
    /// The player entered the level end volume.
    static inline Engine::Event<> LevelSucceeded;

    /// The scene's player, description and level generator; all three must outlive the controller.
    void Initialize(PlayerBehaviourBase* player, SceneInfo* sceneInfo,
                    LevelGenerationController* levelGenerator);
    void Dispose();

    GameState CurrentGameState() const { return _gameState; }
    bool CanContinue() const { return _canContinue; }
    bool LevelSuccess() const { return _levelSuccess; }
    ObstacleIslandBehaviour* CurrentIsland() const { return _currentIsland.get(); }
    int LevelsPassedThisSession() const { return _levelsPassedThisSession; }
    /// Coins that destroying every obstacle of the generated level pays in total.
    int TotalCoinForLevel() const { return _totalCoinForLevel; }

    /// How far the player is from the spawn point (0) to the centre of the level end volume (1);
    /// not clamped.
    float Progress() const;
    /// Progress × 100, truncated toward zero.
    int GetCompletedDistanceRatio() const;
    /// RoundToInt((PlayerLevel × LevelEarnFactor + 1) × 30 × ((CoinIncome × UpgradeEarnFactor + 1) × 3)).
    static int CalculateLevelEarning();

    void OnPlayerDied();
    /// "MainMenuPanel" starts the game, "GameOverPanel" resets it; others are ignored.
    void OnPanelClosed(const std::string& contentType);
    void OnContinuePanelClosed(bool shouldContinue);
    void OnLevelEnd();
    void OnObstacleDestroyed(ObstacleBehaviour* obstacleBehaviour, Engine::Collider* collider);
    void OnObstacleIslandVolumeEnter(ObstacleIslandBehaviour* island, Engine::Collider* eventCollider);
    void OnLevelGenerated(const LevelGenerationParams& levelGenerationParams);

    Tovane::Logging::TovLog Log{"SessionController", Tovane::Logging::DebugLevels::Debug};

private:
    void StartGame();
    void ResetGame();
    void ContinueGame();
    void ChangeState(GameState state, const std::function<void()>& changeActions = {});
    void EnablePlayer();

    static constexpr float _continueMoveDuration = 0.75f;

    GameState _gameState = GameState::Idle;
    int _levelsPassedThisSession = 0;
    Engine::Ref<ObstacleIslandBehaviour> _currentIsland;
    bool _canContinue = false;
    float _sumOfFactors = 0;
    bool _levelSuccess = false;
    int _totalCoinForLevel = 0;

    Engine::Ref<PlayerBehaviourBase> _player;
    SceneInfo* _sceneInfo = nullptr;
    Engine::Ref<LevelGenerationController> _levelGenerator;
    Engine::Ref<TriggerVolumeBehaviour> _levelEndVolume;
    Engine::EventList<>::Handle _levelEndHandle = 0;
};

} // namespace Game::Scripts
