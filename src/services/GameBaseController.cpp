/*
 * Keeps the initialized flag and passes the engine's pause, focus and quit notifications on to the
 * shared events, storing the last active time on pause and quit.
 */
#include "services/GameBaseController.h"

#include "core/data/TovPlayerData.h"
#include "core/stats/PlayerStats.h"
#include "core/stats/StatKeys.h"
#include "platform/system/DateTime.h"

namespace Tovane::Services {

void GameBaseController::SetIsInitialized(bool value) {
    if (value == _isInitialized) return;
    // Stored before the event is raised, because the waiting actions' condition reads this flag.
    _isInitialized = value;
    Initialized.Raise(value);
}

void GameBaseController::DoAfterInitialized(std::function<void()> action) {
    if (_isInitialized) {
        action();
        return;
    }
    _waiting.Add([action](bool) { action(); }, [this](bool) { return _isInitialized; });
}

void GameBaseController::OnApplicationPause(bool isPaused) {
    // Stored even before initialization; only the event waits for it.
    if (isPaused) StoreLastActiveAt();
    if (_isInitialized) PauseStateChanged.Raise(isPaused);
}

void GameBaseController::OnApplicationFocus(bool hasFocus) {
    if (_isInitialized) FocusStateChanged.Raise(hasFocus);
}

void GameBaseController::OnApplicationQuit() {
    StoreLastActiveAt();
    ApplicationQuit.Raise();
}

GameBaseController::~GameBaseController() {
    // The waiting entries' condition captures this, so they are dropped before the controller is
    // gone.
    _waiting.Clear();
}

void GameBaseController::StoreLastActiveAt() {
    // Before the stat store is up there is no stat to write (and a write would throw in the frame).
    if (!Plugins::TovStats::PlayerStats::HasStat(Plugins::TovStats::StatKeys::LastActiveAt)) return;
    Data::TovPlayerData::SetLastActiveAt(Engine::DateTime::UtcNow());
}

} // namespace Tovane::Services
