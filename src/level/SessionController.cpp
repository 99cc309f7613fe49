/*
 * Runs a play session as a state machine driven by events: closing a panel starts, continues or
 * resets a run, the player's death leads to Prompting, and the end volume marks success. State
 * changes go through ChangeState. Destroyed obstacles pay shares of a coin total fixed when the
 * level is generated. Once _levelSuccess is set at the level's end, a later death is ignored until
 * ResetGame clears it. Initialize and Dispose must be paired, because the events hold callbacks
 * into this object.
 */
#include "level/SessionController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "backend/TovGm.h"
#include "backend/TovGmLiveTune.h"
#include "core/data/PlayerData.h"
#include "core/session/PresentationEvents.h"
#include "core/upgrades/UpgradeEffects.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {
namespace {

constexpr glm::vec3 kForward{0, 0, 1};
constexpr float kSnapshotDuration = 5;
constexpr const char* kMainMenuPanel = "MainMenuPanel";
constexpr const char* kGameOverPanel = "GameOverPanel";

// These events are static and outlive a session object; without clearing, handlers left from one
// engine would be called in the next.
const Engine::ResetAfterEachEngine resetEvents([] {
    SessionController::CrystalGained.Clear();
    SessionController::LevelSucceeded.Clear();
});

/// Coins stay within the int range however many are paid.
int SaturatingAdd(int value, int amount) {
    // Two ints cannot overflow a 64-bit sum, so the clamp sees the true value: 2147483647 plus 10
    // stays 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Can be null, so callers test the result before using it.
Tovane::GameMaster::TovGmLiveTune* LiveTune() {
    return Tovane::GameMaster::TovGm::LiveTune();
}

} // namespace

void SessionController::Initialize(PlayerBehaviourBase* player, SceneInfo* sceneInfo,
                                   LevelGenerationController* levelGenerator) {
    _player = player;
    _sceneInfo = sceneInfo;
    _levelGenerator = levelGenerator;
    ObstacleBehaviour::ObstacleDestroyed.Add(this, &SessionController::OnObstacleDestroyed);
    ObstacleIslandBehaviour::IslandVolumeEnter.Add(this, &SessionController::OnObstacleIslandVolumeEnter);
    // Kept in a member so that Dispose takes the listener off the same volume it was added to.
    _levelEndVolume = sceneInfo ? sceneInfo->LevelEndVolume() : nullptr;
    if (_levelEndVolume)
        _levelEndHandle = _levelEndVolume->TriggerVolumeEnter.AddListener([this] { OnLevelEnd(); });
    PresentationEvents::ContinuePanelClosed.Add(this, &SessionController::OnContinuePanelClosed);
    PresentationEvents::PanelClosed.Add(this, &SessionController::OnPanelClosed);
    if (_levelGenerator) _levelGenerator->LevelGenerated.Add(this, &SessionController::OnLevelGenerated);
    if (_player) _player->PlayerDied.Add(this, &SessionController::OnPlayerDied);
}

void SessionController::Dispose() {
    ObstacleBehaviour::ObstacleDestroyed.Remove(this, &SessionController::OnObstacleDestroyed);
    ObstacleIslandBehaviour::IslandVolumeEnter.Remove(this, &SessionController::OnObstacleIslandVolumeEnter);
    if (_levelEndVolume) _levelEndVolume->TriggerVolumeEnter.RemoveListener(_levelEndHandle);
    PresentationEvents::ContinuePanelClosed.Remove(this, &SessionController::OnContinuePanelClosed);
    PresentationEvents::PanelClosed.Remove(this, &SessionController::OnPanelClosed);
    if (_levelGenerator) _levelGenerator->LevelGenerated.Remove(this, &SessionController::OnLevelGenerated);
    if (_player) _player->PlayerDied.Remove(this, &SessionController::OnPlayerDied);
    // Stops the move begun by ContinueGame, whose completion callback captures this and would
    // otherwise run after disposal.
    if (_player) Engine::Tweens::Kill(_player->transform());
}

float SessionController::Progress() const {
    if (!_player || !_sceneInfo || !_sceneInfo->LevelEndVolume()) return 0;
    const float spawn = _sceneInfo->PlayerSpawnPosition().z;
    const Engine::Collider* end = _sceneInfo->LevelEndVolume()->Volume();
    // The centre alone: the progress bar reads it every frame, and the bounds' size is not needed.
    const float endZ = end ? end->worldCenter().z : _sceneInfo->LevelEndVolume()->transform()->position().z;
    // Spawn 10, end 110 and player at 60 give 0.5. The ratio is not clamped: it is negative behind
    // the spawn and above 1 past the end.
    return (_player->transform()->position().z - spawn) / (endZ - spawn);
}

int SessionController::GetCompletedDistanceRatio() const {
    const float percent = Progress() * 100.0f;
    // Spawn and end at the same z make the ratio infinite or NaN, which is reported as 0. The
    // clamp keeps the cast within int, and the cast drops the fraction: 45.6 becomes 45.
    return std::isfinite(percent) ? static_cast<int>(std::clamp(percent, -1e9f, 1e9f)) : 0;
}

int SessionController::CalculateLevelEarning() {
    return UpgradeEffects::LevelCoinTotal();
}

void SessionController::ChangeState(GameState state, const std::function<void()>& changeActions) {
    const GameState from = _gameState;
    // Listeners of this event and the change actions still see the old _gameState. Both copies of
    // the state are set before GameStateChanged is raised, so its listeners read the new one.
    BeforeGameStateChanged.Raise(from, state);
    if (changeActions) changeActions();
    _gameState = state;
    GameStateEvents::Current = state;
    GameStateChanged.Raise(from, state);
}

void SessionController::EnablePlayer() {
    if (_player) _player->SetEnabled(true);
}

void SessionController::StartGame() {
    ChangeState(GameState::Playing, [this] {
        PlayerData& data = PlayerData::Instance();
        data.SetLevelRepeat(data.LevelRepeat() + 1);
        data.SetTotalPlayCount(data.TotalPlayCount() + 1);
        EnablePlayer();
        _canContinue = true;
        if (auto* liveTune = LiveTune()) liveTune->TakeSnapshot(kSnapshotDuration);
    });
}

void SessionController::ResetGame() {
    ChangeState(GameState::Idle, [this] {
        PlayerData& data = PlayerData::Instance();
        // StartGame adds 1, so the first run after a success counts as 0 and the first retry as 1.
        if (_levelSuccess) data.SetLevelRepeat(-1);
        data.SetGainedCrystals(0);
        // Cleared only after the check above, which needs the outcome of the last run.
        _levelSuccess = false;
        if (auto* liveTune = LiveTune()) liveTune->ApplyResult();
    });
}

void SessionController::ContinueGame() {
    Log.Debug("Continue Game Start");
    _canContinue = false;
    if (!_player) return;
    Engine::Transform* body = _player->transform();
    const float introDistance = _sceneInfo ? _sceneInfo->IntroDistance : 0.0f;
    // Backs the player up along z: from z 100 with an intro distance of 35 the target is 65.
    // Without scene info the distance is 0.
    const glm::vec3 target = body->position() - kForward * introDistance;
    // The player is enabled and the state becomes Playing only on completion, so the earlier state
    // holds during the move.
    Engine::Tweens::Move(body, target, _continueMoveDuration)
        .SetEase(Engine::Ease::InOutQuad)
        .OnComplete([this] { ChangeState(GameState::Playing, [this] { EnablePlayer(); }); });
}

void SessionController::OnPlayerDied() {
    // A ball struck after it passed the end (a roller coming down behind it) has won its run.
    if (_levelSuccess) return;
    ChangeState(GameState::Prompting);
}

void SessionController::OnPanelClosed(const std::string& contentType) {
    // A panel of another type changes nothing.
    if (contentType == kMainMenuPanel)
        StartGame();
    else if (contentType == kGameOverPanel)
        ResetGame();
}

void SessionController::OnContinuePanelClosed(bool shouldContinue) {
    Log.Debug(std::string("Should Continue: ") + (shouldContinue ? "True" : "False"),
              "OnContinuePanelClosed");
    // A refusal changes no state here; the reset follows when the game-over panel closes.
    if (shouldContinue) ContinueGame();
}

void SessionController::OnLevelEnd() {
    // A run ends once: a dead ball pushed over the line, or the line crossed again, passes nothing.
    if (_gameState != GameState::Playing || _levelSuccess) return;
    PlayerData& data = PlayerData::Instance();
    // The stored level rises while the state is still Playing; SceneController reads it on the
    // return to Idle and builds the next level from it.
    data.SetPlayerLevel(data.PlayerLevel() + 1);
    ++_levelsPassedThisSession;
    // Set before the event, so a death caused by one of its listeners is already ignored.
    _levelSuccess = true;
    LevelSucceeded.Raise();
}

void SessionController::OnObstacleDestroyed(ObstacleBehaviour* obstacleBehaviour,
                                            Engine::Collider* collider) {
    if (!obstacleBehaviour) return;
    // An obstacle reported with the player's own collider pays nothing; one reported with no
    // collider still pays.
    if (_player && collider && collider == _player->PlayerCollider()) return;
    // A level whose obstacles carry no reward weight (or one not generated yet) pays nothing.
    const float share = _sumOfFactors > 0 ? obstacleBehaviour->RewardFactor() / _sumOfFactors : 0.0f;
    // With a total of 200, a reward factor of 3 and a factor sum of 12, the obstacle earns 50.
    const float earned = static_cast<float>(_totalCoinForLevel) * share;
    // The fraction is dropped, so 7.9 pays 7 and a level can pay out slightly less than its total.
    // The 2e9 limit keeps the cast within int.
    const int amount = std::isfinite(earned) && earned > 0 ? static_cast<int>(std::min(earned, 2e9f)) : 0;
    Log.Debug("Earned " + std::to_string(amount), "ObstacleDestroyed");
    PlayerData& data = PlayerData::Instance();
    data.SetGainedCrystals(SaturatingAdd(data.GainedCrystals(), amount));
    data.SetPlayerCoin(SaturatingAdd(data.PlayerCoin(), amount));
    // Raised even for an amount of 0, and after both balances are updated, so listeners read the
    // new ones.
    CrystalGained.Raise(amount);
}

void SessionController::OnObstacleIslandVolumeEnter(ObstacleIslandBehaviour* island, Engine::Collider*) {
    // The last island entered stays current until another one is entered.
    _currentIsland = island;
}

void SessionController::OnLevelGenerated(const LevelGenerationParams& levelGenerationParams) {
    _sumOfFactors = levelGenerationParams.TotalFactor;
    // Fixed here for the whole level: a later change to the upgrade total counts from the next
    // generated level.
    _totalCoinForLevel = CalculateLevelEarning();
}

} // namespace Game::Scripts
